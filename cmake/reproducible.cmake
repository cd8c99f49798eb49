# Two builds of one commit, in two folders at two times, make the same bytes: no path of the build
# machine and no time of the build goes into what is shipped.
#
# The one time every artefact carries (file times in the packages, the programs' PE time stamps,
# the MSI's summary times, the signing time): $SOURCE_DATE_EPOCH when set, else the time of the
# last commit, else (a copy without its history) the time of CMakeLists.txt. The configuration is
# made again after every commit, so that a build folder never keeps an earlier commit's time.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(PYLO_SOURCE_DATE_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
    set(epoch_origin "SOURCE_DATE_EPOCH")
else()
    find_package(Git QUIET)
    set(epoch_status 1)
    if(GIT_EXECUTABLE)
        execute_process(COMMAND ${GIT_EXECUTABLE} log -1 --format=%ct
                        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} RESULT_VARIABLE epoch_status
                        OUTPUT_VARIABLE PYLO_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
        execute_process(COMMAND ${GIT_EXECUTABLE} rev-parse --absolute-git-dir
                        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                        OUTPUT_VARIABLE git_dir OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    endif()
    if(epoch_status EQUAL 0 AND PYLO_SOURCE_DATE_EPOCH)
        set(epoch_origin "the last commit")
        # Written by every commit, checkout and reset of this work tree.
        if(EXISTS ${git_dir}/logs/HEAD)
            set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${git_dir}/logs/HEAD)
        endif()
    else()
        file(TIMESTAMP ${PROJECT_SOURCE_DIR}/CMakeLists.txt PYLO_SOURCE_DATE_EPOCH "%s" UTC)
        set(epoch_origin "CMakeLists.txt (no SOURCE_DATE_EPOCH, no git history)")
    endif()
endif()
if(NOT PYLO_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
    message(FATAL_ERROR "SOURCE_DATE_EPOCH is '${PYLO_SOURCE_DATE_EPOCH}', not seconds since 1970")
endif()
message(STATUS "Time of the artefacts: ${PYLO_SOURCE_DATE_EPOCH}, from ${epoch_origin}")
# The release's date in the AppStream entry and the Debian changelog is the same time's
# (string(TIMESTAMP) reads SOURCE_DATE_EPOCH).
set(ENV{SOURCE_DATE_EPOCH} ${PYLO_SOURCE_DATE_EPOCH})
string(TIMESTAMP PYLO_RELEASE_DATE "%Y-%m-%d" UTC)
string(TIMESTAMP PYLO_RELEASE_TIME_RFC2822 "%a, %d %b %Y %H:%M:%S +0000" UTC)
# What depends on the time depends on this file, rewritten only when the time changes.
set(PYLO_EPOCH_FILE ${PROJECT_BINARY_DIR}/source-date-epoch)
file(CONFIGURE OUTPUT ${PYLO_EPOCH_FILE} CONTENT "${PYLO_SOURCE_DATE_EPOCH}\n")
# For the tools run by the build that read the time themselves (objcopy, makensis, cpack).
set(PYLO_WITH_EPOCH ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${PYLO_SOURCE_DATE_EPOCH})

# The source folder, the build folder (often inside it: the last map that matches wins) and the
# prefixes of the cross-built libraries, whose headers' assertions name their files, get fixed
# names in file names the compiler writes (__FILE__, debug information, build ids).
if(NOT MSVC)
    add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}=/usr/src/pylotools)
    foreach(prefix IN LISTS PYLO_WINDOWS_PREFIX)
        get_filename_component(name ${prefix} NAME)
        add_compile_options(-ffile-prefix-map=${prefix}=/usr/local/${name})
    endforeach()
    add_compile_options(-ffile-prefix-map=${PROJECT_BINARY_DIR}=/usr/src/pylotools-build)
endif()
