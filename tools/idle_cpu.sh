#!/usr/bin/env bash
# The whole program beside a bare SDL program (tools/bare_sdl_peer.cpp)
# that shows one picture, waits on events and gets the same pointer moves:
# the time from start to the first settled picture, the CPU while nothing
# changes on screen and while the pointer moves, and the peak memory. Both
# run offscreen. The CPU time is the sum of every thread's run time
# (/proc/PID/task/*/schedstat); the start is timed by a probe preloaded into
# both (tools/present_probe.cpp) that notes every present: the first settled
# picture is the last present before the screen first stays unchanged for
# half a second.
#
#   tools/idle_cpu.sh [BUILD_DIR]      (default build/; REPS=3 by default)
#
# Prints each run, the medians and ours ÷ peer.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
reps=${REPS:-3}
start_ms=4000   # start-up settles
idle_ms=5000    # nothing happens
move_ms=5000    # the pointer moves every 30 ms
export SDL_VIDEODRIVER=offscreen
settle_ms=500   # no present for this long: the picture has settled
cmake --build "$build" --target nvrsim bare_sdl_peer present_probe >/dev/null
probe=$(cd "$build" && pwd)/libpresent_probe.so

script=$(mktemp)
presents=$(mktemp)
trap 'rm -f "$script" "$presents"' EXIT
{
    echo "wait $((start_ms + idle_ms))"
    for ((i = 0; i < move_ms / 30; i++)); do echo "move $((100 + (i * 7) % 1700)) $((300 + (i * 7) % 1700 / 4))"; done
    echo "wait 500"
    echo "quit"
} >"$script"

cpu_ns() {  # total run time of every live thread of $1, in ns
    local sum=0 t
    for t in /proc/"$1"/task/*/schedstat; do
        read -r ns _ <"$t" 2>/dev/null || continue
        sum=$((sum + ns))
    done
    echo "$sum"
}

# ms from t0 (ns) to the last present before the first pause of settle_ms,
# from the probe's log; 0 when nothing was presented.
first_picture() {
    sort -n "$presents" | awk -v t0="$1" -v gap="$settle_ms" '
        { t[NR] = $1 }
        END {
            for (i = 1; i <= NR; i++)
                if (i == NR || t[i + 1] - t[i] >= gap * 1e6) { printf "%d", (t[i] - t0) / 1e6; exit }
            print 0
        }'
}

# Runs one program, samples at the phase marks, prints
# "first_picture_ms idle moving hwm_kB".
measure() {
    local pid a b c d hwm t0
    : >"$presents"
    t0=$(date +%s%N)
    NVR_PRESENT_LOG="$presents" LD_PRELOAD="$probe" "$@" >/dev/null 2>&1 &
    pid=$!
    sleep "$(secs "$start_ms")"
    a=$(cpu_ns "$pid")
    sleep "$(secs "$idle_ms")"
    b=$(cpu_ns "$pid")
    sleep 0.5
    c=$(cpu_ns "$pid")
    sleep "$(secs $((move_ms - 1000)))"
    d=$(cpu_ns "$pid")
    hwm=$(awk '/VmHWM/ {print $2}' /proc/"$pid"/status)
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    echo "$(first_picture "$t0") $(((b - a) / idle_ms / 1000)) $(((d - c) / (move_ms - 1000) / 1000)) $hwm"
}

secs() { awk -v ms="$1" 'BEGIN {printf "%.3f", ms / 1000}'; }
median() { sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }

ours=() peer=()
for ((r = 0; r < reps; r++)); do
    ours+=("$(cd "$build" && NVR_INPUT_SCRIPT="$script" measure ./nvrsim)")
    peer+=("$(measure "$build"/bare_sdl_peer --move-after $((start_ms + idle_ms)) --move-for "$move_ms")")
done

row() { printf '%-10s %16s %14s %14s %12s\n' "$@"; }
row run "first picture ms" "idle ms/s" "moving ms/s" "VmHWM kB"
for ((r = 0; r < reps; r++)); do
    read -r f i m h <<<"${ours[r]}"; row "ours $r" "$f" "$i" "$m" "$h"
    read -r f i m h <<<"${peer[r]}"; row "peer $r" "$f" "$i" "$m" "$h"
done
col() { local k=$1; shift; for x in "$@"; do echo "$x" | cut -d' ' -f"$k"; done | median; }
of=$(col 1 "${ours[@]}") oi=$(col 2 "${ours[@]}") om=$(col 3 "${ours[@]}") oh=$(col 4 "${ours[@]}")
pf=$(col 1 "${peer[@]}") pi=$(col 2 "${peer[@]}") pm=$(col 3 "${peer[@]}") ph=$(col 4 "${peer[@]}")
row "median us" "$of" "$oi" "$om" "$oh"
row "median pe" "$pf" "$pi" "$pm" "$ph"
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", (b > 0) ? a / b : 0}'; }
echo "ours/peer: first picture $(ratio "$of" "$pf"), idle $(ratio "$oi" "$pi"), moving $(ratio "$om" "$pm")," \
    "peak memory $(ratio "$oh" "$ph")"
