#!/usr/bin/env bash
# CPU of the whole program while nothing changes on screen, and while the
# pointer moves, beside a bare SDL program (tools/bare_sdl_peer.cpp) that
# waits on events and gets the same pointer moves. Both run offscreen; the
# CPU time is the sum of every thread's run time (/proc/PID/task/*/schedstat).
#
#   tools/idle_cpu.sh [BUILD_DIR]      (default build/; REPS=3 by default)
#
# Prints ms of CPU per second of each phase, the medians and ours ÷ peer,
# and the peak resident memory (VmHWM) of each program.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
reps=${REPS:-3}
start_ms=4000   # start-up settles
idle_ms=5000    # nothing happens
move_ms=5000    # the pointer moves every 30 ms
export SDL_VIDEODRIVER=offscreen
cmake --build "$build" --target nvrsim bare_sdl_peer >/dev/null

script=$(mktemp)
trap 'rm -f "$script"' EXIT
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

# Runs one program, samples at the phase marks, prints "idle moving hwm_kB".
measure() {
    local pid a b c d hwm
    "$@" >/dev/null 2>&1 &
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
    echo "$(((b - a) / idle_ms / 1000)) $(((d - c) / (move_ms - 1000) / 1000)) $hwm"
}

secs() { awk -v ms="$1" 'BEGIN {printf "%.3f", ms / 1000}'; }
median() { sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }

ours=() peer=()
for ((r = 0; r < reps; r++)); do
    ours+=("$(cd "$build" && NVR_INPUT_SCRIPT="$script" measure ./nvrsim)")
    peer+=("$(measure "$build"/bare_sdl_peer --move-after $((start_ms + idle_ms)) --move-for "$move_ms")")
done

printf '%-10s %14s %14s %12s\n' run "idle ms/s" "moving ms/s" "VmHWM kB"
for ((r = 0; r < reps; r++)); do
    read -r i m h <<<"${ours[r]}"; printf '%-10s %14s %14s %12s\n' "ours $r" "$i" "$m" "$h"
    read -r i m h <<<"${peer[r]}"; printf '%-10s %14s %14s %12s\n' "peer $r" "$i" "$m" "$h"
done
col() { local k=$1; shift; for x in "$@"; do echo "$x" | cut -d' ' -f"$k"; done | median; }
oi=$(col 1 "${ours[@]}") om=$(col 2 "${ours[@]}") oh=$(col 3 "${ours[@]}")
pi=$(col 1 "${peer[@]}") pm=$(col 2 "${peer[@]}") ph=$(col 3 "${peer[@]}")
printf '%-10s %14s %14s %12s\n' "median us" "$oi" "$om" "$oh" "median pe" "$pi" "$pm" "$ph"
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", (b > 0) ? a / b : 0}'; }
echo "ours/peer: idle $(ratio "$oi" "$pi"), moving $(ratio "$om" "$pm"), peak memory $(ratio "$oh" "$ph")"
