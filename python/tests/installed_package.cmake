# Installs the build into a fresh prefix and imports the package from there
# with neither QXFMT_LIBRARY nor LD_LIBRARY_PATH: it must load the library
# of that prefix, found beside itself.
set(prefix ${WORK_DIR}/prefix)
file(REMOVE_RECURSE ${WORK_DIR})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
  RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed")
endif()
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env --unset=QXFMT_LIBRARY --unset=LD_LIBRARY_PATH
          PYTHONPATH=${prefix}/${PACKAGE_DIR}
          ${PYTHON} -c "import os, qxfmt; print(os.path.realpath(qxfmt.library_path)); print(qxfmt.bytes(1234567890))"
  WORKING_DIRECTORY ${WORK_DIR}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "importing the installed package failed:\n${out}\n${err}")
endif()
file(REAL_PATH ${prefix} real_prefix)
if(NOT out MATCHES "^${real_prefix}/[^\n]*libqxfmt\\.so[^\n]*\n1\\.15 GB\n$")
  message(FATAL_ERROR "the installed package did not load the installed library:\n${out}")
endif()
