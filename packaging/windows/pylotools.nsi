; The installer of pyloTools for Windows: for the user who runs it, with no elevation (as the
; program's manifest asks), into the user's own programs folder, with a Start-menu shortcut, an
; uninstaller and an entry in the user's list of installed programs.
;   makensis -DOUTFILE=setup.exe -DVERSION=1.0.0.1 -DPROBE_EXE=pylo-probe.exe [-DAPP_EXE=pylotools.exe]
;            [-DAPP_ICON=pylotools.ico] [-DPLUGINS=folder] [-DSIGN=sign-command] pylotools.nsi
; VERSION is the project's. Each program given is installed; the shortcut opens the dialog
; program. PLUGINS, given, holds NSIS's plugin DLLs to pack instead of NSIS's own (signed copies,
; in a build that signs). SIGN, given, signs the uninstaller before it is packed and the installer
; once it is made.
;
; An installed version later than VERSION (the uninstall entry's DisplayVersion) is not replaced:
; the installer says so and changes nothing, as for a running program. The same version or an
; earlier one is replaced.
;
; Neither ever claims what it did not do. A running program cannot be replaced or removed, and
; NSIS skips a file it cannot write without a word in silent mode: both look for a running copy
; first, and check every write and removal after. A failure says why (a message box, or in silent
; mode a line on standard error) and ends with exit status 2. The uninstall entry is written
; before the programs and removed after them, so that whatever is on the disk has an entry.
Unicode true
; The programs are 64-bit; so is the installer, which then needs no 32-bit Windows layer either.
Target amd64-unicode
SetCompressor /SOLID lzma
ManifestDPIAware true

!define PRODUCT "pyloTools"
!define PUBLISHER "pyloTools"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\pyloTools"
!define FAILED 2

Name "${PRODUCT}"
OutFile "${OUTFILE}"
RequestExecutionLevel user
InstallDir "$LOCALAPPDATA\Programs\pyloTools"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
!ifdef PLUGINS
    ; Searched before NSIS's own folder.
    !addplugindir /amd64-unicode "${PLUGINS}"
!endif
!ifdef SIGN
    !uninstfinalize '"${SIGN}" "%1"' = 0
    !finalize '"${SIGN}" "%1"' = 0
!endif

!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "WordFunc.nsh"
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

LangString Running ${LANG_ENGLISH} "${PRODUCT} is running from $INSTDIR. Close it, then choose Retry."
LangString Running ${LANG_THAI} "${PRODUCT} กำลังทำงานอยู่จาก $INSTDIR ปิดโปรแกรมก่อน แล้วเลือก ลองใหม่"
LangString Later ${LANG_ENGLISH} "A later version of ${PRODUCT} ($R0) is installed in $INSTDIR; this installer has ${VERSION} and changes nothing. To go back to ${VERSION}, uninstall ${PRODUCT} first."
LangString Later ${LANG_THAI} "มี ${PRODUCT} รุ่นที่ใหม่กว่า ($R0) ติดตั้งอยู่แล้วใน $INSTDIR ตัวติดตั้งนี้เป็นรุ่น ${VERSION} และจะไม่เปลี่ยนแปลงสิ่งใด หากต้องการกลับไปใช้รุ่น ${VERSION} ให้ถอนการติดตั้ง ${PRODUCT} ก่อน"
LangString NotWritten ${LANG_ENGLISH} "${PRODUCT} could not be installed: $R9 could not be written."
LangString NotWritten ${LANG_THAI} "ติดตั้ง ${PRODUCT} ไม่สำเร็จ: เขียน $R9 ไม่ได้"
LangString NotRemoved ${LANG_ENGLISH} "${PRODUCT} could not be uninstalled: $R9 could not be removed."
LangString NotRemoved ${LANG_THAI} "ถอนการติดตั้ง ${PRODUCT} ไม่สำเร็จ: ลบ $R9 ไม่ได้"

VIProductVersion "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileDescription" "${PRODUCT} setup"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "LegalCopyright" "${PUBLISHER}"

; The installer and the uninstaller each need their own copy of a function (un. prefix).
!macro FUNCTIONS un
    ; Ends the run with the message on the stack: a message box, or in silent mode (where an
    ; administrator's script reads it) a line on standard error; then exit status 2.
    Function ${un}Fail
        Exch $R8
        DetailPrint "$R8"
        System::Call 'kernel32::GetStdHandle(i -12) p .R7'
        FileWrite $R7 "$R8$\r$\n"
        MessageBox MB_OK|MB_ICONSTOP "$R8" /SD IDOK
        SetErrorLevel ${FAILED}
        Abort
    FunctionEnd

    ; Windows lets nobody open a running program for writing: either program of ours that
    ; cannot be opened so is running (or locked by another program; it cannot be replaced then
    ; either). Asks to close it, or in silent mode fails, before anything is written or removed.
    Function ${un}CheckNotRunning
        retry:
        StrCpy $R9 "$INSTDIR\pylotools.exe"
        Call ${un}IsBusy
        Pop $R8
        StrCmp $R8 busy running
        StrCpy $R9 "$INSTDIR\pylo-probe.exe"
        Call ${un}IsBusy
        Pop $R8
        StrCmp $R8 busy running
        Return
        running:
        MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(Running)" /SD IDCANCEL IDRETRY retry
        Push "$(Running)"
        Call ${un}Fail
    FunctionEnd

    ; Pushes "busy" when the file $R9 exists and cannot be opened for writing, else "free". It
    ; is opened for appending and closed unwritten: its content and time stay as they were.
    Function ${un}IsBusy
        IfFileExists "$R9" 0 free
        ClearErrors
        FileOpen $R8 "$R9" a
        IfErrors 0 opened
        Push busy
        Return
        opened:
        FileClose $R8
        free:
        Push free
    FunctionEnd

!macroend
!insertmacro FUNCTIONS ""
!insertmacro FUNCTIONS "un."

; Fails unless the step before it succeeded; $R9 names what it wrote.
!macro CHECK_WRITTEN what
    StrCpy $R9 "${what}"
    IfErrors 0 +3
    Push "$(NotWritten)"
    Call Fail
!macroend

; Before any page: a later version installed is refused at once.
Function .onInit
    SetShellVarContext current
    ReadRegStr $R0 HKCU "${UNINSTALL_KEY}" "DisplayVersion"
    StrCmp $R0 "" done
    ; 2: the installed version is the later one.
    ${VersionCompare} "${VERSION}" "$R0" $R1
    StrCmp $R1 2 0 done
    Push "$(Later)"
    Call Fail
    done:
FunctionEnd

Section "pyloTools"
    SetShellVarContext current
    Call CheckNotRunning
    ClearErrors
    SetOutPath "$INSTDIR"
    !insertmacro CHECK_WRITTEN "$INSTDIR"
    WriteUninstaller "$INSTDIR\uninstall.exe"
    !insertmacro CHECK_WRITTEN "$INSTDIR\uninstall.exe"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    ; In place (_?=), the uninstaller's exit status is its own; see un.onInit.
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S _?=$INSTDIR'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
    !insertmacro CHECK_WRITTEN "HKCU\${UNINSTALL_KEY}"
!ifdef APP_EXE
    File "/oname=pylotools.exe" "${APP_EXE}"
    !insertmacro CHECK_WRITTEN "$INSTDIR\pylotools.exe"
!endif
    File "/oname=pylo-probe.exe" "${PROBE_EXE}"
    !insertmacro CHECK_WRITTEN "$INSTDIR\pylo-probe.exe"
!ifdef APP_EXE
    CreateShortCut "$SMPROGRAMS\pyloTools.lnk" "$INSTDIR\pylotools.exe"
    !insertmacro CHECK_WRITTEN "$SMPROGRAMS\pyloTools.lnk"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\pylotools.exe"
!endif
    ; The version last: an entry whose installation failed midway keeps the version it had.
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    !insertmacro CHECK_WRITTEN "HKCU\${UNINSTALL_KEY}"
SectionEnd

; Started in its folder with _?= (the entry's QuietUninstallString), the uninstaller runs there and
; its caller gets its exit status; but a running program cannot remove itself. It then hands the
; last steps (itself, the folder, the entry) to a copy of itself in the temporary folder, started
; with /finish, which waits for it to end. Started without _?=, NSIS's own launcher has already
; run it from such a copy (and the caller got exit status 0 from that launcher at once).
Var inPlace

Function un.onInit
    SetShellVarContext current
    ${GetParameters} $R0
    ClearErrors
    ${GetOptions} $R0 "/finish" $R1
    IfErrors started
    Call un.Finish
    Quit
    started:
    StrCpy $inPlace no
    StrCmp "$EXEDIR" "$INSTDIR" 0 +2
    StrCpy $inPlace yes
FunctionEnd

; Removes only what the installer put there: a folder the user chose that holds other files stays.
Section "Uninstall"
    Call un.CheckNotRunning
    StrCpy $R9 "$INSTDIR\pylotools.exe"
    Call un.Remove
    StrCpy $R9 "$INSTDIR\pylo-probe.exe"
    Call un.Remove
    StrCpy $R9 "$SMPROGRAMS\pyloTools.lnk"
    Call un.Remove
    StrCmp $inPlace yes 0 finish
    Call un.HandOver
    Return
    finish:
    Call un.Finish
SectionEnd

; Removes the file $R9, if there; fails when it stays.
Function un.Remove
    IfFileExists "$R9" 0 gone
    ClearErrors
    Delete "$R9"
    IfErrors 0 gone
    Push "$(NotRemoved)"
    Call un.Fail
    gone:
FunctionEnd

Function un.Finish
    StrCpy $R9 "$INSTDIR\uninstall.exe"
    ; In a hand-over, or after NSIS's launcher, the uninstaller that started this copy may still be
    ; ending: up to 30 s.
    StrCpy $R6 0
    retry:
    IfFileExists "$R9" 0 removed
    ClearErrors
    Delete "$R9"
    IfErrors 0 removed
    IntOp $R6 $R6 + 1
    Sleep 100
    IntCmp $R6 300 0 retry
    Push "$(NotRemoved)"
    Call un.Fail
    removed:
    RMDir "$INSTDIR"
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
FunctionEnd

Function un.HandOver
    GetTempFileName $R9
    ClearErrors
    CopyFiles /SILENT "$EXEPATH" "$R9"
    IfErrors 0 copied
    Push "$(NotRemoved)"
    Call un.Fail
    copied:
    Exec '"$R9" /S /finish _?=$INSTDIR'
FunctionEnd
