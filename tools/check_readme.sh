#!/usr/bin/env bash
# Runs the commands of README.md and DEVELOPING.md exactly as written, so
# that they cannot go stale: every block fenced as ```sh, README's first,
# each file's in its order, each in a bash of its own with -e from the
# repository's root. A block fails when it
# exits non-zero or when the program it ran reports on standard error that
# an input script's wait was not met or one of its lines was bad. Also
# checks that the README's test command is the one CI runs (.ci/run), and
# that every test the two files name is one of the build.
set -euo pipefail
cd "$(dirname "$0")/.."

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The test command: the README shows it alone in a block, .ci/run runs it.
grep -qx '    bash tools/run_tests.sh' README.md || { echo "README: no test command 'bash tools/run_tests.sh'" >&2; exit 1; }
grep -qx 'exec bash tools/run_tests.sh' .ci/run || { echo ".ci/run does not run the README's test command" >&2; exit 1; }

# The benchmark table (DEVELOPING.md) names every benchmark the build makes.
for source in bench/*_bench.cpp bench/*/*_bench.cpp; do
  name=$(basename "$source" .cpp)
  grep -q "^| \`$name\`" DEVELOPING.md || { echo "DEVELOPING.md: the benchmark table does not name $name ($source)" >&2; exit 1; }
done

# The blocks are numbered across both files, README's first.
n=0
for doc in README.md DEVELOPING.md; do
  n=$(awk -v dir="$work" -v n="$n" -v doc="$doc" '
    /^```sh[[:space:]]*$/ { n++; file = sprintf("%s/block%02d.sh", dir, n); print "# " doc > file; inside = 1; next }
    /^```/ && inside { inside = 0; close(file); next }
    inside { print > file }
    END { print n }
  ' "$doc")
done
blocks=("$work"/block*.sh)
[ -e "${blocks[0]}" ] || { echo "README: no \`\`\`sh block" >&2; exit 1; }

for block in "${blocks[@]}"; do
  echo "== README block $(basename "$block" .sh):"
  sed 's/^/   | /' "$block" | head -n 40
  status=0
  bash -e "$block" 2>"$block.err" || status=$?
  cat "$block.err" >&2
  if [ "$status" -ne 0 ]; then
    echo "README block $(basename "$block" .sh) failed with exit code $status" >&2
    exit 1
  fi
  if grep -q '^Input script' "$block.err"; then
    echo "README block $(basename "$block" .sh): its input script did not play as written" >&2
    exit 1
  fi
done
echo "README.md and DEVELOPING.md commands: ${#blocks[@]} blocks ran as written"

# The table of what the simulated device answers: its texts are the
# program's, and each row names a test of the full build that plays it. CI's
# test step runs every test, these among them: here each row's test is
# looked up in its binary, and run again only with NVR_README_RUN_ROWS=1
# (a check of the table alone).
build=${NVR_README_BUILD:-build}
rows=$(python3 tools/readme_answers.py . --list)
while read -r binary filter; do
  [ -x "$build/$binary" ] || { echo "README table: $build/$binary is not built (run the full build first)" >&2; exit 1; }
  listed=$("$build/$binary" --gtest_list_tests --gtest_filter="$filter")
  grep -q '^  ' <<<"$listed" || { echo "README table: $binary has no test $filter" >&2; exit 1; }
done <<<"$rows"
echo "== README table: $(wc -l <<<"$rows") tests, each in its binary"
# The tests the two files name elsewhere, and the filters their commands
# give a test binary: each matches a test of its binary as GoogleTest runs
# it (a filter that matches nothing runs nothing and passes).
named=$(python3 tools/readme_answers.py . --mentions)
while read -r binary filter; do
  [ -n "$binary" ] || continue
  [ -x "$build/$binary" ] || { echo "README.md, DEVELOPING.md: $build/$binary is not built (run the full build first)" >&2; exit 1; }
  listed=$("$build/$binary" --gtest_list_tests --gtest_filter="$filter")
  grep -q '^  ' <<<"$listed" || { echo "README.md, DEVELOPING.md: $binary has no test $filter (--gtest_filter=$filter runs none)" >&2; exit 1; }
done <<<"$named"
echo "== README.md and DEVELOPING.md: $(wc -l <<<"$named") tests and filters named, each matching a test of its binary"
[ "${NVR_README_RUN_ROWS:-0}" = 1 ] || exit 0
# One row's test; a .ok file says it passed.
run_row() {
  if SDL_VIDEODRIVER=offscreen "$build/$1" --gtest_filter="$2" >"$work/$2.log" 2>&1; then
    touch "$work/$2.ok"
  fi
}
while read -r binary filter; do
  while [ "$(jobs -rp | wc -l)" -ge "$(nproc)" ]; do wait -n || true; done
  run_row "$binary" "$filter" &
done <<<"$rows"
wait
failed=0
while read -r binary filter; do
  if [ ! -e "$work/$filter.ok" ]; then
    cat "$work/$filter.log" >&2
    echo "README table: $binary --gtest_filter=$filter failed" >&2
    failed=1
  fi
done <<<"$rows"
[ "$failed" -eq 0 ] || exit 1
echo "README table: every row's test passed"
