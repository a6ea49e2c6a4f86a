#!/usr/bin/env bash
# Sets up the machine, builds and runs every test: once in a normal build and
# once with AddressSanitizer and UndefinedBehaviorSanitizer. Each build runs
# each test binary whole, every suite in one process: the normal build in
# the binary's order, the sanitized one shuffled; the program's run tests
# run under the sanitizers; four times as many tests at once as the machine
# has cores, each with the time limit the build sets. The
# application's sources are checked for a handle, pointer or LRESULT cut to
# 32 bits. Each step says how long it took, in
# wall-clock and CPU seconds with the load average, and the last line counts
# the tests of both builds. NVR_JOBS sets how many compilers run at once
# (default: one per core), NVR_TEST_JOBS how many suites (default: four
# times NVR_JOBS).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${NVR_JOBS:-$(nproc)}
# Many suites wait on the program's and the toolkit's timers far more than
# they compute: a suite that runs the program (tests/app_program, a third
# of the suites' time) uses a sixth of a core, a quarter under the
# sanitizers, and CTest starts those first. Four suites a core keep the
# cores busy while they wait.
test_jobs=${NVR_TEST_JOBS:-$((jobs * 4))}
export SDL_VIDEODRIVER=offscreen
# The compiler cache's settings are every build's, not this script's alone
# (tools/ccache_launcher.sh).

logs=$(mktemp -d)
# A step that fails ends the run: the monkeys and the steps started in the
# background end with it.
monkey_pids=()
declare -A behind=()
trap 'for pid in "${monkey_pids[@]}" "${behind[@]}"; do kill "$pid" 2>/dev/null || true; done; rm -rf "$logs"' EXIT
summary=()

# Sets cpu_now to the CPU seconds (user + system) of the finished child
# processes so far; `times` must run in this shell, not in a subshell.
child_cpu() {
  times >"$logs/times"
  cpu_now=$(tail -n 1 "$logs/times" | awk '{
    n = 0
    for (i = 1; i <= 2; i++) { split($i, p, "m"); sub("s", "", p[2]); n += p[1] * 60 + p[2] }
    printf "%.0f", n }')
}

# step NAME COMMAND...: runs a step and says what it cost.
step() {
  local name=$1 start=$SECONDS cpu line
  shift
  child_cpu
  cpu=$cpu_now
  "$@"
  child_cpu
  line=$(printf '%-12s %6d s wall %6d s CPU   load %s' "$name" $((SECONDS - start)) \
    $((cpu_now - cpu)) "$(cut -d' ' -f1-3 /proc/loadavg)")
  echo "== $line"
  summary+=("$line")
}

# start_behind NAME COMMAND...: starts a step in the background, its output kept
# for the step NAME (`ahead NAME`), which waits for it, shows what it said
# and fails when it failed. A step that mostly waits (on timers, on one
# core) runs there while a step that keeps both cores busy goes on.
start_behind() {
  local name=$1
  shift
  "$@" >"$logs/behind-$name" 2>&1 &
  behind[$name]=$!
}
ahead() {
  local ok=0
  wait "${behind[$1]}" || ok=$?
  unset "behind[$1]"
  cat "$logs/behind-$1"
  return $ok
}

# ctest_in DIR LOG CTEST_ARGS... [-- ENV...]: the build's tests that the
# arguments pick (-R) and leave (-E); their counts are kept for the last line.
ctest_in() {
  local dir=$1 log=$2 pick=()
  shift 2
  while [ $# -gt 0 ] && [ "$1" != "--" ]; do
    pick+=("$1")
    shift
  done
  [ $# -gt 0 ] && shift
  (cd "$dir" && env "$@" ctest --output-on-failure -j"${step_jobs:-$test_jobs}" "${pick[@]}") | tee "$logs/$log.ctest"
}

step setup ./setup.sh

# build/ also holds the sanitized copy of the libraries and the program
# (build/asan/) and every test binary linked again against it, from the
# same test objects: the tests' own code is compiled once for both runs.
# Line tables (-g1) rather than full debugging information: what a failing
# test's stack needs, at some tenth less compile time.
# -DNVR_WHOLE_TESTS=ON: each test binary is also the test whole.AREA, every
# suite in one process, as the program lives in one: a suite that leaves
# state behind fails the suites after it there (the sanitized binaries are
# not run whole: it would double the sanitizers' step).
step build bash -c "cmake -S . -B build -G Ninja -DNVR_WERROR=ON -DNVR_ASAN_TESTS=ON -DNVR_WHOLE_TESTS=ON '-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG' '-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG' && cmake --build build -j$jobs"
# A handle, pointer or LRESULT cut to 32 bits in app/ (tools/check_narrowing.py,
# clang-query over build/'s compile commands): beside the tests, which wait
# on timers for much of their time; the step `narrowing` shows what it said.
start_behind narrowing python3 tools/check_narrowing.py build -j"$jobs"
# The normal build's binaries run whole, each in its own order, the control
# sweeps among them (with the tools' checks); their suites, labelled
# in_whole, run again in "asan test", whole and shuffled under the
# sanitizers. The program's run tests (app_program) and the hand walks of
# the whole program (walk) run there only: they check what the program does
# through its event path, which the sanitized program does as the normal
# one (and the walk, played at a person's pace, would need the machine to
# itself here, beside the galleries' drawing).
step test ctest_in build build -E '^(asan[.]|control_tables$|app_program[.]|whole[.]walk$)' -LE in_whole
step narrowing ahead narrowing
# The printed control tables against what the walks made: a check of the
# files the test step wrote, beside the sanitizers' build.
start_behind "control tables" ctest_in build build-tables -R '^control_tables$'

# Each image reader's fuzz target over its seeds, a bounded number of
# inputs: built into build-fuzz/ with clang and played mostly on one core,
# it runs beside the sanitizers' build, which keeps both cores busy; the
# step `fuzz` waits for it and shows what it said.
fuzz=0
if command -v clang++ >/dev/null; then
  fuzz=1
  start_behind fuzz bash tools/run_fuzz.sh
fi

# Every suite again under AddressSanitizer and UndefinedBehaviorSanitizer.
step "asan build" cmake --build build -j"$jobs" --target asan_tests
step "control tables" ahead "control tables"
if [ "$fuzz" -eq 1 ]; then
  step fuzz ahead fuzz
fi
step "asan test" ctest_in build build-asan -R '^asan[.]' -LE in_whole

# The README's commands, exactly as written. They wait on the program's
# timers far more than they compute (a third of a core): they play while
# the ThreadSanitizer build compiles, once nothing else builds in build/
# (their tools/run.sh builds the program there); the step `readme` waits
# for them and shows what they said.
start_behind readme bash tools/check_readme.sh

# The whole program under a short seeded monkey in each window size (the
# 1920x1080 screen full size and scaled into 720x576): every page
# visited, no sanitizer report (the README's longer run is the thorough one).
# The two monkeys mostly wait on the program's timers (a quarter of a core
# each): they play side by side, while the ThreadSanitizer build compiles;
# the step `monkey` waits for them and shows what each said.
monkeys() {
  MONKEY_CHECK_MEMORY=0 bash tools/monkey_run.sh build/asan 1 600 600 >"$logs/monkey1" 2>&1 &
  local first=$!
  MONKEY_SIZE=720x576 MONKEY_CHECK_MEMORY=0 bash tools/monkey_run.sh build/asan 2 600 600 >"$logs/monkey2" 2>&1 &
  monkey_pids=("$first" $!)
}
monkeys_done() {
  local ok=0 pid
  for pid in "${monkey_pids[@]}"; do
    wait "$pid" || ok=1
  done
  monkey_pids=()
  cat "$logs/monkey1" "$logs/monkey2"
  return $ok
}
monkeys

# The window system's threading suites under ThreadSanitizer: the test
# files that hold them, and those suites alone (each repeats its racing
# pair of actions until they meet).
tsan_files='window/(desktop_zorder|message_queue|window_paint|input_routing)_test[.]cpp|dialogs/(caret|menu_popup)_test[.]cpp'
tsan_suites='^(window\.(DesktopZOrderTest|MessageQueueTest|WindowPaintTest|InputRoutingTest)|dialogs\.(CaretTest|MenuPopupTest))$'
step "tsan build" bash -c "cmake -S . -B build-tsan -G Ninja -DNVR_WERROR=ON -DNVR_TSAN=ON -DNVR_BENCH=OFF '-DNVR_TEST_FILES=$tsan_files' &&
  cmake --build build-tsan -j$jobs --target test_window test_dialogs"
step readme ahead readme
step "monkey" monkeys_done
step "tsan test" ctest_in build-tsan build-tsan -R "$tsan_suites" -- TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1

echo
echo "Steps on $jobs cores:"
printf '  %s\n' "${summary[@]}"
passed=0 failed=0
for f in "$logs"/*.ctest; do
  read -r bad all < <(sed -n 's/.*tests passed, \([0-9]*\) tests failed out of \([0-9]*\).*/\1 \2/p' "$f")
  failed=$((failed + bad)) passed=$((passed + all - bad))
done
echo "Tests: $passed passed, $failed failed"
