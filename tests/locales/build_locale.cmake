# Compiles the test locale SOURCE into OUT_DIR/NAME with localedef. A
# machine without localedef or the charmaps (package locales) gets no
# locale: the test that needs it says so, and fails under CI=true.
file(MAKE_DIRECTORY ${OUT_DIR})
find_program(LOCALEDEF localedef)
if(LOCALEDEF)
  execute_process(COMMAND ${LOCALEDEF} -i ${SOURCE} -f UTF-8 ${OUT_DIR}/${NAME}
                  RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE errors)
  if(NOT result EQUAL 0)
    message(STATUS "localedef ${NAME}: ${result} ${errors}")
  endif()
endif()
file(TOUCH ${STAMP})
