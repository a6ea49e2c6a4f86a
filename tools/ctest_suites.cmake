# Included by CTest when it reads the build's test list (see the test section
# of CMakeLists.txt): registers one CTest test per GoogleTest suite of a test
# binary, named AREA.SUITE, which runs that suite in one process. The suite
# list is read from the binary (--gtest_list_tests) and kept beside it until
# the binary changes.
#
# Set by the including file: NVR_SUITES_BINARY, NVR_SUITES_AREA,
# NVR_SUITES_LIST (the kept list), NVR_SUITES_WORKDIR, NVR_SUITES_ENV,
# NVR_SUITES_TIMEOUT, NVR_SUITES_OPTIONAL; NVR_SUITES_WHOLE and
# NVR_SUITES_WHOLE_TIMEOUT: when set, one more test of that name runs the
# binary whole, every suite in one process (as GoogleTest runs it alone),
# so that what a suite leaves behind meets the suites after it.

if(NOT EXISTS "${NVR_SUITES_BINARY}")
  # An optional binary (a sanitized twin) not built has no tests.
  if(NVR_SUITES_OPTIONAL)
    return()
  endif()
  # Not built: one test that fails and says so.
  add_test("${NVR_SUITES_AREA}.NOT_BUILT" "${NVR_SUITES_BINARY}")
  # A test over what the suites leave (the control tables) is not run either.
  list(APPEND NVR_SUITES_NOT_BUILT "${NVR_SUITES_BINARY}")
  return()
endif()

# The kept list also holds the suites' settings: when the build changes
# them (environment, time limit, folder), the list is written again.
set(settings "# ${NVR_SUITES_WORKDIR} ${NVR_SUITES_TIMEOUT} ${NVR_SUITES_ENV}")
set(kept_settings "")
if(EXISTS "${NVR_SUITES_LIST}")
  string(LENGTH "${settings}" settings_length)
  file(READ "${NVR_SUITES_LIST}" kept_settings LIMIT ${settings_length})
  string(STRIP "${kept_settings}" kept_settings)
endif()
if(NOT kept_settings STREQUAL settings OR "${NVR_SUITES_BINARY}" IS_NEWER_THAN "${NVR_SUITES_LIST}")
  set(ENV{SDL_VIDEODRIVER} offscreen)
  execute_process(
    COMMAND "${NVR_SUITES_BINARY}" --gtest_list_tests
    WORKING_DIRECTORY "${NVR_SUITES_WORKDIR}"
    OUTPUT_VARIABLE listing
    ERROR_VARIABLE errors
    RESULT_VARIABLE result
    TIMEOUT 60)
  if(NOT result EQUAL 0)
    add_test("${NVR_SUITES_AREA}.NOT_LISTED" "${NVR_SUITES_BINARY}" --gtest_list_tests)
    message(WARNING "${NVR_SUITES_BINARY} --gtest_list_tests failed (${result}): ${errors}")
    return()
  endif()
  # Suite lines start in the first column and end with a dot (a typed
  # suite's comment may follow); test lines are indented.
  string(REPLACE ";" "," listing "${listing}")
  string(REPLACE "\n" ";" lines "${listing}")
  set(script "${settings}\n")
  foreach(line IN LISTS lines)
    if(line MATCHES "^([A-Za-z0-9_/]+)\\.( |$)")
      set(suite "${CMAKE_MATCH_1}")
      if(suite MATCHES "(^|/)DISABLED_")
        continue()
      endif()
      # The control sweeps (suites named ...Sweep) play every control of
      # every view: in the normal build only, each suite a test of its own.
      if(suite MATCHES "Sweep$" AND NVR_SUITES_AREA MATCHES "^asan[.]")
        continue()
      endif()
      set(name "${NVR_SUITES_AREA}.${suite}")
      string(APPEND script
        "add_test([==[${name}]==] [==[${NVR_SUITES_BINARY}]==] [==[--gtest_filter=${suite}.*]==])\n"
        "set_tests_properties([==[${name}]==] PROPERTIES WORKING_DIRECTORY [==[${NVR_SUITES_WORKDIR}]==]"
        " ENVIRONMENT [==[${NVR_SUITES_ENV}]==] TIMEOUT ${NVR_SUITES_TIMEOUT})\n")
    endif()
  endforeach()
  file(WRITE "${NVR_SUITES_LIST}" "${script}")
endif()
include("${NVR_SUITES_LIST}")
# The program's run tests wait on the program far more than they compute
# (a sixth of a core each): started first, they wait beside the tests that
# compute rather than after them, where a core would stand idle.
if(NVR_SUITES_AREA STREQUAL "app_program")
  file(STRINGS "${NVR_SUITES_LIST}" added REGEX "^add_test")
  foreach(line IN LISTS added)
    if(line MATCHES "^add_test\\(\\[==\\[([^]]+)\\]==\\]")
      set_tests_properties("${CMAKE_MATCH_1}" PROPERTIES COST 2000)
    endif()
  endforeach()
endif()
# A binary that also runs whole: its suites carry the label in_whole, so
# that a run may take the whole binary for them (CI does, in both builds:
# the normal binary whole in its order, the control sweeps among it, which
# meet there what the other suites leave and leave what the suites after
# them meet; the sanitized one whole in a shuffled order).
if(NVR_SUITES_WHOLE)
  file(STRINGS "${NVR_SUITES_LIST}" added REGEX "^add_test")
  foreach(line IN LISTS added)
    if(line MATCHES "^add_test\\(\\[==\\[([^]]+)\\]==\\]")
      set_tests_properties("${CMAKE_MATCH_1}" PROPERTIES LABELS in_whole)
    endif()
  endforeach()
endif()
# The suites of the normal build, for a test that runs after them all (the
# printed control tables compared with what the sheet walks made).
if(NOT NVR_SUITES_AREA MATCHES "^asan[.]")
  file(STRINGS "${NVR_SUITES_LIST}" added REGEX "^add_test")
  foreach(line IN LISTS added)
    if(line MATCHES "^add_test\\(\\[==\\[([^]]+)\\]==\\]")
      list(APPEND NVR_NORMAL_SUITES "${CMAKE_MATCH_1}")
    endif()
  endforeach()
endif()
if(NVR_SUITES_WHOLE)
  if(NVR_SUITES_AREA MATCHES "^asan[.]")
    # Under the sanitizers: every suite but the control sweeps (which play
    # every control at the GUI's pace, their checks the same in both
    # builds), in an order of its own (GoogleTest's shuffle of this seed,
    # the same at every run): a suite that needs what an earlier one left,
    # or leaves what a later one meets, fails in one of the two orders.
    # One process a binary, not one a suite: starting the sanitized GUI
    # again for each suite cost more than the suites' own tests.
    add_test("${NVR_SUITES_WHOLE}" "${NVR_SUITES_BINARY}" "--gtest_filter=-*Sweep.*" "--gtest_shuffle"
      "--gtest_random_seed=707")
  else()
    add_test("${NVR_SUITES_WHOLE}" "${NVR_SUITES_BINARY}")
  endif()
  # Started before the suites (a higher cost runs first): the longest of
  # them runs beside the suites rather than after them.
  set_tests_properties("${NVR_SUITES_WHOLE}" PROPERTIES WORKING_DIRECTORY "${NVR_SUITES_WORKDIR}"
    ENVIRONMENT "${NVR_SUITES_ENV}" TIMEOUT ${NVR_SUITES_WHOLE_TIMEOUT} COST 1000)
  # The sanitized walk waits at a person's pace far more than it computes
  # (a tenth of a core), and in one process it was the sanitizers' step's
  # longest test by far: it runs as two processes side by side, each half
  # of its tests (GoogleTest's shards) in the same shuffled order, each a
  # whole binary's run of what it holds.
  if(NVR_SUITES_AREA STREQUAL "asan.walk")
    set(walk_shards 2)
    set_tests_properties("${NVR_SUITES_WHOLE}" PROPERTIES
      ENVIRONMENT "${NVR_SUITES_ENV};GTEST_TOTAL_SHARDS=${walk_shards};GTEST_SHARD_INDEX=0")
    math(EXPR last_shard "${walk_shards} - 1")
    foreach(shard RANGE 1 ${last_shard})
      add_test("${NVR_SUITES_WHOLE}.${shard}" "${NVR_SUITES_BINARY}" "--gtest_filter=-*Sweep.*" "--gtest_shuffle"
        "--gtest_random_seed=707")
      set_tests_properties("${NVR_SUITES_WHOLE}.${shard}" PROPERTIES WORKING_DIRECTORY "${NVR_SUITES_WORKDIR}"
        ENVIRONMENT "${NVR_SUITES_ENV};GTEST_TOTAL_SHARDS=${walk_shards};GTEST_SHARD_INDEX=${shard}"
        TIMEOUT ${NVR_SUITES_WHOLE_TIMEOUT} COST 3000)
    endforeach()
  endif()
  # The hand walks play keys and clicks at a person's pace through the host
  # window: on a 2-core machine running a dozen suites beside them, a
  # release could reach the toolkit after its 300 ms key repeat had fired,
  # a tap taken as a held key. The walk run whole has the machine to itself.
  if(NVR_SUITES_AREA STREQUAL "walk")
    set_tests_properties("${NVR_SUITES_WHOLE}" PROPERTIES RUN_SERIAL TRUE)
  endif()
  # The sanitized walk, the longest whole (it waits at a person's pace far
  # more than it computes), starts before everything else.
  if(NVR_SUITES_AREA STREQUAL "asan.walk")
    set_tests_properties("${NVR_SUITES_WHOLE}" PROPERTIES COST 3000)
  endif()
  if(NOT NVR_SUITES_AREA MATCHES "^asan[.]")
    list(APPEND NVR_NORMAL_SUITES "${NVR_SUITES_WHOLE}")
  endif()
endif()
