#!/usr/bin/env bash
# Every build a tool starts runs as many compilers as NVR_JOBS says, as
# tools/run.sh and tools/run_tests.sh do: the machine may be shared. Each
# `cmake --build` line of tools/*.sh passes -j from NVR_JOBS, or from a
# variable `jobs` that its script sets from NVR_JOBS; so does each build
# command of README.md and DEVELOPING.md. Names each line that does not and
# exits 1.
set -euo pipefail
cd "$(dirname "$0")/.."
status=0
for script in tools/*.sh; do
  [ "$script" = tools/check_jobs.sh ] && continue
  from_jobs=0
  grep -q '^jobs=\${NVR_JOBS' "$script" && from_jobs=1
  while IFS=: read -r line text; do
    if [[ "$text" =~ -j\"?\$\{NVR_JOBS ]] || { [ "$from_jobs" = 1 ] && [[ "$text" =~ -j\"?\$\{?jobs ]]; }; then
      continue
    fi
    echo "$script:$line: a build that does not take NVR_JOBS: $(sed 's/^ *//' <<<"$text")" >&2
    status=1
  done < <(grep -n 'cmake --build' "$script" | grep -v '^[0-9]*: *#')
done
# The documents' commands too: a reader who copies a build command from
# README.md or DEVELOPING.md runs the compilers NVR_JOBS says, not the build
# tool's default. Each line that names `cmake --build` passes
# -j"${NVR_JOBS:-$(nproc)}" on that line.
for doc in README.md DEVELOPING.md; do
  [ -e "$doc" ] || continue
  while IFS=: read -r line text; do
    [[ "$text" == *'-j"${NVR_JOBS:-$(nproc)}"'* ]] && continue
    echo "$doc:$line: a build that does not take NVR_JOBS: $(sed 's/^ *//' <<<"$text")" >&2
    status=1
  done < <(grep -n 'cmake --build' "$doc")
done
[ "$status" = 0 ] && echo "every tool's build, and every build README.md and DEVELOPING.md show, takes NVR_JOBS"
exit "$status"
