# What every Linux cross build shares; the CPU's own file sets CMAKE_SYSTEM_PROCESSOR and, where
# the build machine cannot run its programs, the qemu-user program that can. Debian's cross
# compiler for the CPU is used (installed when run as root, otherwise the command is named). The
# programs are linked statically, so qemu needs no libraries of that CPU and none need installing.
# Libraries found by pkg-config (MPFR, libvterm) are those of the build machine, so pkg-config is
# pointed at the CPU's own folder, where there are none, and the tests that need them are skipped.
set(CMAKE_SYSTEM_NAME Linux)
set(zentharo_triple ${CMAKE_SYSTEM_PROCESSOR}-linux-gnu)

set(zentharo_packages g++-${zentharo_triple})
if(zentharo_qemu)
  list(APPEND zentharo_packages qemu-user)
endif()
execute_process(COMMAND ${CMAKE_CURRENT_LIST_DIR}/../../tools/install-packages ${zentharo_packages}
                RESULT_VARIABLE zentharo_installed)
if(NOT zentharo_installed EQUAL 0)
  message(FATAL_ERROR "the ${CMAKE_SYSTEM_PROCESSOR} build needs the packages named above")
endif()

set(CMAKE_C_COMPILER ${zentharo_triple}-gcc)
set(CMAKE_CXX_COMPILER ${zentharo_triple}-g++)
set(CMAKE_FIND_ROOT_PATH /usr/${zentharo_triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/${zentharo_triple}/pkgconfig)
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
if(zentharo_qemu)
  # Kept in the cache, where tools/cross-check finds it.
  set(CMAKE_CROSSCOMPILING_EMULATOR ${zentharo_qemu} CACHE FILEPATH "What runs this build's programs")
endif()
