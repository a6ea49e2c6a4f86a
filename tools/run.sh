#!/usr/bin/env bash
# Sets up the machine, builds the program and runs it from build/, the
# working directory its resource paths ("../guiRes/...") expect. NVR_JOBS
# sets how many compilers run at once (default: one per core).
set -euo pipefail
cd "$(dirname "$0")/.."
./setup.sh
cmake -S . -B build -G Ninja
cmake --build build -j"${NVR_JOBS:-$(nproc)}" --target nvrsim
cd build && exec ./nvrsim "$@"
