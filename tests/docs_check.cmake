# The docs test: every ```cpp block of README.md and docs/ and every
# "call | text" row of docs/ compiled as written and checked against the
# text the document shows (tests/docs_check.py writes the sources; the
# rules are at the top of docs/README.md). It needs a Python 3 to write
# them: elsewhere the test is left out with the reason, in CI it must run.
find_package(Python3 COMPONENTS Interpreter)
file(GLOB QXFMT_DOCS CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/docs/*.md)
list(PREPEND QXFMT_DOCS ${PROJECT_SOURCE_DIR}/README.md)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${QXFMT_DOCS} ${CMAKE_CURRENT_SOURCE_DIR}/docs_check.py)
if(NOT Python3_FOUND)
  if("$ENV{CI}" STREQUAL "true")
    message(FATAL_ERROR "CI needs Python 3 for the docs test")
  endif()
  add_test(NAME docs COMMAND ${CMAKE_COMMAND} -E echo "skipped: no Python 3 for the docs test")
  set_tests_properties(docs PROPERTIES SKIP_REGULAR_EXPRESSION "skipped:")
  return()
endif()
set(QXFMT_DOCS_OPTIONS "")
if(NOT (fmt_FOUND AND spdlog_FOUND))
  set(QXFMT_DOCS_OPTIONS --without-fmt)
endif()
execute_process(
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/docs_check.py ${QXFMT_DOCS_OPTIONS}
          ${CMAKE_CURRENT_BINARY_DIR}/docs ${QXFMT_DOCS}
  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
  RESULT_VARIABLE QXFMT_DOCS_RESULT OUTPUT_VARIABLE QXFMT_DOCS_SOURCES
  ERROR_VARIABLE QXFMT_DOCS_ERROR OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT QXFMT_DOCS_RESULT EQUAL 0)
  # A row or block the checker cannot read fails the test, not the build.
  string(STRIP "${QXFMT_DOCS_ERROR}" QXFMT_DOCS_ERROR)
  message(WARNING "docs test: ${QXFMT_DOCS_ERROR}")
  add_test(NAME docs COMMAND ${CMAKE_COMMAND} -E echo "docs test: ${QXFMT_DOCS_ERROR}")
  set_tests_properties(docs PROPERTIES FAIL_REGULAR_EXPRESSION "docs test:")
  return()
endif()
string(REPLACE "\n" ";" QXFMT_DOCS_SOURCES "${QXFMT_DOCS_SOURCES}")
add_executable(qxfmt_docs_tests docs_check.cpp ${QXFMT_DOCS_SOURCES})
target_include_directories(qxfmt_docs_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(qxfmt_docs_tests PRIVATE qxfmt_test_seams GTest::gtest)
if(fmt_FOUND AND spdlog_FOUND)
  target_link_libraries(qxfmt_docs_tests PRIVATE fmt::fmt spdlog::spdlog)
  target_compile_definitions(qxfmt_docs_tests PRIVATE QXFMT_DOCS_WITH_FMT=1)
endif()
# Examples show results they do not keep.
target_compile_options(qxfmt_docs_tests PRIVATE -Wall -Wextra -Wno-unused-value -Wno-unused-result
                                                -Wno-unused-variable)
add_test(NAME docs COMMAND qxfmt_docs_tests)
