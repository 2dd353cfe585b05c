# bench/report on a recorded run with repetitions in which a peer's text
# check failed: the failed peer keeps its row (there are no aggregates of a
# failed run), the summary and standard error name it, and the exit status
# is 1.
file(WRITE ${WORK_DIR}/fake_bench "#!/bin/sh\ncat '${RECORDED}'\n")
file(CHMOD ${WORK_DIR}/fake_bench PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
execute_process(COMMAND ${PYTHON} ${REPORT} --binary=${WORK_DIR}/fake_bench
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 1)
  message(FATAL_ERROR "bench/report exits ${rc} after a failed peer:\n${out}\n${err}")
endif()
foreach(expected "fmt_chrono ERR" "FAILED Text.UtcTime/fmt_chrono: peer text differs")
  string(FIND "${out}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "bench/report does not show \"${expected}\":\n${out}")
  endif()
endforeach()
string(FIND "${err}" "FAILED Text.UtcTime/fmt_chrono" at)
if(at EQUAL -1)
  message(FATAL_ERROR "bench/report says nothing on standard error:\n${err}")
endif()
message(STATUS "a failed peer fails the report")
