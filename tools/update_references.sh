#!/usr/bin/env bash
# Rewrites the reference of every gallery picture (tests/reference/NAME.txt)
# from what the gallery tests draw now, and removes the references of
# pictures no test draws any more. For a change of look made on purpose:
# run it, look at the changed pictures in BUILD/gallery/ (git status names
# them), and commit the references with the change, saying why each
# picture changed.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
stamp=$(mktemp)
trap 'rm -f "$stamp"' EXIT
sleep 1  # file times have a second's grain on some file systems
NVR_UPDATE_REFERENCES=1 bash tools/gallery.sh "$build"
# Every reference a test drew was written after the stamp.
find tests/reference -name '*.txt' ! -newer "$stamp" -print -delete | sed 's/^/no longer drawn, removed: /'
git status --short -- tests/reference
