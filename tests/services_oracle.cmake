# Runs the services oracle with FILE bound over /etc/services in a mount
# namespace of its own, so that getservbyport_r reads FILE. Needs root (or
# user namespaces); under CI=true a missing unshare fails, elsewhere the
# test is skipped with the reason.
#   cmake -DORACLE=... -DFILE=... -P services_oracle.cmake
find_program(UNSHARE unshare)
if(NOT UNSHARE)
  set(reason "unshare (util-linux) is not installed")
else()
  execute_process(COMMAND ${UNSHARE} -m true RESULT_VARIABLE can_unshare
                  OUTPUT_QUIET ERROR_QUIET)
  if(NOT can_unshare EQUAL 0)
    set(reason "no mount namespace can be made here (not root)")
  endif()
endif()
if(reason)
  if("$ENV{CI}" STREQUAL "true")
    message(FATAL_ERROR "${reason}: CI runs the services oracle")
  endif()
  message("skipped: ${reason}")
  return()
endif()
execute_process(
  COMMAND ${UNSHARE} -m sh -c "mount --bind \"$1\" /etc/services && exec \"$2\" \"$1\"" sh
          ${FILE} ${ORACLE}
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "qxfmt::services differs from getservbyport_r on ${FILE}")
endif()
