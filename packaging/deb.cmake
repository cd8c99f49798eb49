# `cpack -G DEB` in the build folder makes a Debian package of the program, the probe command,
# the desktop entry, the icons and the manual pages. The probe command and its manual page are
# installed by probe/CMakeLists.txt, the program's files by app/CMakeLists.txt.
include(GNUInstallDirs)

# Manual pages and the changelog go in compressed without time stamps, as Debian wants them. Both
# name the project's version; the changelog's entry has the commit's date.
find_program(GZIP_EXECUTABLE gzip REQUIRED)
set(compressed ${CMAKE_BINARY_DIR}/packaging)
file(MAKE_DIRECTORY ${compressed})
foreach(source packaging/pylotools.1 packaging/debian/changelog)
    get_filename_component(name ${source} NAME)
    configure_file(${CMAKE_SOURCE_DIR}/${source}.in ${compressed}/${name} @ONLY)
    add_custom_command(OUTPUT ${compressed}/${name}.gz
        COMMAND ${GZIP_EXECUTABLE} -9n -c ${compressed}/${name} > ${compressed}/${name}.gz
        DEPENDS ${compressed}/${name})
    list(APPEND compressed_files ${compressed}/${name}.gz)
endforeach()
add_custom_target(packaging_files ALL DEPENDS ${compressed_files})
install(FILES ${compressed}/pylotools.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${compressed}/changelog.gz packaging/debian/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/pylotools)

set(CPACK_PACKAGE_NAME pylotools)
# All four fields (CPack's default takes three).
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# The files' times in the package are SOURCE_DATE_EPOCH's: cpack, run without it, takes the
# build's (the last commit's, cmake/reproducible.cmake).
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/packaging/cpack-time.cmake)
file(CONFIGURE OUTPUT ${CPACK_PROJECT_CONFIG_FILE} CONTENT
     "if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})\n    set(ENV{SOURCE_DATE_EPOCH} ${PYLO_SOURCE_DATE_EPOCH})\nendif()\n")
set(CPACK_PACKAGE_VENDOR "pyloTools developers")
set(CPACK_PACKAGE_CONTACT "pyloTools developers <pylotools@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "installation assistant for an inventory agent")
set(CPACK_PACKAGE_DESCRIPTION
    "A small dialog, in Thai, that finds which of the organisation's two servers\n\
answers and offers the download links of the inventory agent, its interface\n\
program and the installation manual on that server.")
set(CPACK_GENERATOR DEB)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION net)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://pylotools.example.org/")
# Libraries from the binaries themselves; the Thai font because the dialog's texts are Thai.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-thai-tlwg")
include(CPack)
