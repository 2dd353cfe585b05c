# A bad {fmt} format field for a value type is a compile error where {fmt} checks
# the format string; a good format field compiles (so a failure means the format field).
function(compile field result_var)
  execute_process(
    COMMAND ${CXX} -std=c++20 -fsyntax-only -I${INCLUDE_DIR} "-I${FMT_INCLUDE}"
            "-DQXFMT_FORMAT_FIELD=${field}" ${SOURCE}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(${result_var} ${rc} PARENT_SCOPE)
  set(last_error "${err}" PARENT_SCOPE)
endfunction()

foreach(field "\"{}\"" "\"{:>8Xp}\"" "\"{:{}}\"" "\"{0:*^{1}}\"")
  compile(${field} rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "good field ${field} does not compile:\n${last_error}")
  endif()
endforeach()
foreach(field "\"{:q}\"" "\"{:.2}\"" "\"{:08}\"" "\"{:+}\"" "\"{:{5}}\"")
  compile(${field} rc)
  if(rc EQUAL 0)
    message(FATAL_ERROR "bad field ${field} compiles")
  endif()
endforeach()
message(STATUS "bad fields refused at compile time")
