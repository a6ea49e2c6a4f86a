#!/usr/bin/env bash
# Runs the program under a seeded monkey script (tools/monkey.py) and reports
# what a long or sanitized run must show: the commands played, the resident
# memory once past the start-up and at the end, the exit code and any
# sanitizer report. Not part of the test suite: meant for a sanitizer build
# and for as long as one can spare.
#
#   [MONKEY_SIZE=WxH] tools/monkey_run.sh BUILD_DIR SEED COMMANDS [DEADLINE_SECONDS]
#
# MONKEY_SIZE (default 1920x1080) is the host window's client size: the
# program runs with NVR_HOST_SIZE set to it (the script's positions stay on
# the 1920x1080 screen: the program scales them into the window).
# MONKEY_CHECK_MEMORY=0 leaves out the memory figure's check, for a run too
# short for it (the first visit of a page fills its caches).
#
# BUILD_DIR holds the built nvrsim (a -DNVR_TSAN=ON or -DNVR_SANITIZE=ON
# build, or a plain one). The program runs in a scratch tree with a copy of
# guiRes, so that what the monkey changes stays there. Exit status 0 when
# the program ended by the script's quit with code 0, memory at the end
# within 10 % of the start (not asked of a ThreadSanitizer build), every
# wait of the script met, and no sanitizer report.
set -uo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:?build dir}" && pwd)"
seed="${2:?seed}"
commands="${3:?commands}"
deadline="${4:-7200}"
size="${MONKEY_SIZE:-1920x1080}"

scratch="$(mktemp -d /tmp/nvr_monkey_XXXXXX)"
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/run" "$scratch/marks"
cp -r "$here/guiRes" "$scratch/guiRes"
python3 "$here/tools/monkey.py" --seed "$seed" --commands "$commands" --marks "$scratch/marks" --size "$size" > "$scratch/monkey.script" || exit 1
played=$(grep -vc '^#' "$scratch/monkey.script")

rss() { awk '/^VmRSS:/ {print $2}' "/proc/$1/status" 2>/dev/null; }

# AddressSanitizer parks freed memory in a quarantine of 256 MB by
# default, which alone would grow the resident size by far more than 10 %
# over a long run: a small one keeps the figures about the program's own
# memory (ASAN_OPTIONS given to this script still win).
start=$(date +%s)
(
  cd "$scratch/run" &&
  SDL_VIDEODRIVER=offscreen NVR_INPUT_SCRIPT="$scratch/monkey.script" NVR_HOST_SIZE="$size" \
  ASAN_OPTIONS="detect_leaks=1:quarantine_size_mb=16:${ASAN_OPTIONS:-}" UBSAN_OPTIONS="print_stacktrace=1:${UBSAN_OPTIONS:-}" \
  TSAN_OPTIONS="halt_on_error=0:${TSAN_OPTIONS:-}" \
  exec "$build/nvrsim" > "$scratch/out.txt" 2> "$scratch/err.txt"
) &
pid=$!
rss_start="" rss_end="" peak=0
while kill -0 "$pid" 2>/dev/null; do
  now=$(rss "$pid")
  [ -n "$now" ] && [ "$now" -gt "$peak" ] && peak=$now
  if [ -z "$rss_start" ] && [ -e "$scratch/marks/start.png" ]; then rss_start=$(rss "$pid"); fi
  if [ -z "$rss_end" ] && [ -e "$scratch/marks/end.png" ]; then rss_end=$(rss "$pid"); fi
  if [ $(( $(date +%s) - start )) -gt "$deadline" ]; then
    echo "monkey: still running after ${deadline} s, killed"
    kill -KILL "$pid"
  fi
  sleep 1
done
wait "$pid"
code=$?
elapsed=$(( $(date +%s) - start ))

reports=$(grep -cE "WARNING: ThreadSanitizer|ERROR: AddressSanitizer|ERROR: LeakSanitizer|runtime error:" "$scratch/err.txt")
script_errors=$(grep -c "line skipped\|Input script:" "$scratch/err.txt")
echo "monkey: seed $seed at $size, $commands random commands ($played script lines), ${elapsed} s, exit code $code"
echo "monkey: resident memory after start-up ${rss_start:-?} kB, at the end ${rss_end:-?} kB, peak ${peak} kB"
echo "monkey: sanitizer reports $reports, script complaints $script_errors"
if [ "$reports" -gt 0 ] || [ "$script_errors" -gt 0 ]; then
  cp "$scratch/err.txt" "/tmp/nvr_monkey_seed${seed}_${size}_err.txt"
  echo "monkey: standard error kept in /tmp/nvr_monkey_seed${seed}_${size}_err.txt"
  grep -E -A12 "WARNING: ThreadSanitizer|ERROR: (Address|Leak)Sanitizer|runtime error:" "$scratch/err.txt" | head -80
fi
ok=1
[ "$code" -eq 0 ] || ok=0
[ "$reports" -eq 0 ] || ok=0
# A wait not met (the start-up's sheets) leaves the pages undriven.
[ "$script_errors" -eq 0 ] || ok=0
if [ "${MONKEY_CHECK_MEMORY:-1}" = 0 ]; then
  [ -n "$rss_end" ] || { echo "monkey: the end mark was not reached"; ok=0; }
elif grep -q '^NVR_TSAN:BOOL=ON' "$build/CMakeCache.txt" 2>/dev/null; then
  # ThreadSanitizer keeps a history of accesses that grows with the run:
  # its resident size says nothing of the program's own memory.
  [ -n "$rss_end" ] || { echo "monkey: the end mark was not reached"; ok=0; }
elif [ -n "$rss_start" ] && [ -n "$rss_end" ]; then
  # Within 10 % of the start.
  [ $(( rss_end * 10 )) -le $(( rss_start * 11 )) ] || { echo "monkey: memory grew more than 10 %"; ok=0; }
else
  echo "monkey: the start or end mark was not reached"; ok=0
fi
[ "$ok" -eq 1 ] && echo "monkey: clean" && exit 0
exit 1
