# Draws the pictures in docs/screens from their key scripts, or checks the committed ones.
#
#   cmake -DMODE=update -DRUNNER=zentharo-screens -DSCREENS=docs/screens -P tools/screens.cmake
#   cmake -DMODE=check -DRUNNER=zentharo-screens -DSCREENS=docs/screens -DOUT=scratch -P ...
# EMULATOR, when given, names what runs the runner (node for a WebAssembly build).
#
# Each NAME.keys gives NAME.svg: the screen the program shows when the script has been typed.
# update writes them into SCREENS (and removes pictures whose script is gone); check draws them
# into OUT and fails when a committed picture differs, is missing or has no script.

cmake_minimum_required(VERSION 3.25)

foreach(variable MODE RUNNER SCREENS)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "screens.cmake needs -D${variable}=...")
  endif()
endforeach()

file(GLOB scripts "${SCREENS}/*.keys")
if(NOT scripts)
  message(FATAL_ERROR "no key scripts in ${SCREENS}")
endif()

if(MODE STREQUAL "update")
  set(target "${SCREENS}")
elseif(MODE STREQUAL "check")
  if(NOT DEFINED OUT)
    message(FATAL_ERROR "screens.cmake check needs -DOUT=<scratch directory>")
  endif()
  set(target "${OUT}")
  file(REMOVE_RECURSE "${target}")
  file(MAKE_DIRECTORY "${target}")
else()
  message(FATAL_ERROR "MODE must be update or check, not '${MODE}'")
endif()

set(problems "")
set(names "")
foreach(script IN LISTS scripts)
  get_filename_component(name "${script}" NAME_WE)
  list(APPEND names "${name}")
  execute_process(COMMAND ${EMULATOR} "${RUNNER}" --final --svg "${target}" "${script}"
                  OUTPUT_QUIET RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${RUNNER} failed on ${script}")
  endif()
  if(MODE STREQUAL "check")
    if(NOT EXISTS "${SCREENS}/${name}.svg")
      list(APPEND problems "${name}.svg is missing")
    else()
      execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${target}/${name}.svg"
                              "${SCREENS}/${name}.svg" RESULT_VARIABLE differs)
      if(NOT differs EQUAL 0)
        list(APPEND problems "${name}.svg no longer matches the program (new: ${target}/${name}.svg)")
      endif()
    endif()
  endif()
endforeach()

file(GLOB pictures "${SCREENS}/*.svg")
foreach(picture IN LISTS pictures)
  get_filename_component(name "${picture}" NAME_WE)
  if(NOT name IN_LIST names)
    if(MODE STREQUAL "update")
      file(REMOVE "${picture}")
    else()
      list(APPEND problems "${name}.svg has no key script")
    endif()
  endif()
endforeach()

if(problems)
  list(JOIN problems "\n  " text)
  message(FATAL_ERROR "docs/screens:\n  ${text}\n"
                      "Draw them again with: cmake --build --preset dev --target screens")
endif()
list(LENGTH scripts count)
message(STATUS "${count} pictures ${MODE}d in ${SCREENS}")
