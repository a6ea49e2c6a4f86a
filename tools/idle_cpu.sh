#!/usr/bin/env bash
# The whole program as a user meets it, beside a bare SDL program
# (tools/bare_sdl_peer.cpp) that shows one picture, answers each click with
# a new full-screen picture and otherwise waits on events. Both run
# offscreen and get the same input at the same pace; a probe preloaded into
# both (tools/present_probe.cpp) notes every present, press and release
# with the wall clock and the process's CPU time. Measured:
#   - start: from launch to the first settled picture (the last present
#     before the screen first stays unchanged for half a second);
#   - each click (the set-up wizard's steps and its leaving, the page
#     buttons and the dearest sheet of each page: the record files' plates,
#     the heat map, the camera picture and encoding pages, the storage
#     devices, the user list, the network tabs, the maintenance log and its
#     search (the simulated log is empty: the box that says so); the
#     playback search window's open and close, the power menu's open and
#     Esc): from the release (a key, a tree's row or a tab: from the press,
#     on which it acts) to the last present of the burst that follows
#     (presents less than 100 ms apart, or further apart while the program
#     stays busy between them, as when the set-up wizard's leave builds
#     every page after the wizard is gone), and the CPU from the press to
#     that present;
#   - idle: CPU and wake-ups (context switches of every thread) a second
#     while nothing changes on screen; CPU while the pointer moves;
#   - peak memory (VmHWM).
#
#   tools/idle_cpu.sh [BUILD_DIR]   (default build/; REPS=3 runs of each,
#                                    ROUNDS=2 rounds of the clicks a run;
#                                    NO_BUILD=1 takes BUILD_DIR's programs
#                                    as they are, e.g. a copy kept from
#                                    before a change; SHOTS=DIR keeps a
#                                    picture after each click, to check
#                                    where the clicks land; NVR_JOBS
#                                    compilers build the programs,
#                                    default one per core)
#
# Prints the medians of every figure over all runs and rounds, and ours ÷
# the peer's. The machine's load shows in every figure: compare tables made
# back to back.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD
build=${1:-build}
reps=${REPS:-3}
rounds=${ROUNDS:-2}
gap_ms=1500     # from one click to the next: each settles well within it
idle_ms=5000    # nothing happens
move_ms=5000    # the pointer moves every 30 ms
settle_ms=500   # no present for this long: the start-up picture has settled
burst_ms=100    # presents closer than this belong to one click's burst
export SDL_VIDEODRIVER=offscreen
[ -n "${NO_BUILD:-}" ] || cmake --build "$build" -j"${NVR_JOBS:-$(nproc)}" --target nvrsim bare_sdl_peer present_probe >/dev/null
build=$(cd "$build" && pwd)
probe=$build/libpresent_probe.so

work=$(mktemp -d)
trap '[ -n "${KEEP:-}" ] && cp -r "$work" "$KEEP"; rm -rf "$work"' EXIT
# The program runs as the tests run it: its working directory beside a
# link to the resource tree, so that what it writes stays out of the checkout.
ln -s "$repo/guiRes" "$work/guiRes"
mkdir "$work/run"
log=$work/log

# ---- what is clicked: label and script lines ------------------------------
page_x() { echo $((480 + $1 * 120 + 60)); }  # the top bar's page buttons
# A third word "down" marks what acts as it goes down (a key, a tree's row,
# a tab): its time runs from the press; a button acts as it comes up.
labels=() actions=() acts=()
add() { labels+=("$1"); actions+=("$2"); acts+=("${3:-up}"); }
# The set-up wizard, once a run: it shows only at start-up. Its Next button
# (the middle of the three at the pages' foot: the page from y 200, the row
# at 780 in it, 40 high), then its close button, Yes to the question, and
# Esc from the full-screen live view to the top bar.
for step in network disks cameras password; do add "wizard: $step" "click 960 1000"; done
add "wizard close" "click 1876 44
wait 60000 until window Question"
# Return at the question goes to its focused button, which acts as the key
# comes up, as a button does.
add "wizard leave Return" "key Return
wait 60000 until window TAG-All Window
wait 30000 until pixel 1500 540 3A3B43"
add "live view Esc" "key Escape
wait 30000 until pixel 960 2 2C2D36" down
for ((r = 0; r < rounds; r++)); do
    add "page: playback" "click $(page_x 1) 45"
    add "page: files" "click $(page_x 2) 45"
    add "files: plates" "click 132 266" down
    add "page: smart analysis" "click $(page_x 3) 45"
    add "smart: heat map" "click 156 187" down
    add "page: cameras" "click $(page_x 4) 45"
    add "cameras: picture" "click 140 187" down
    add "cameras: encoding" "click 140 297" down
    add "page: storage" "click $(page_x 5) 45"
    add "storage: devices" "click 80 187" down
    add "page: system" "click $(page_x 6) 45"
    add "system: users" "click 250 187" down
    add "system: network" "click 250 242" down
    add "network: UPnP tab" "click 753 134" down
    add "page: maintenance" "click $(page_x 7) 45"
    add "maintenance: log" "click 80 572" down
    add "log search: none found box" "click 1700 1036"
    add "log box Esc" "key Escape" down
    add "page: live view" "click $(page_x 0) 45"
    add "page: playback" "click $(page_x 1) 45"
    add "search window open" "click 160 1036"
    add "search window close" "click 175 1036"
    add "page: live view" "click $(page_x 0) 45"
    add "power menu open" "click 1864 45"
    add "power menu Esc" "key Escape" down
done
n_actions=${#labels[@]}

# Past the activation sheet (its fields, its button, the box that says it
# failed) to the live view, and Esc for the top bar; a pause first so that
# the start-up picture settles.
type_into() { echo "click $1 $2"; for ((i = 0; i < ${#3}; i++)); do echo "key ${3:i:1}"; done; echo "key Escape"; }
script=$work/script
{
    echo "wait 60000 until window Activate the Device"
    echo "wait 1500"
    type_into 960 342 abc12345
    type_into 960 402 abc12345
    echo "click 860 624"
    echo "wait 60000 until window Information"
    echo "wait 300"
    echo "key Return"
    echo "wait 60000 until window Start-up Wizard"
    echo "wait $gap_ms"
    i=0
    for a in "${actions[@]}"; do
        echo "$a"; echo "wait $gap_ms"
        [ -z "${SHOTS:-}" ] || echo "shot $SHOTS/$((i++)).png"
    done
    echo "wait $((idle_ms + 1000))"
    for ((i = 0; i < move_ms / 30; i++)); do echo "move $((100 + (i * 7) % 1700)) $((300 + (i * 7) % 1700 / 4))"; done
    echo "wait 500"
    echo "quit"
} >"$script"
releases=$(grep -c '^\(click\|key\) ' "$script")

# ---- sampling -------------------------------------------------------------
cpu_ns() {  # total run time of every live thread of $1, in ns
    local sum=0 t ns
    for t in /proc/"$1"/task/*/schedstat; do
        read -r ns _ <"$t" 2>/dev/null || continue
        sum=$((sum + ns))
    done
    echo "$sum"
}
switches() {  # context switches of every live thread of $1: its wake-ups
    cat /proc/"$1"/task/*/status 2>/dev/null | awk '/_ctxt_switches/ {n += $2} END {print n + 0}'
}
secs() { awk -v ms="$1" 'BEGIN {printf "%.3f", ms / 1000}'; }

# Waits until the probe has seen n releases (or the process ended).
wait_releases() {
    local pid=$1 n=$2
    while kill -0 "$pid" 2>/dev/null; do
        [ "$(grep -c '^U' "$log" 2>/dev/null || true)" -ge "$n" ] && return 0
        sleep 0.05
    done
    return 1
}

# Runs one program (cwd $1, the rest its command) through its clicks, its
# idle time and its moves. Prints "start_ms idle_ms_per_s wakeups_per_s
# moving_ms_per_s hwm_kB" and appends "label settled_ms cpu_ms" lines to
# the file $clicks_out.
measure() {
    local dir=$1; shift
    local pid a b c d wa wb hwm t0
    : >"$log"
    t0=$(date +%s%N)
    (cd "$dir" && NVR_PRESENT_LOG="$log" LD_PRELOAD="$probe" exec "$@" >/dev/null 2>&1) &
    pid=$!
    if ! wait_releases "$pid" "$releases"; then
        echo "the program ended before its clicks were done" >&2
        exit 1
    fi
    sleep "$(secs "$gap_ms")"
    a=$(cpu_ns "$pid") wa=$(switches "$pid")
    sleep "$(secs "$idle_ms")"
    b=$(cpu_ns "$pid") wb=$(switches "$pid")
    sleep 2
    c=$(cpu_ns "$pid")
    sleep "$(secs $((move_ms - 2500)))"
    d=$(cpu_ns "$pid")
    hwm=$(awk '/VmHWM/ {print $2}' /proc/"$pid"/status)
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    cp "$log" "$clicks_out.$t0.log"  # kept with KEEP=DIR
    sort -k2,2n "$log" | awk -v t0="$t0" -v settle="$settle_ms" -v burst="$burst_ms" -v gap="$gap_ms" \
        -v n="$n_actions" -v labels="$(printf '%s\n' "${labels[@]}")" -v acts="$(printf '%s\n' "${acts[@]}")" -v out="$clicks_out" '
        { k[NR] = $1; t[NR] = $2; c[NR] = $3 }
        END {
            # start: the last present before the first pause of settle ms
            start = 0; last = 0
            for (i = 1; i <= NR; i++) {
                if (k[i] != "P") continue
                if (last && t[i] - t[last] >= settle * 1e6) break
                last = i
            }
            if (last) start = (t[last] - t0) / 1e6
            # the clicks: the last n releases
            split(labels, name, "\n"); split(acts, act, "\n")
            m = 0
            for (i = 1; i <= NR; i++) if (k[i] == "U") u[++m] = i
            for (j = 1; j <= n && m - n + j >= 1; j++) {
                ui = u[m - n + j]
                di = ui; while (di > 1 && k[di] != "D") di--
                from = act[j] == "down" ? di : ui
                end = 0; prev = t[from]; cprev = c[from]
                for (i = from + 1; i <= NR && k[i] != "D"; i++) {
                    if (k[i] != "P") continue
                    # A long pause ends the burst unless the program was
                    # busy through it (building what it shows next).
                    if (t[i] - prev >= (end ? burst : gap) * 1e6 && (!end || c[i] - cprev < (t[i] - prev) / 2))
                        break
                    end = i; prev = t[i]; cprev = c[i]
                }
                settled = end ? (t[end] - t[from]) / 1e6 : 0
                cpu = end ? (c[end] - c[di]) / 1e6 : 0
                printf "%s\t%.1f\t%.1f\n", name[j], settled, cpu >> out
                # Nothing shown after it: the click landed on nothing.
                if (!end) printf "%s\n", name[j] >> (out ".missed")
            }
            if (m < n) printf "only %d of the %d clicks released\n", m, n >> (out ".missed")
            printf "%d", start
        }'
    echo " $(((b - a) / idle_ms / 1000)).$(((b - a) / idle_ms / 100 % 10)) $(((wb - wa) * 1000 / idle_ms))" \
         "$(((d - c) / (move_ms - 2500) / 1000)) $hwm"
}

median() { sort -g | awk '{v[NR] = $1} END {print (NR ? v[int((NR + 1) / 2)] : 0)}'; }

ours=() peer=()
ours_clicks=$work/ours_clicks peer_clicks=$work/peer_clicks
: >"$ours_clicks"; : >"$peer_clicks"
for ((r = 0; r < reps; r++)); do
    clicks_out=$ours_clicks
    ours+=("$(NVR_INPUT_SCRIPT="$script" measure "$work/run" "$build/nvrsim")")
    clicks_out=$peer_clicks
    peer+=("$(n_actions=$n_actions releases=$n_actions measure "$work/run" "$build/bare_sdl_peer" \
        --click-after 2000 --clicks "$n_actions" --click-every "$gap_ms" --idle $((gap_ms + idle_ms + 1000)) \
        --move-for "$move_ms")")
done

# A click timed that showed nothing landed on nothing (a button moved, a
# page not there yet): its row would read 0 and say nothing of the program.
for side in ours peer; do
    missed=$work/${side}_clicks.missed
    if [ -s "$missed" ]; then
        echo "idle_cpu.sh: $side: these clicks changed nothing on the screen (each run's; SHOTS=DIR shows where they land):" >&2
        sort "$missed" | uniq -c >&2
        exit 1
    fi
done

row() { printf '%-28s %12s %12s %12s %12s %12s\n' "$@"; }
echo "start-up, idle and memory (median of $reps runs):"
row run "start ms" "idle ms/s" "wakeups/s" "moving ms/s" "VmHWM kB"
for ((r = 0; r < reps; r++)); do
    read -r f i w m h <<<"${ours[r]}"; row "ours $r" "$f" "$i" "$w" "$m" "$h"
    read -r f i w m h <<<"${peer[r]}"; row "peer $r" "$f" "$i" "$w" "$m" "$h"
done
col() { local k=$1; shift; for x in "$@"; do echo "$x" | cut -d' ' -f"$k"; done | median; }
for k in 1 2 3 4 5; do o[k]=$(col $k "${ours[@]}"); p[k]=$(col $k "${peer[@]}"); done
row "median ours" "${o[1]}" "${o[2]}" "${o[3]}" "${o[4]}" "${o[5]}"
row "median peer" "${p[1]}" "${p[2]}" "${p[3]}" "${p[4]}" "${p[5]}"
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", (b > 0) ? a / b : 0}'; }
echo "ours/peer: start $(ratio "${o[1]}" "${p[1]}"), idle CPU $(ratio "${o[2]}" "${p[2]}")," \
    "wake-ups $(ratio "${o[3]}" "${p[3]}"), moving $(ratio "${o[4]}" "${p[4]}"), peak memory $(ratio "${o[5]}" "${p[5]}")"
echo
pset=$(cut -f2 "$peer_clicks" | median) pcpu=$(cut -f3 "$peer_clicks" | median)
echo "clicks (median of $((reps * rounds)) each; one 60 Hz frame is 16.7 ms):"
printf '%-28s %12s %12s %12s\n' action "settled ms" "CPU ms" "÷ peer"
declare -A seen
for l in "${labels[@]}"; do
    [ -n "${seen[$l]:-}" ] && continue
    seen[$l]=1
    s=$(awk -F'\t' -v l="$l" '$1 == l {print $2}' "$ours_clicks" | median)
    c=$(awk -F'\t' -v l="$l" '$1 == l {print $3}' "$ours_clicks" | median)
    printf '%-28s %12s %12s %12s\n' "$l" "$s" "$c" "$(ratio "$s" "$pset")"
done
printf '%-28s %12s %12s\n' "bare SDL program" "$pset" "$pcpu"
