# bench/report's writer targets on a recorded run, in both code units:
# write against floor_u8 where a case has it (Net.Near holds although its
# UTF-16 floor is far slower), else against floor (Number.Far misses at
# 2.00x); write_u16 against floor (Net.Both misses at 1.40x); a case with a
# write and no floor is named; a member above write + the null member
# (Number.Far, 13 > 10 + 2) misses, one at it or below holds, against
# write_u16 where the case has it (Net.Both: 15 <= 14 + 2, not 9 + 2).
file(WRITE ${WORK_DIR}/fake_writer_bench "#!/bin/sh\ncat '${RECORDED}'\n")
file(CHMOD ${WORK_DIR}/fake_writer_bench PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
execute_process(COMMAND ${PYTHON} ${REPORT} --binary=${WORK_DIR}/fake_writer_bench
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "bench/report exits ${rc}:\n${out}\n${err}")
endif()
foreach(expected
    "qxfmt::write within 1.3x its floor in UTF-8 (write vs floor_u8, else floor; 3 cases): no: Number.Far (2.00x)\n"
    "qxfmt::write within 1.3x its floor in UTF-16 (write_u16 vs floor; 1 cases): no: Net.Both (1.40x)\n"
    "  cases with a write and no floor yet: Size.Bare\n"
    "Every member within qxfmt::write (write_u16, else write) + the null member (2.0 ns): no: Number.Far (13.0 vs 10.0 + 2.0 ns)\n")
  string(FIND "${out}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "bench/report does not show \"${expected}\":\n${out}")
  endif()
endforeach()
message(STATUS "the writer targets name their misses")
