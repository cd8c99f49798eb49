# Makes the MSI with wixl so that the same files, version and time give the same bytes:
#   cmake -DWIXL=wixl -DFAKETIME=faketime -DMSIBUILD=msibuild -DTOUCH=touch -DSOURCE=pylotools.wxs
#         -DFILES=DIR -DVERSION=1.0.0.1 -DEPOCH=SECONDS -DOUTPUT=pylotools.msi -P make-msi.cmake
# DIR holds the files it packs (pylotools.exe, pylo-probe.exe, pylotools.ico); their times are set
# to EPOCH first, as the cabinet keeps them.
#
# The product code is derived from the release (the version's first three fields, all that
# Windows Installer compares) and the UpgradeCode: a rebuild of a release, signed again or with
# other server addresses, is the same product, never a second entry in the installed programs.
# wixl 0.101 makes the package code at random and takes the summary's times from the clock,
# whatever SOURCE_DATE_EPOCH says: it runs at EPOCH under faketime (the clock standing still),
# and the package code, which must differ for packages that differ, is then derived from the
# content (msibuild -s).
cmake_minimum_required(VERSION 3.25)
foreach(setting WIXL FAKETIME MSIBUILD TOUCH SOURCE FILES VERSION EPOCH OUTPUT)
    if(NOT DEFINED ${setting})
        message(FATAL_ERROR "make-msi.cmake: -D${setting}=... is missing")
    endif()
endforeach()
if(NOT VERSION MATCHES "^([0-9]+\\.[0-9]+\\.[0-9]+)\\.[0-9]+$")
    message(FATAL_ERROR "make-msi.cmake: VERSION '${VERSION}' is not MAJOR.MINOR.PATCH.BUILD")
endif()
set(release ${CMAKE_MATCH_1})

file(READ ${SOURCE} wxs)
if(NOT wxs MATCHES "UpgradeCode=\"([0-9A-Fa-f-]+)\"")
    message(FATAL_ERROR "make-msi.cmake: no UpgradeCode in ${SOURCE}")
endif()
set(upgrade_code ${CMAKE_MATCH_1})
string(UUID product_code NAMESPACE ${upgrade_code} NAME "product ${release}" TYPE SHA1 UPPER)

# Runs a command, failing with its output when it fails.
function(run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT status EQUAL 0)
        string(REPLACE ";" " " command "${ARGN}")
        message(FATAL_ERROR "make-msi.cmake: ${command} failed (${status}):\n${output}")
    endif()
endfunction()

file(GLOB files ${FILES}/*)
run(${TOUCH} -d @${EPOCH} ${files})
set(ENV{SOURCE_DATE_EPOCH} ${EPOCH})
string(TIMESTAMP at "%Y-%m-%d %H:%M:%S" UTC)
set(ENV{TZ} UTC)
set(at_epoch ${FAKETIME} -f "${at}")

set(made ${OUTPUT}.made)
file(REMOVE ${made})
execute_process(COMMAND ${at_epoch} ${WIXL} -a x64 -D Version=${VERSION} -D ProductCode=${product_code}
                        -o ${made} ${SOURCE}
                WORKING_DIRECTORY ${FILES} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    file(REMOVE ${made})
    message(FATAL_ERROR "make-msi.cmake: wixl failed (${status})")
endif()
# The summary as wixl writes it (msibuild gives the title the subject's text), but for the package
# code: first a fixed one, then one derived from the package so made.
function(set_package_code code)
    # The template's ";" must reach msibuild as it is: one quoted argument, never a list.
    execute_process(COMMAND ${at_epoch} ${MSIBUILD} ${made} -s pyloTools pyloTools "x64;1033" "{${code}}"
                    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT status EQUAL 0)
        file(REMOVE ${made})
        message(FATAL_ERROR "make-msi.cmake: msibuild -s failed (${status}):\n${output}")
    endif()
endfunction()
set_package_code(00000000-0000-0000-0000-000000000000)
file(SHA256 ${made} content)
string(UUID package_code NAMESPACE ${upgrade_code} NAME "package ${content}" TYPE SHA1 UPPER)
set_package_code(${package_code})
file(RENAME ${made} ${OUTPUT})
message(STATUS "made ${OUTPUT}: version ${VERSION}, product code {${product_code}}, package code {${package_code}}")
