# Checks the command line of the program: --help and --version answer on standard output with
# status 0, anything else gets the usage on standard error and status 2, and without arguments a
# standard output that is not a terminal gets one line on standard error and status 3. Under
# ctest standard output is never a terminal, so status 0 also shows the terminal was left alone.
#
#   cmake -DPROGRAM=<zentharo> -DVERSION=<x.y.z> -P tools/command_line.cmake

cmake_minimum_required(VERSION 3.25)

set(usage "usage: zentharo [--help | --version]\n")
set(failures "")

# run(<expected status> <stdout regex> <stderr regex> <arguments>...)
function(run status out_pattern err_pattern)
  execute_process(COMMAND "${PROGRAM}" ${ARGN} INPUT_FILE /dev/null
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE result)
  if(NOT result STREQUAL "${status}" OR NOT out MATCHES "${out_pattern}"
     OR NOT err MATCHES "${err_pattern}")
    set(failures "${failures}\nzentharo ${ARGN}: status ${result}, stdout '${out}', stderr '${err}'"
        PARENT_SCOPE)
  endif()
endfunction()

string(REPLACE "[" "\\[" usage_pattern "${usage}")
string(REPLACE "]" "\\]" usage_pattern "${usage_pattern}")
string(REPLACE "|" "\\|" usage_pattern "${usage_pattern}")
string(REPLACE "." "\\." version_pattern "${VERSION}")

run(0 "^${usage_pattern}\n.*zentharo\\(1\\)" "^$" --help)
run(0 "^zentharo ${version_pattern}\n$" "^$" --version)
foreach(wrong -h -v --helps --Version help x)
  run(2 "^$" "^zentharo: unexpected argument '${wrong}'\n${usage_pattern}$" ${wrong})
endforeach()
run(2 "^$" "^zentharo: unexpected argument 'extra'\n${usage_pattern}$" --help extra)
run(2 "^$" "^zentharo: unexpected argument '--help'\n${usage_pattern}$" --version --help)
run(2 "^$" "^zentharo: unexpected argument 'a'\n${usage_pattern}$" a --help)
# An argument's control bytes are shown as "?": it cannot send escape sequences to the terminal.
string(ASCII 27 escape)
run(2 "^$" "^zentharo: unexpected argument '\\?\\[31mred'\n${usage_pattern}$" "${escape}[31mred")
run(3 "^$" "^zentharo: [^\n]+\n$")

if(failures)
  message(FATAL_ERROR "${failures}")
endif()
