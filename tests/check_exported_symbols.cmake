# Fails when libqxfmt exports anything but CQXDataFormat members, QXFMT_
# functions, the text face's names in namespace qxfmt (never
# qxfmt::detail or qxfmt::internal, nor a name with such a type in it) and the C
# interface's qxfmt_ functions, exactly those its header declares.
cmake_minimum_required(VERSION 3.25)  # IN_LIST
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
  if(name MATCHES "^(qxfmt_[a-z0-9_]+)(@|$)")
    list(APPEND c_exported ${CMAKE_MATCH_1})
  elseif(NOT name MATCHES "^(CQXDataFormat::|QXFMT_|qxfmt::)" OR name MATCHES "(detail|internal)::")
    message(SEND_ERROR "exported but not public: ${name}")
  endif()
  math(EXPR count "${count} + 1")
endforeach()
if(count EQUAL 0)
  message(FATAL_ERROR "no public symbols found in ${LIBRARY}")
endif()
# The C functions exported are exactly those the C header declares.
file(READ ${C_HEADER} header)
string(REGEX MATCHALL "QXFMT_C_API[^;(]*[ *](qxfmt_[a-z0-9_]+)\\(" declarations "${header}")
set(c_declared "")
foreach(declaration IN LISTS declarations)
  string(REGEX MATCH "(qxfmt_[a-z0-9_]+)\\($" name "${declaration}")
  list(APPEND c_declared ${CMAKE_MATCH_1})
endforeach()
foreach(name IN LISTS c_exported)
  if(NOT name IN_LIST c_declared)
    message(SEND_ERROR "exported but not in the C header: ${name}")
  endif()
endforeach()
foreach(name IN LISTS c_declared)
  if(NOT name IN_LIST c_exported)
    message(SEND_ERROR "declared in the C header but not exported: ${name}")
  endif()
endforeach()
list(LENGTH c_declared c_count)
message(STATUS "${count} public symbols, ${c_count} of them C functions")
