# Checks the Windows build as a user gets it: the program imports no DLL but Windows' own (the C++
# runtime, libgcc and the threads library are linked in), and the .zip CPack makes holds, at its
# top level, exactly the program, the README, the licence and the manual page as text.
#
#   cmake -DOBJDUMP=<objdump> -DPROGRAM=<zentharo.exe> -DBUILD=<build tree> -DOUT=<scratch>
#         -P tools/windows_package.cmake

cmake_minimum_required(VERSION 3.25)

foreach(variable OBJDUMP PROGRAM BUILD OUT)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "windows_package.cmake needs -D${variable}=...")
  endif()
endforeach()
file(REMOVE_RECURSE "${OUT}")
file(MAKE_DIRECTORY "${OUT}")

# 1. The DLLs the program imports, from its import table.
execute_process(COMMAND "${OBJDUMP}" -p "${PROGRAM}" OUTPUT_VARIABLE headers RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${OBJDUMP} -p ${PROGRAM} failed")
endif()
string(REGEX MATCHALL "DLL Name: [^\n]+" names "${headers}")
if(NOT names)
  message(FATAL_ERROR "no imported DLL found in ${PROGRAM}")
endif()
# What every Windows has in its system folder; anything else (libstdc++-6.dll,
# libgcc_s_seh-1.dll, libwinpthread-1.dll) would have to travel with the program.
set(system_dlls advapi32.dll kernel32.dll msvcrt.dll shell32.dll user32.dll ucrtbase.dll)
foreach(name IN LISTS names)
  string(REPLACE "DLL Name: " "" dll "${name}")
  string(TOLOWER "${dll}" dll)
  if(NOT dll IN_LIST system_dlls AND NOT dll MATCHES "^api-ms-win-[a-z0-9-]+\\.dll$")
    message(FATAL_ERROR "${PROGRAM} needs ${dll}, which is not Windows' own")
  endif()
endforeach()

# 2. The .zip.
execute_process(COMMAND "${CMAKE_CPACK_COMMAND}" -G ZIP -B "${OUT}" --config "${BUILD}/CPackConfig.cmake"
                OUTPUT_VARIABLE log ERROR_VARIABLE log RESULT_VARIABLE status)
file(GLOB archives "${OUT}/*.zip")
list(LENGTH archives count)
if(NOT status EQUAL 0 OR NOT count EQUAL 1)
  message(FATAL_ERROR "cpack -G ZIP failed:\n${log}")
endif()
file(ARCHIVE_EXTRACT INPUT "${archives}" DESTINATION "${OUT}/unpacked")
file(GLOB_RECURSE unpacked LIST_DIRECTORIES false RELATIVE "${OUT}/unpacked" "${OUT}/unpacked/*")
list(SORT unpacked)
set(expected LICENSE.txt README.txt zentharo-manual.txt zentharo.exe)
if(NOT unpacked STREQUAL expected)
  message(FATAL_ERROR "the .zip holds '${unpacked}', expected '${expected}'")
endif()
file(READ "${OUT}/unpacked/zentharo-manual.txt" manual)
# How groff overstrikes bold and underlined letters, and its SGR colours, on a terminal.
string(ASCII 8 backspace)
string(ASCII 27 escape)
if(NOT manual MATCHES "NAME\n +zentharo" OR manual MATCHES "\\\\f|\\.TH|${backspace}|${escape}")
  message(FATAL_ERROR "the manual in the .zip is not plain text:\n${manual}")
endif()
file(READ "${OUT}/unpacked/README.txt" readme)
if(NOT readme MATCHES "## Windows")
  message(FATAL_ERROR "the README in the .zip has no Windows section")
endif()
