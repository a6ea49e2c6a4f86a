#!/usr/bin/env bash
# Sets up the machine, builds and runs every test: once in a normal build and
# once with AddressSanitizer and UndefinedBehaviorSanitizer. CTest runs each
# test suite as one process; the build sets each suite's time limit.
set -euo pipefail
cd "$(dirname "$0")/.."
./setup.sh
jobs=$(nproc)
export SDL_VIDEODRIVER=offscreen
export CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-5G}
# Paths relative to the checkout, so that a fresh clone elsewhere reuses the cache.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true

cmake -S . -B build -G Ninja -DNVR_WERROR=ON
cmake --build build -j"$jobs"
(cd build && ctest --output-on-failure -j"$jobs")

# Each image reader's fuzz target over its seeds, a bounded number of inputs.
if command -v clang++ >/dev/null; then
  bash tools/run_fuzz.sh
fi

cmake -S . -B build-asan -G Ninja -DNVR_WERROR=ON -DNVR_SANITIZE=ON -DNVR_BENCH=OFF
cmake --build build-asan -j"$jobs"
(cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --output-on-failure -j"$jobs")
