# Cross-builds for 64-bit Windows with Debian's MinGW-w64 (g++-mingw-w64-x86-64-posix: the
# POSIX thread model, which std::thread needs). Used by scripts/windows-build for the game and
# for SFML alike.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(OV_MINGW_PREFIX x86_64-w64-mingw32)

set(CMAKE_C_COMPILER ${OV_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${OV_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${OV_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${OV_MINGW_PREFIX})
# Programs are the host's; libraries, headers and packages may also come from outside the
# sysroot (SFML's cache, SFML's own prebuilt dependencies).
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
