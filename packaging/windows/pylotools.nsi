; The installer of pyloTools for Windows: for the user who runs it, with no elevation (as the
; program's manifest asks), into the user's own programs folder, with a Start-menu shortcut, an
; uninstaller and an entry in the user's list of installed programs.
;   makensis -DOUTFILE=setup.exe -DPROBE_EXE=pylo-probe.exe [-DAPP_EXE=pylotools.exe]
;            [-DAPP_ICON=pylotools.ico] pylotools.nsi
; Each program given is installed; the shortcut opens the dialog program.
Unicode true
; The programs are 64-bit; so is the installer, which then needs no 32-bit Windows layer either.
Target amd64-unicode
SetCompressor /SOLID lzma
ManifestDPIAware true

!define PRODUCT "pyloTools"
!define VERSION "1.0.0.1"
!define PUBLISHER "pyloTools"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\pyloTools"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
RequestExecutionLevel user
InstallDir "$LOCALAPPDATA\Programs\pyloTools"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"

!include "MUI2.nsh"
!ifdef APP_ICON
    !define MUI_ICON "${APP_ICON}"
    !define MUI_UNICON "${APP_ICON}"
!endif
!ifdef APP_EXE
    !define MUI_FINISHPAGE_RUN "$INSTDIR\pylotools.exe"
!endif
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
; The first language is the one for a system whose language is neither.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "Thai"

VIProductVersion "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileDescription" "${PRODUCT} setup"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "LegalCopyright" "${PUBLISHER}"

Section "pyloTools"
    SetShellVarContext current
    SetOutPath "$INSTDIR"
!ifdef APP_EXE
    File "/oname=pylotools.exe" "${APP_EXE}"
!endif
    File "/oname=pylo-probe.exe" "${PROBE_EXE}"
    WriteUninstaller "$INSTDIR\uninstall.exe"
!ifdef APP_EXE
    CreateShortCut "$SMPROGRAMS\pyloTools.lnk" "$INSTDIR\pylotools.exe"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\pylotools.exe"
!endif
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; Removes only what the installer put there: a folder the user chose that holds other files stays.
Section "Uninstall"
    SetShellVarContext current
    Delete "$SMPROGRAMS\pyloTools.lnk"
    Delete "$INSTDIR\pylotools.exe"
    Delete "$INSTDIR\pylo-probe.exe"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
