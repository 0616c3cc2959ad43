# Checks the command line of the program: -h/--help and -V/--version answer on standard output
# with status 0, and status 1 with a line on standard error when that output cannot be written;
# anything else gets one line on standard error and status 2; without arguments (or with only
# "--") a standard output that is not a terminal gets one line on standard error and status 3.
# Under ctest standard output is never a terminal, so status 0 also shows the terminal was left
# alone.
#
#   cmake -DPROGRAM=<zentharo> -DVERSION=<x.y.z> [-DEMULATOR=<runner>] -P tools/command_line.cmake
# EMULATOR runs a program built for another CPU (qemu-aarch64, say); empty runs it directly.
# WINDOWS (a true value) checks a Windows program, run by wine: its arguments come as UTF-16, so
# bytes that are no UTF-8 cannot be given to it, and its character set is the console's code page,
# not the locale, so the cases of the locale are left out.

cmake_minimum_required(VERSION 3.25)

set(failures "")
set(try_help "\\. Try 'zentharo --help' for more information\\.\n")

# run(<expected status> <stdout regex> <stderr regex> <arguments>...)
function(run status out_pattern err_pattern)
  execute_process(COMMAND ${EMULATOR} "${PROGRAM}" ${ARGN} INPUT_FILE /dev/null
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE result)
  if(NOT result STREQUAL "${status}" OR NOT out MATCHES "${out_pattern}"
     OR NOT err MATCHES "${err_pattern}")
    set(failures "${failures}\nzentharo ${ARGN}: status ${result}, stdout '${out}', stderr '${err}'"
        PARENT_SCOPE)
  endif()
endfunction()

string(REPLACE "." "\\." version_pattern "${VERSION}")
set(help_pattern "^Usage: zentharo [^\n]*\n.*-h, --help.*-V, --version.*zentharo\\(1\\)[^\n]*\n$")
set(version_pattern "^zentharo ${version_pattern}\nCopyright [^\n]*2026 The Zentharo developers\n[^\n]*MIT[^\n]*\n$")

foreach(option -h --help)
  run(0 "${help_pattern}" "^$" ${option})
  run(0 "${help_pattern}" "^$" ${option} --)
endforeach()
foreach(option -V --version)
  run(0 "${version_pattern}" "^$" ${option})
endforeach()
foreach(wrong -v -H --helps --Version -x)
  run(2 "^$" "^zentharo: unrecognized option '${wrong}'${try_help}$" ${wrong})
endforeach()
foreach(wrong help x -)
  run(2 "^$" "^zentharo: unexpected argument '${wrong}'${try_help}$" ${wrong})
endforeach()
run(2 "^$" "^zentharo: unexpected argument 'extra'${try_help}$" --help extra)
run(2 "^$" "^zentharo: unexpected argument '--help'${try_help}$" --version --help)
run(2 "^$" "^zentharo: unexpected argument 'a'${try_help}$" a --help)
run(2 "^$" "^zentharo: unexpected argument '--help'${try_help}$" -- --help)
# What the argument holds beyond printable UTF-8 text is shown as "?", so it cannot send escape
# sequences to the terminal: ESC, a raw 8-bit CSI, 0xFF and U+009B in UTF-8.
string(ASCII 27 escape)
run(2 "^$" "^zentharo: unexpected argument '\\?\\[31mred'${try_help}$" "${escape}[31mred")
if(NOT WINDOWS)
  string(ASCII 155 csi)
  string(ASCII 255 ff)
  string(ASCII 194 c2)
  string(ASCII 195 c3)
  string(ASCII 169 a9)
  set(ENV{LC_ALL} C.UTF-8)
  run(2 "^$" "^zentharo: unexpected argument '\\?31m\\?\\?31m caf${c3}${a9}'${try_help}$"
      "${csi}31m${ff}${c2}${csi}31m caf${c3}${a9}")
  # In a character set that is not UTF-8, each byte beyond ASCII is shown as "?".
  set(ENV{LC_ALL} C)
  run(2 "^$" "^zentharo: unexpected argument '\\?31m\\?\\?\\?31m caf\\?\\?'${try_help}$"
      "${csi}31m${ff}${c2}${csi}31m caf${c3}${a9}")
  unset(ENV{LC_ALL})
else()
  # The argument comes as UTF-16 and is turned into UTF-8; without a console the output code page
  # is not UTF-8, so each of the two bytes of U+00E9 is shown as "?".
  string(ASCII 195 c3)
  string(ASCII 169 a9)
  run(2 "^$" "^zentharo: unexpected argument 'caf\\?\\?'${try_help}$" "caf${c3}${a9}")
endif()

# Nothing could be written: a message on standard error and a status other than 0.
foreach(option --help --version)
  execute_process(COMMAND ${EMULATOR} "${PROGRAM}" ${option} INPUT_FILE /dev/null OUTPUT_FILE /dev/full
                  ERROR_VARIABLE err RESULT_VARIABLE result)
  if(NOT result STREQUAL "1" OR NOT err MATCHES "^zentharo: cannot write to standard output: [^\n]+\n$")
    set(failures "${failures}\nzentharo ${option} >/dev/full: status ${result}, stderr '${err}'")
  endif()
endforeach()

run(3 "^$" "^zentharo: [^\n]+\n$")
run(3 "^$" "^zentharo: [^\n]+\n$" --)

if(failures)
  message(FATAL_ERROR "${failures}")
endif()
