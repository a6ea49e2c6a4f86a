#!/usr/bin/env bash
# Builds the image readers', the icon loader's and the input method tables'
# fuzz targets with clang and runs each over its seed corpus
# (tests/fuzz/corpus/<reader>) for a bounded number of inputs.
# FUZZ_RUNS (default 10000) and FUZZ_SECONDS (default 60) bound each run;
# NVR_JOBS sets how many compilers the build runs at once (default: one per
# core).
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${FUZZ_RUNS:-10000}
seconds=${FUZZ_SECONDS:-60}
targets=(bmp_file_fuzz gif_file_fuzz jpeg_file_fuzz png_file_fuzz icon_file_fuzz ime_table_fuzz)

CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DNVR_FUZZ=ON -DNVR_BENCH=OFF -DNVR_WERROR=ON >/dev/null
cmake --build build-fuzz -j"${NVR_JOBS:-$(nproc)}" --target "${targets[@]}"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for t in "${targets[@]}"; do
  reader=${t%_fuzz}
  reader=${reader%_file}
  reader=${reader%_table}
  mkdir -p "$work/$reader"
  cp tests/fuzz/corpus/"$reader"/* "$work/$reader"/
  echo "== $t: $runs inputs"
  # New inputs go to the scratch copy; the committed seeds stay as they are.
  # No picture within the readers' largest size (MYBMP_MAX_PIXELS: 64 MB at
  # 4 bytes a pixel) needs one allocation of more than 128 MB: an input
  # that asks for one has found a way past the bound.
  if ! ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "build-fuzz/$t" -runs="$runs" -max_total_time="$seconds" -rss_limit_mb=3072 \
    -malloc_limit_mb=128 -timeout=20 -artifact_prefix="build-fuzz/$reader-" -print_final_stats=0 \
    "$work/$reader" >"$work/$t.log" 2>&1; then
    tail -n 60 "$work/$t.log"
    echo "$t found a failing input, kept as build-fuzz/$reader-*" >&2
    exit 1
  fi
  tail -n 1 "$work/$t.log"
done
