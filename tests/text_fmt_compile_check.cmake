# A bad {fmt} spec for a value type is a compile error where {fmt} checks
# the format string; a good spec compiles (so a failure means the spec).
function(compile spec result_var)
  execute_process(
    COMMAND ${CXX} -std=c++20 -fsyntax-only -I${INCLUDE_DIR} "-I${FMT_INCLUDE}"
            "-DQXFMT_SPEC=${spec}" ${SOURCE}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(${result_var} ${rc} PARENT_SCOPE)
  set(last_error "${err}" PARENT_SCOPE)
endfunction()

foreach(spec "\"{}\"" "\"{:>8Xp}\"" "\"{:{}}\"" "\"{0:*^{1}}\"")
  compile(${spec} rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "good spec ${spec} does not compile:\n${last_error}")
  endif()
endforeach()
foreach(spec "\"{:q}\"" "\"{:.2}\"" "\"{:08}\"" "\"{:+}\"" "\"{:{5}}\"")
  compile(${spec} rc)
  if(rc EQUAL 0)
    message(FATAL_ERROR "bad spec ${spec} compiles")
  endif()
endforeach()
message(STATUS "bad specs refused at compile time")
