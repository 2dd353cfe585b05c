# A bad {fmt} format field for a value type is a compile error where {fmt} checks
# the format string; a good format field compiles (so a failure means the format field).
function(compile field value result_var)
  execute_process(
    COMMAND ${CXX} -std=c++20 -fsyntax-only -I${INCLUDE_DIR} "-I${FMT_INCLUDE}"
            "-DQXFMT_FORMAT_FIELD=${field}" "-DQXFMT_VALUE=${value}" ${SOURCE}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(${result_var} ${rc} PARENT_SCOPE)
  set(last_error "${err}" PARENT_SCOPE)
endfunction()

set(hex "qxfmt::hex(1u)")
set(bytes "qxfmt::bytes(1)")
foreach(case "\"{}\"|${hex}" "\"{:>8Xp}\"|${hex}" "\"{:{}}\"|${hex}" "\"{0:*^{1}}\"|${hex}"
        "\"{:\\xe2\\x94\\x80^9}\"|${hex}" "\"{:<7XxxppXxpp}\"|${hex}" "\"{:.32}\"|${bytes}"
        "\"{0:>{1}.{1}ki}\"|${bytes}")
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 field)
  list(GET parts 1 value)
  compile(${field} ${value} rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "good field ${field} of ${value} does not compile:\n${last_error}")
  endif()
endforeach()
foreach(case "\"{:q}\"|${hex}" "\"{:.2}\"|${hex}" "\"{:08}\"|${hex}" "\"{:+}\"|${hex}"
        "\"{:{5}}\"|${hex}" "\"{:.33}\"|${bytes}" "\"{:xq}\"|${hex}")
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 field)
  list(GET parts 1 value)
  compile(${field} ${value} rc)
  if(rc EQUAL 0)
    message(FATAL_ERROR "bad field ${field} of ${value} compiles")
  endif()
endforeach()
message(STATUS "bad fields refused at compile time")
