# Checks what gets installed: an install into a scratch root, then the Debian package built by
# CPack, must hold exactly the program, its manual page, the copyright file and the changelog, and
# the program must run from there.
#
#   cmake -DBUILD=<build tree> -DVERSION=<x.y.z> -DOUT=<scratch directory> [-DEMULATOR=<runner>]
#         [-DARCHITECTURE=<Debian architecture>] [-DSTATIC=ON] -P tools/package.cmake
# EMULATOR runs a program built for another CPU (qemu-aarch64, say); empty runs it directly.
# ARCHITECTURE is the package's, by default the build machine's; a STATIC program depends on no
# library.

cmake_minimum_required(VERSION 3.25)

foreach(variable BUILD VERSION OUT)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "package.cmake needs -D${variable}=...")
  endif()
endforeach()
file(REMOVE_RECURSE "${OUT}")
file(MAKE_DIRECTORY "${OUT}")

# The installed program answers --version from wherever it stands.
function(expect_version program)
  execute_process(COMMAND ${EMULATOR} "${program}" --version OUTPUT_VARIABLE output RESULT_VARIABLE status)
  string(REPLACE "." "\\." version_pattern "${VERSION}")
  if(NOT status EQUAL 0 OR NOT output MATCHES "^zentharo ${version_pattern}\n")
    message(FATAL_ERROR "${program} --version gave status ${status} and '${output}'")
  endif()
endfunction()

function(expect_list what actual expected)
  if(NOT actual STREQUAL expected)
    string(REPLACE ";" "\n  " actual "${actual}")
    string(REPLACE ";" "\n  " expected "${expected}")
    message(FATAL_ERROR "${what} holds\n  ${actual}\nexpected\n  ${expected}")
  endif()
endfunction()

# 1. cmake --install into a scratch root.
set(root "${OUT}/root")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${root}/usr"
                OUTPUT_QUIET RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed")
endif()
file(GLOB_RECURSE installed LIST_DIRECTORIES false RELATIVE "${root}" "${root}/*")
list(SORT installed)
expect_list("the install" "${installed}"
            "usr/bin/zentharo;usr/share/doc/zentharo/changelog.gz;usr/share/doc/zentharo/copyright;usr/share/man/man1/zentharo.1.gz")
expect_version("${root}/usr/bin/zentharo")
execute_process(COMMAND gzip -dc "${root}/usr/share/man/man1/zentharo.1.gz"
                OUTPUT_VARIABLE page RESULT_VARIABLE status)
string(REPLACE "." "\\." version_pattern "${VERSION}")
if(NOT status EQUAL 0 OR NOT page MATCHES "(^|\n)\\.TH ZENTHARO 1 [-0-9]+ \"zentharo ${version_pattern}\"")
  message(FATAL_ERROR "the installed manual page is not zentharo(1) of version ${VERSION}")
endif()
# The changelog's newest entry is this version; the copyright file is in the machine-readable
# format and gives the MIT licence (Debian's name for it: Expat).
execute_process(COMMAND gzip -dc "${root}/usr/share/doc/zentharo/changelog.gz"
                OUTPUT_VARIABLE changelog RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT changelog MATCHES "^zentharo \\(${version_pattern}\\) [a-z]+; urgency=[a-z]+\n"
   OR NOT changelog MATCHES "\n -- [^\n]+ <[^\n]+>  [A-Z][a-z][a-z], [0-9]+ [A-Z][a-z][a-z] [0-9]+ [:0-9]+ [-+][0-9]+\n$")
  message(FATAL_ERROR "the installed changelog is not a Debian changelog of version ${VERSION}:\n${changelog}")
endif()
file(READ "${root}/usr/share/doc/zentharo/copyright" copyright)
if(NOT copyright MATCHES "^Format: https://www\\.debian\\.org/doc/packaging-manuals/copyright-format/1\\.0/\n"
   OR NOT copyright MATCHES "\nCopyright: 2026 The Zentharo developers\nLicense: Expat\n")
  message(FATAL_ERROR "the installed copyright file does not give the licence:\n${copyright}")
endif()

# 2. The Debian package.
find_program(DPKG_DEB dpkg-deb)
find_program(DPKG dpkg)
if(NOT DPKG_DEB OR NOT DPKG)
  message(STATUS "no dpkg-deb here: the Debian package is not checked")
  return()
endif()
execute_process(COMMAND "${CMAKE_CPACK_COMMAND}" -G DEB -B "${OUT}/deb" --config "${BUILD}/CPackConfig.cmake"
                OUTPUT_VARIABLE log ERROR_VARIABLE log RESULT_VARIABLE status)
file(GLOB packages "${OUT}/deb/*.deb")
list(LENGTH packages count)
if(NOT status EQUAL 0 OR NOT count EQUAL 1)
  message(FATAL_ERROR "cpack -G DEB failed:\n${log}")
endif()

execute_process(COMMAND "${DPKG_DEB}" --contents "${packages}" OUTPUT_VARIABLE listing)
string(REGEX REPLACE "\n$" "" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(entries "")
foreach(line IN LISTS lines)
  # "-rwxr-xr-x root/root 14568 2024-01-01 00:00 ./usr/bin/zentharo": mode, owner, path.
  if(NOT line MATCHES "^([-dlrwxs]+) ([^ ]+) +[0-9]+ [-0-9]+ [:0-9]+ (.+)$")
    message(FATAL_ERROR "unexpected dpkg-deb line: ${line}")
  endif()
  list(APPEND entries "${CMAKE_MATCH_1} ${CMAKE_MATCH_2} ${CMAKE_MATCH_3}")
endforeach()
list(SORT entries COMPARE STRING)
set(expected
  "-rw-r--r-- root/root ./usr/share/man/man1/zentharo.1.gz"
  "-rwxr-xr-x root/root ./usr/bin/zentharo"
  "drwxr-xr-x root/root ./usr/"
  "drwxr-xr-x root/root ./usr/bin/"
  "-rw-r--r-- root/root ./usr/share/doc/zentharo/changelog.gz"
  "-rw-r--r-- root/root ./usr/share/doc/zentharo/copyright"
  "drwxr-xr-x root/root ./usr/share/"
  "drwxr-xr-x root/root ./usr/share/doc/"
  "drwxr-xr-x root/root ./usr/share/doc/zentharo/"
  "drwxr-xr-x root/root ./usr/share/man/"
  "drwxr-xr-x root/root ./usr/share/man/man1/")
list(SORT expected COMPARE STRING)
expect_list("the package" "${entries}" "${expected}")

if(ARCHITECTURE)
  set(architecture "${ARCHITECTURE}")
else()
  execute_process(COMMAND "${DPKG}" --print-architecture OUTPUT_VARIABLE architecture
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
endif()
foreach(field Package Version Architecture Depends)
  execute_process(COMMAND "${DPKG_DEB}" --field "${packages}" ${field}
                  OUTPUT_VARIABLE value OUTPUT_STRIP_TRAILING_WHITESPACE)
  set(${field} "${value}")
endforeach()
if(NOT Package STREQUAL "zentharo" OR NOT Version STREQUAL "${VERSION}"
   OR NOT Architecture STREQUAL "${architecture}"
   OR (STATIC AND NOT Depends STREQUAL "")
   OR (NOT STATIC AND (NOT Depends MATCHES "(^|, )libc6 " OR NOT Depends MATCHES "(^|, )libstdc\\+\\+6 ")))
  message(FATAL_ERROR "package fields: Package '${Package}', Version '${Version}', "
                      "Architecture '${Architecture}', Depends '${Depends}'")
endif()

execute_process(COMMAND "${DPKG_DEB}" -x "${packages}" "${OUT}/unpacked" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "dpkg-deb -x failed")
endif()
expect_version("${OUT}/unpacked/usr/bin/zentharo")

# Debian's own checker, where it is installed, finds no error in the package. Its warnings are
# printed (some need a real maintainer, such as the placeholder address) but do not fail.
find_program(LINTIAN lintian)
if(LINTIAN)
  execute_process(COMMAND "${LINTIAN}" --fail-on error "${packages}"
                  OUTPUT_VARIABLE findings ERROR_VARIABLE findings RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "lintian found errors in ${packages}:\n${findings}")
  endif()
  message(STATUS "lintian: ${findings}")
else()
  message(STATUS "no lintian here: the package is not checked by it")
endif()
message(STATUS "install and ${packages} checked")
