#!/usr/bin/env bash
# Rewrites the reference of every tested picture (tests/reference/NAME.txt)
# from what the tests draw now, and removes the references of pictures no
# test draws any more. For a change of look made on purpose: run it, look
# at the changed pictures in BUILD/gallery/ (git status names them), and
# commit the references with the change, saying why each picture changed.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
stamp=$(mktemp)
trap 'rm -f "$stamp"' EXIT
sleep 1  # file times have a second's grain on some file systems
export NVR_UPDATE_REFERENCES=1
# The gallery's pictures, written where they can be looked at...
bash tools/gallery.sh "$build"
# ...and any other test that compares a picture with its reference.
# (Not the sanitized twins: they draw the same pictures, and binaries of an
# older build left in BUILD/asan would write their older pictures.)
(cd "$build" && SDL_VIDEODRIVER=offscreen ctest -j4 -E '^gallery_index$|^layers$|^asan[.]' >/dev/null) || {
  echo "some tests fail: the references are written, none removed" >&2
  exit 1
}
# Every reference a test drew was written after the stamp.
find tests/reference -name '*.txt' ! -newer "$stamp" -print -delete | sed 's/^/no longer drawn, removed: /'
git status --short -- tests/reference
