# Fails when a value the program shows could depend on the platform's long double or on the C
# library's mathematical functions: no object of the core libraries may call them, and no source
# of src/ may name long double. Nor may a source name a 128-bit type or a built-in of the compiler,
# so the core builds with any C++20 compiler.
#   cmake -DNM=<nm> -DSOURCES=<src folder> -DLIBRARIES=<a.a;b.a;...> -P no_platform_numbers.cmake
set(forbidden powl logl expl pow log exp strtold)
set(found "")
foreach(library IN LISTS LIBRARIES)
  execute_process(COMMAND ${NM} --undefined-only ${library} OUTPUT_VARIABLE symbols
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${NM} could not read ${library}")
  endif()
  string(REPLACE "\n" ";" lines "${symbols}")
  foreach(line IN LISTS lines)
    foreach(name IN LISTS forbidden)
      if(line MATCHES "^ *U ${name}(@.*)?$")
        list(APPEND found "${library}: ${name}")
      endif()
    endforeach()
  endforeach()
endforeach()

file(GLOB_RECURSE sources ${SOURCES}/*.cpp ${SOURCES}/*.h)
foreach(source IN LISTS sources)
  file(STRINGS ${source} lines REGEX "long[ \t]+double")
  if(lines)
    list(APPEND found "${source}: long double")
  endif()
  file(STRINGS ${source} lines REGEX "__int128|__builtin")
  if(lines)
    list(APPEND found "${source}: a compiler extension")
  endif()
endforeach()

if(found)
  list(JOIN found "\n  " text)
  message(FATAL_ERROR "platform-dependent numbers:\n  ${text}")
endif()
list(LENGTH LIBRARIES count)
message(STATUS "${count} libraries and the sources checked")
