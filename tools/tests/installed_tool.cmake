# Installs the build into a fresh prefix and runs the installed bin/qxfmt,
# which must find the installed library by itself (its run path).
file(REMOVE_RECURSE ${WORK_DIR})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${WORK_DIR}
  RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "install failed: ${err}")
endif()
unset(ENV{LD_LIBRARY_PATH})
execute_process(COMMAND ${WORK_DIR}/bin/qxfmt bytes 1536
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out STREQUAL "1.50 KB\n")
  message(FATAL_ERROR "installed qxfmt: status ${rc}, output '${out}', errors '${err}'")
endif()
