# Cross-compiles for 64-bit Windows with Debian's MinGW-w64 (the POSIX-threads variant, which
# std::thread needs). Every program is linked statically, so it needs no MinGW DLL beside it.
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DPYLO_WINDOWS_PREFIX=...  (see scripts/build-windows)
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(PYLO_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${PYLO_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${PYLO_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${PYLO_MINGW_TRIPLET}-windres)

# Libraries and packages come from the MinGW sysroot and from our own cross-built prefixes
# (wxWidgets, GoogleTest), never from the build machine; programs (wx-config) from the machine.
set(PYLO_WINDOWS_PREFIX "" CACHE STRING "Extra ;-separated prefixes of cross-built libraries")
set(CMAKE_FIND_ROOT_PATH /usr/${PYLO_MINGW_TRIPLET} ${PYLO_WINDOWS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# libgcc, libstdc++ and winpthread linked in: the .exe needs only Windows' own DLLs.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
