# Installs the built library into a fresh prefix, then builds and runs two
# small outside programs against it (one a {fmt} user of the text face when
# WITH_FMT is on), once through find_package(qxfmt) and once through
# pkg-config; and the C interface's test program (C_TEST_SOURCE, built by
# the C compiler CC) through both.
set(prefix ${WORK_DIR}/prefix)
file(REMOVE_RECURSE ${WORK_DIR})

function(run)
  execute_process(COMMAND ${ARGV} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "failed: ${ARGV}\n${out}\n${err}")
  endif()
  set(last_output "${out}" PARENT_SCOPE)
endfunction()

run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})

run(${CMAKE_COMMAND} -S ${CONSUMER_DIR} -B ${WORK_DIR}/cmake-build -G Ninja
    -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_CXX_COMPILER=${CXX} -DWITH_FMT=${WITH_FMT})
run(${CMAKE_COMMAND} --build ${WORK_DIR}/cmake-build)
run(${WORK_DIR}/cmake-build/consumer)
if(NOT last_output MATCHES "1,234,567.89 places=2")
  message(FATAL_ERROR "unexpected output from the CMake consumer: ${last_output}")
endif()

set(ENV{PKG_CONFIG_PATH} ${prefix}/lib/pkgconfig:${prefix}/${CMAKE_INSTALL_LIBDIR}/pkgconfig)
run(pkg-config --cflags --libs qxfmt)
string(STRIP "${last_output}" flags)
separate_arguments(flags UNIX_COMMAND "${flags}")
run(${CXX} -std=c++17 ${CONSUMER_DIR}/main.cpp ${flags} -o ${WORK_DIR}/pc-consumer)
set(ENV{LD_LIBRARY_PATH} ${prefix}/lib)
file(GLOB libdirs ${prefix}/lib*)
string(REPLACE ";" ":" libpath "${libdirs}")
set(ENV{LD_LIBRARY_PATH} ${libpath})
run(${WORK_DIR}/pc-consumer)
if(NOT last_output MATCHES "1,234,567.89 places=2")
  message(FATAL_ERROR "unexpected output from the pkg-config consumer: ${last_output}")
endif()

if(WITH_FMT)
  set(fmt_expected "id   0xBEEF|1.50 KB|2.5 Gbps|1,234,567|[2001:db8::1]:443|01:02:03.004|\
2020-06-01T12:04:05Z|1970-01-01T00:00:00+00:00 wide=2\n")
  run(${WORK_DIR}/cmake-build/fmt_consumer)
  if(NOT last_output STREQUAL fmt_expected)
    message(FATAL_ERROR "unexpected output from the CMake {fmt} consumer: ${last_output}")
  endif()
  run(pkg-config --cflags --libs qxfmt fmt)
  string(STRIP "${last_output}" flags)
  separate_arguments(flags UNIX_COMMAND "${flags}")
  run(${CXX} -std=c++20 ${CONSUMER_DIR}/fmt_main.cpp ${flags} -o ${WORK_DIR}/pc-fmt-consumer)
  run(${WORK_DIR}/pc-fmt-consumer)
  if(NOT last_output STREQUAL fmt_expected)
    message(FATAL_ERROR "unexpected output from the pkg-config {fmt} consumer: ${last_output}")
  endif()
endif()
# The C interface from a C-only project, then from the command line.
run(${CMAKE_COMMAND} -S ${C_CONSUMER_DIR} -B ${WORK_DIR}/c-cmake-build -G Ninja
    -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_C_COMPILER=${CC} -DC_TEST_SOURCE=${C_TEST_SOURCE})
run(${CMAKE_COMMAND} --build ${WORK_DIR}/c-cmake-build)
run(${WORK_DIR}/c-cmake-build/c_consumer)
if(NOT last_output MATCHES "c interface: [0-9]+ checks passed")
  message(FATAL_ERROR "unexpected output from the CMake C consumer: ${last_output}")
endif()
run(pkg-config --cflags --libs qxfmt)
string(STRIP "${last_output}" flags)
separate_arguments(flags UNIX_COMMAND "${flags}")
run(${CC} -std=c11 -Wall -Wextra -Werror -pedantic ${C_TEST_SOURCE} ${flags} -lm
    -o ${WORK_DIR}/pc-c-consumer)
run(${WORK_DIR}/pc-c-consumer)
if(NOT last_output MATCHES "c interface: [0-9]+ checks passed")
  message(FATAL_ERROR "unexpected output from the pkg-config C consumer: ${last_output}")
endif()
message(STATUS "installed copy works through find_package and pkg-config")
