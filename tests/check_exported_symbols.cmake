# Fails when libqxfmt exports anything but CQXDataFormat members, QXFMT_
# functions and the text face's names in namespace qxfmt (never
# qxfmt::detail, nor a name with a qxfmt::detail type in it).
execute_process(COMMAND nm -D --defined-only ${LIBRARY}
  COMMAND c++filt
  OUTPUT_VARIABLE symbols RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "nm failed on ${LIBRARY}")
endif()
string(REPLACE "\n" ";" lines "${symbols}")
set(count 0)
foreach(line IN LISTS lines)
  if(line STREQUAL "")
    continue()
  endif()
  # "<address> <type> <name>"; absolute symbols (A) are version tags.
  string(REGEX REPLACE "^[0-9a-fA-F]+ +. +" "" name "${line}")
  if(line MATCHES "^[0-9a-fA-F]+ +A ")
    continue()
  endif()
  # A name that takes or returns a detail type is the library's own too.
  if(NOT name MATCHES "^(CQXDataFormat::|QXFMT_|qxfmt::)" OR name MATCHES "detail::")
    message(SEND_ERROR "exported but not public: ${name}")
  endif()
  math(EXPR count "${count} + 1")
endforeach()
if(count EQUAL 0)
  message(FATAL_ERROR "no public symbols found in ${LIBRARY}")
endif()
message(STATUS "${count} public symbols")
