#!/usr/bin/env bash
# Runs the README's commands exactly as written, so that they cannot go
# stale: every block fenced as ```sh, in the order of the file, each in a
# bash of its own with -e from the repository's root. A block fails when it
# exits non-zero or when the program it ran reports on standard error that
# an input script's wait was not met or one of its lines was bad. Also
# checks that the README's test command is the one CI runs (.ci/run).
set -euo pipefail
cd "$(dirname "$0")/.."

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The test command: the README shows it alone in a block, .ci/run runs it.
grep -qx '    bash tools/run_tests.sh' README.md || { echo "README: no test command 'bash tools/run_tests.sh'" >&2; exit 1; }
grep -qx 'exec bash tools/run_tests.sh' .ci/run || { echo ".ci/run does not run the README's test command" >&2; exit 1; }

awk -v dir="$work" '
  /^```sh[[:space:]]*$/ { n++; file = sprintf("%s/block%02d.sh", dir, n); inside = 1; next }
  /^```/ && inside { inside = 0; close(file); next }
  inside { print > file }
' README.md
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
echo "README commands: ${#blocks[@]} blocks ran as written"
