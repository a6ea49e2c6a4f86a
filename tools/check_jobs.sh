#!/usr/bin/env bash
# Every build a tool starts runs as many compilers as NVR_JOBS says, as
# tools/run.sh and tools/run_tests.sh do: the machine may be shared. Each
# `cmake --build` line of tools/*.sh passes -j from NVR_JOBS, or from a
# variable `jobs` that its script sets from NVR_JOBS. Names each line that
# does not and exits 1.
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
[ "$status" = 0 ] && echo "every tool's build takes NVR_JOBS"
exit "$status"
