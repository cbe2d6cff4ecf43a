# Cross-compiling for 64-bit Windows with Debian's mingw-w64 (package g++-mingw-w64-x86-64).
# The POSIX thread model of the compiler: std::thread and the sleeps of <chrono> need it,
# and its runtime (winpthread) is linked statically, so the programs need no DLL of it.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(TALEWORK_MINGW_TRIPLE x86_64-w64-mingw32)

set(CMAKE_C_COMPILER ${TALEWORK_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TALEWORK_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${TALEWORK_MINGW_TRIPLE}-windres)

# Libraries and headers of the target only: the mingw sysroot, and the libraries built
# for it from Debian's sources (scripts/windows) in TALEWORK_WINDOWS_DEPS.
set(CMAKE_FIND_ROOT_PATH /usr/${TALEWORK_MINGW_TRIPLE})
if(DEFINED ENV{TALEWORK_WINDOWS_DEPS})
  list(APPEND CMAKE_FIND_ROOT_PATH $ENV{TALEWORK_WINDOWS_DEPS})
endif()
if(TALEWORK_WINDOWS_DEPS)
  list(APPEND CMAKE_FIND_ROOT_PATH ${TALEWORK_WINDOWS_DEPS})
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The C and C++ runtimes and winpthread inside every program and DLL: nothing of the
# compiler's to ship beside them.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# zlib linked in (Debian's libz-mingw-w64-dev has both), as the rest: no zlib1.dll to ship.
set(ZLIB_USE_STATIC_LIBS ON)
# The programs stripped of their symbols in the zip's Release build.
set(CMAKE_EXE_LINKER_FLAGS_RELEASE_INIT "-s")
set(CMAKE_SHARED_LINKER_FLAGS_RELEASE_INIT "-s")
set(CMAKE_MODULE_LINKER_FLAGS_RELEASE_INIT "-s")

# Tests of the build run under wine.
set(CMAKE_CROSSCOMPILING_EMULATOR wine)
