#!/usr/bin/env bash
# Writes a picture of every control class and every sheet built so far to
# BUILD/gallery/ (BUILD defaults to build/). Gallery tests are the tests whose
# names contain "Gallery"; they write their PNGs only when NVR_GALLERY_DIR is set.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
out="$PWD/$build/gallery"
mkdir -p "$out"
cmake --build "$build"
export SDL_VIDEODRIVER=offscreen NVR_GALLERY_DIR="$out"
cd "$build"
for t in ./test_*; do
  [ -x "$t" ] || continue
  "$t" --gtest_filter='*Gallery*' --gtest_brief=1
done
echo "gallery: $out"
