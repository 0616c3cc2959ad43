# The web build's toolchain: makes sure the tools it needs are installed (installing them when run
# as root, otherwise naming the command), then compiles with emscripten. Every file of the program
# is built with exceptions, since a thrown exception is how the program ends.

set(zentharo_emscripten /usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)
execute_process(
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/../tools/install-packages emscripten node-acorn nodejs
          fonts-unifont python3-fonttools python3-brotli
  RESULT_VARIABLE zentharo_installed)
# Debian's nodejs comes without npm, which is a package of its own there.
if(zentharo_installed EQUAL 0)
  execute_process(
    COMMAND sh -c "command -v npm >/dev/null || ${CMAKE_CURRENT_LIST_DIR}/../tools/install-packages npm"
    RESULT_VARIABLE zentharo_installed)
endif()
if(NOT zentharo_installed EQUAL 0 OR NOT EXISTS ${zentharo_emscripten})
  message(FATAL_ERROR "the web build needs the packages named above")
endif()
include(${zentharo_emscripten})

set(CMAKE_CXX_FLAGS_INIT "-fexceptions")
# emscripten's JavaScript tools find Debian's acorn on this path.
set(ENV{NODE_PATH} /usr/share/nodejs)
set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
