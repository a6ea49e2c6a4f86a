# cmake -DSOURCE_DIR=... -DTABLES=BUILD/control_tables_test.cmake -DWORK=DIR
#   -P tools/ctest_not_built_test.cmake
# A build whose test binaries are not built (tools/run.sh builds the program
# alone): its suites and the control tables' check, which compares what the
# suites' walks made, are each listed as NOT_BUILT, and nothing else of
# them. Played in a scratch test list with one test binary missing.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(WRITE "${WORK}/CTestTestfile.cmake"
"set(NVR_SUITES_BINARY [==[${WORK}/test_walk]==])
set(NVR_SUITES_AREA walk)
set(NVR_SUITES_LIST [==[${WORK}/test_walk_suites.cmake]==])
set(NVR_SUITES_WORKDIR [==[${WORK}]==])
set(NVR_SUITES_ENV \"\")
set(NVR_SUITES_TIMEOUT 60)
set(NVR_SUITES_OPTIONAL 0)
set(NVR_SUITES_WHOLE \"\")
include([==[${SOURCE_DIR}/tools/ctest_suites.cmake]==])
include([==[${TABLES}]==])
")
execute_process(COMMAND ${CMAKE_CTEST_COMMAND} -N WORKING_DIRECTORY "${WORK}" OUTPUT_VARIABLE listed RESULT_VARIABLE failed)
file(REMOVE_RECURSE "${WORK}")
if(failed)
  message(FATAL_ERROR "ctest -N failed: ${listed}")
endif()
foreach(name walk.NOT_BUILT control_tables.NOT_BUILT)
  if(NOT listed MATCHES "Test +#[0-9]+: ${name}\n")
    message(FATAL_ERROR "not listed: ${name}\n${listed}")
  endif()
endforeach()
if(listed MATCHES "Test +#[0-9]+: control_tables\n")
  message(FATAL_ERROR "the control tables' check is listed to run without the walks:\n${listed}")
endif()
message(STATUS "the suites and the control tables' check are each listed as NOT_BUILT")
