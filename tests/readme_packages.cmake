# The README's quick start names, in one `apt-get install` line, the Debian
# packages that .ci/run installs: the same list, so a newcomer's machine
# builds and tests as CI's does.
#   cmake -DROOT=<source dir> -P readme_packages.cmake
file(READ ${ROOT}/.ci/run ci)
# Every word inside packages=( ... ) and packages+=( ... ).
set(ci_packages "")
string(REGEX MATCHALL "packages\\+?=\\([^)]*\\)" groups "${ci}")
foreach(group IN LISTS groups)
  string(REGEX REPLACE "^packages\\+?=\\(|\\)$" "" words "${group}")
  string(REGEX REPLACE "[ \t\n]+" ";" words "${words}")
  foreach(word IN LISTS words)
    if(NOT word STREQUAL "")
      list(APPEND ci_packages ${word})
    endif()
  endforeach()
endforeach()
if(NOT ci_packages)
  message(FATAL_ERROR ".ci/run names no packages=(...)")
endif()

file(STRINGS ${ROOT}/README.md lines REGEX "^apt-get install ")
list(LENGTH lines count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "README.md has ${count} lines starting with 'apt-get install ', not one")
endif()
string(REGEX REPLACE "^apt-get install +" "" readme "${lines}")
string(REGEX REPLACE " +" ";" readme_packages "${readme}")

set(missing ${ci_packages})
list(REMOVE_ITEM missing ${readme_packages})
set(extra ${readme_packages})
list(REMOVE_ITEM extra ${ci_packages})
if(missing OR extra)
  message(FATAL_ERROR "README.md's apt-get line differs from .ci/run's packages: "
                      "missing '${missing}', not in .ci/run '${extra}'")
endif()
