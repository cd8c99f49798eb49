# Authenticode signing of what the Windows build ships: both programs (before an installer packs
# them), the uninstaller, the installer and the MSI, with an organisation's code-signing
# certificate. scripts/build-windows sets these from its environment. The password is no part of
# the configuration: the signing step reads it from $PYLO_SIGN_PASSWORD each time it runs.
set(PYLO_SIGN_PKCS12 "" CACHE FILEPATH "PKCS#12 file of the code-signing certificate and its key; empty: unsigned")
set(PYLO_SIGN_TIMESTAMP_URL "" CACHE STRING "RFC 3161 time-stamping server for the signatures; empty: none")

# The signing command, with the settings written in. Rewritten only when they change, and what is
# signed depends on it: another certificate signs again, and a build no longer signed links its
# programs again, unsigned.
set(PYLO_SIGN ${CMAKE_BINARY_DIR}/authenticode-sign)
configure_file(${CMAKE_CURRENT_LIST_DIR}/authenticode-sign.in ${PYLO_SIGN} @ONLY
               FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE)
set(PYLO_SIGN_DEPENDS ${PYLO_SIGN} ${PYLO_SIGN_PKCS12})

# Sets `out` to the custom-command arguments that sign `file` in place, none when unsigned.
function(pylo_sign_commands out file)
    if(PYLO_SIGN_PKCS12)
        set(${out} COMMAND ${PYLO_SIGN} ${file} PARENT_SCOPE)
    else()
        set(${out} "" PARENT_SCOPE)
    endif()
endfunction()
