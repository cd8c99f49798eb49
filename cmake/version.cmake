# The one version of pyloTools is project(VERSION) in CMakeLists.txt: every version a user or a
# tool can see comes from it. It has four fields, MAJOR.MINOR.PATCH.BUILD, the form of a Windows
# version record. Windows Installer compares only the first three (and holds them to 255, 255
# and 65535): every release raises one of them; BUILD tells apart builds of one release (see
# docs/organisation.md).
if(NOT PROJECT_VERSION MATCHES "^[0-9]+\\.[0-9]+\\.[0-9]+\\.[0-9]+$")
    message(FATAL_ERROR "project(VERSION ${PROJECT_VERSION}): give four fields, MAJOR.MINOR.PATCH.BUILD")
endif()
if(PROJECT_VERSION_MAJOR GREATER 255 OR PROJECT_VERSION_MINOR GREATER 255 OR PROJECT_VERSION_PATCH GREATER 65535
   OR PROJECT_VERSION_TWEAK GREATER 65535)
    message(FATAL_ERROR "project(VERSION ${PROJECT_VERSION}): Windows Installer takes at most 255.255.65535, "
                        "a version record at most 65535 in each field")
endif()
# The release as Windows Installer compares it.
set(PYLO_RELEASE ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH})
# For the resource scripts and the About box.
configure_file(${CMAKE_CURRENT_LIST_DIR}/pylo_version.h.in ${PROJECT_BINARY_DIR}/generated/pylo_version.h @ONLY)
set(PYLO_VERSION_INCLUDE_DIR ${PROJECT_BINARY_DIR}/generated)
