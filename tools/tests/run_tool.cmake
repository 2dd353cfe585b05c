# Runs the built tool as a user would and checks what it printed and how it
# exited. Variables: TOOL, ARGS (words joined by "|") or SH (a shell command
# line, run by sh with the tool's folder first in PATH), INPUT (a file for
# standard input), EXPECT_OUT (a file holding the exact standard output) or
# OUT_REGEX, ERR_REGEX (standard error must match; must be empty when not
# given), STATUS (the exit status).
# NEEDS: a file the test cannot run without (a zone file). Missing, it fails
# in CI and is skipped elsewhere, saying why.
if(DEFINED NEEDS AND NOT EXISTS "${NEEDS}")
  if("$ENV{CI}" STREQUAL "true")
    message(FATAL_ERROR "${NEEDS} is missing (CI installs it)")
  endif()
  message("QXFMT_TEST_SKIPPED: ${NEEDS} is missing")
  return()
endif()
if(DEFINED SH)
  get_filename_component(tool_dir ${TOOL} DIRECTORY)
  set(ENV{PATH} "${tool_dir}:$ENV{PATH}")
  set(args sh -c "${SH}")
  set(command sh -c "${SH}")
else()
  string(REPLACE "|" ";" args "${ARGS}")
  set(command ${TOOL} ${args})
endif()
execute_process(COMMAND ${command}
  INPUT_FILE ${INPUT}
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err
  RESULT_VARIABLE status)

set(failed "")
if(NOT status STREQUAL STATUS)
  string(APPEND failed "exit status ${status}, expected ${STATUS}\n")
endif()
if(DEFINED EXPECT_OUT)
  file(READ ${EXPECT_OUT} expected)
  if(NOT out STREQUAL expected)
    string(APPEND failed "standard output differs\n--- expected\n${expected}--- got\n${out}---\n")
  endif()
endif()
if(DEFINED OUT_REGEX AND NOT out MATCHES "${OUT_REGEX}")
  string(APPEND failed "standard output does not match '${OUT_REGEX}'\n--- got\n${out}---\n")
endif()
if(DEFINED ERR_REGEX)
  if(NOT err MATCHES "${ERR_REGEX}")
    string(APPEND failed "standard error does not match '${ERR_REGEX}'\n--- got\n${err}---\n")
  endif()
elseif(NOT err STREQUAL "")
  string(APPEND failed "unexpected standard error:\n${err}")
endif()
if(failed)
  message(FATAL_ERROR "qxfmt ${args}\n${failed}")
endif()
