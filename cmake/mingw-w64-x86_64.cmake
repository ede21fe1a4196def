# The Windows cross build's toolchain: Debian's MinGW-w64 compilers for 64-bit Windows, in their
# POSIX-thread form (OpenAL Soft uses std::thread), with Wine to run what the build makes.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TARROWBY_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TARROWBY_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TARROWBY_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${TARROWBY_MINGW}-windres)

# Libraries and headers come from the toolchain's own root and from the prefix the cross-built
# libraries were installed into (TARROWBY_WINDOWS_PREFIX); build tools from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${TARROWBY_MINGW} ${TARROWBY_WINDOWS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Tests and anything else CMake runs of the target go through Wine's 64-bit loader.
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/lib/wine/wine64)
