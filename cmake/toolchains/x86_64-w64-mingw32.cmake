# 64-bit Windows, with Debian's MinGW-w64 cross compiler (g++-mingw-w64-x86-64-posix, whose POSIX
# thread model gives the standard library its threads); the programs are linked statically, so an
# .exe needs no DLL beside it, and they run under wine (package wine64), in a wine prefix of the
# build tree's own (tools/wine-run).
#   cmake -B build/windows --toolchain cmake/toolchains/x86_64-w64-mingw32.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(zentharo_triple x86_64-w64-mingw32)

execute_process(COMMAND ${CMAKE_CURRENT_LIST_DIR}/../../tools/install-packages g++-mingw-w64-x86-64-posix wine64
                RESULT_VARIABLE zentharo_installed)
if(NOT zentharo_installed EQUAL 0)
  message(FATAL_ERROR "the Windows build needs the packages named above")
endif()

set(CMAKE_C_COMPILER ${zentharo_triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${zentharo_triple}-g++-posix)
set(CMAKE_RC_COMPILER ${zentharo_triple}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${zentharo_triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(ENV{PKG_CONFIG_LIBDIR} /usr/${zentharo_triple}/lib/pkgconfig)
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
# Kept in the cache, where tools/cross-check finds it.
set(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_CURRENT_LIST_DIR}/../../tools/wine-run;${CMAKE_BINARY_DIR}/wine"
    CACHE STRING "What runs this build's programs")
