#!/usr/bin/env bash
# Writes a picture of every control class and every sheet built so far, at
# both screens, to BUILD/gallery/ (BUILD defaults to build/), with
# index.html beside them: the pictures grouped by page and sheet, the two
# screens side by side. Gallery tests are the tests whose names contain
# "Gallery"; each compares its pictures with their references
# (tests/reference/) and writes them when NVR_GALLERY_DIR is set. With
# NVR_UPDATE_REFERENCES=1 they write the references instead
# (tools/update_references.sh). NVR_JOBS sets how many compilers the build
# runs at once (default: one per core).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
out="$PWD/$build/gallery"
rm -rf "$out"
mkdir -p "$out"
cmake --build "$build" -j"${NVR_JOBS:-$(nproc)}"
export SDL_VIDEODRIVER=offscreen NVR_GALLERY_DIR="$out"
failed=()
for t in "$build"/test_*; do
  # test_* also names the build's test_batches/ directory and the suites'
  # include files: run the test programs alone.
  [ -f "$t" ] && [ -x "$t" ] || continue
  "$t" --gtest_filter='*Gallery*' --gtest_brief=1 || failed+=("$(basename "$t")")
done
python3 tools/gallery_index.py "$out"
python3 tools/gallery_index.py --check "$out"
echo "gallery: $out/index.html"
if [ ${#failed[@]} -gt 0 ]; then
  echo "gallery tests failed in: ${failed[*]}" >&2
  exit 1
fi
