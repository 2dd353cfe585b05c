# 128-bit integers (g++'s __int128, integral under -std=gnu++20) are refused
# at compile time by every value type and member that takes integers, in
# both language modes, with the library's message where the library sees
# the type; integers of 64 bits and less compile in both modes.
cmake_policy(SET CMP0057 NEW)  # if(IN_LIST)
set(refused_message "128-bit integers are refused")
set(last_case 11)
# The members' cases under -std=c++20: there __int128 is no integral type,
# and the call is ambiguous among the members' own overloads.
set(ambiguous_in_strict_mode 8 9 10 11)

function(compile mode case result_var)
  execute_process(
    COMMAND ${CXX} -std=${mode} -fsyntax-only -I${INCLUDE_DIR} -DQXFMT_CASE=${case} ${SOURCE}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(${result_var} ${rc} PARENT_SCOPE)
  set(last_error "${err}" PARENT_SCOPE)
endfunction()

foreach(mode c++20 gnu++20)
  compile(${mode} 0 rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "64-bit integers do not compile under -std=${mode}:\n${last_error}")
  endif()
  foreach(case RANGE 1 ${last_case})
    compile(${mode} ${case} rc)
    if(rc EQUAL 0)
      message(FATAL_ERROR "case ${case}: a 128-bit integer compiles under -std=${mode}")
    endif()
    if(mode STREQUAL "c++20" AND case IN_LIST ambiguous_in_strict_mode)
      continue()
    endif()
    string(FIND "${last_error}" "${refused_message}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "case ${case} under -std=${mode} fails without saying why:\n${last_error}")
    endif()
  endforeach()
endforeach()
message(STATUS "128-bit integers refused in both modes")
