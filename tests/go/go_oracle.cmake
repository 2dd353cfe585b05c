# Go as a test oracle: programs and test overlays under tests/go/ that the
# C++ tests run at test time (go run, go test -overlay) to compare with Go's
# own answers. Go's build cache and module path live in the build tree.
#   qxfmt_go_oracle(<target>)
# gives <target> QXFMT_GO_EXECUTABLE (empty when Go is missing: the tests
# skip, or fail under CI=true), QXFMT_GO_SOURCES and QXFMT_GO_WORK.
find_program(QXFMT_GO_EXECUTABLE go)
if(NOT QXFMT_GO_EXECUTABLE)
  if("$ENV{CI}" STREQUAL "true")
    message(FATAL_ERROR "CI needs Go (golang-go) for the Go oracle tests")
  endif()
  message(STATUS "skipping the Go oracle tests: Go (golang-go) is not installed")
  set(QXFMT_GO_EXECUTABLE "")
endif()

function(qxfmt_go_oracle target)
  set(work ${CMAKE_CURRENT_BINARY_DIR}/go-work)
  file(MAKE_DIRECTORY ${work})
  target_compile_definitions(${target} PRIVATE
    "QXFMT_GO_EXECUTABLE=\"${QXFMT_GO_EXECUTABLE}\""
    "QXFMT_GO_SOURCES=\"${CMAKE_CURRENT_FUNCTION_LIST_DIR}\""
    "QXFMT_GO_WORK=\"${work}\"")
endfunction()
