#!/usr/bin/env bash
# Runs every fuzz target long: RUNS runs each (default ten million), in
# parallel, new inputs kept in build-fuzz/fuzz/long/<target>.  Prints the
# runs each target reached and whether it found anything.
#   make build-fuzz && bench/fuzz/run_long.sh [RUNS]
set -u
cd "$(dirname "$0")/../.."
runs=${1:-10000000}
jobs=${JOBS:-$(nproc)}
out=build-fuzz/fuzz/long
mkdir -p "$out"
status=0
run_one() {
  t=$1
  name=$(basename "$t" _fuzz)
  mkdir -p "$out/$name"
  if "$t" -runs="$runs" -max_len=1024 -rss_limit_mb=2048 -print_final_stats=1 \
       -artifact_prefix="$out/$name-" "$out/$name" "fuzz/corpus/$name" >"$out/$name.log" 2>&1; then
    echo "$name: $(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$out/$name.log" | grep -o '[0-9]*$') runs, no crash"
  else
    echo "$name: FAILED, see $out/$name.log"
    return 1
  fi
}
export -f run_one
export out runs
ls build-fuzz/fuzz/*_fuzz | xargs -P "$jobs" -I{} bash -c 'run_one {}' || status=1
exit $status
