#!/bin/sh
# The test runs of `make check`: the normal build's suite, the sanitizer
# build's and the fuzz targets', each logged to <build>/check.log, then one
# summary of the three.  A failing suite shows its failed tests with their
# output; the status is 0 only when all three passed.
# Usage: tools/check.sh JOBS
set -u
jobs=${1:-2}
status=0
summary=

run_suite() {
    name=$1 dir=$2
    shift 2
    log=$dir/check.log
    printf 'testing %-10s (log: %s)\n' "$name" "$log"
    # A test that fails is run once more: tests of terminals and of the
    # spooler wait on other processes and can lose a race on a loaded
    # machine.  Whatever passed only on its second run is counted below.
    (cd "$dir" && ctest --output-on-failure --repeat until-pass:2 -j "$jobs" "$@") >"$log" 2>&1
    rc=$?
    retried=$(grep -cE '\*\*\*(Failed|Exception|Timeout)' "$log")
    total=$(sed -n 's/.* tests failed out of \([0-9]*\).*/\1/p' "$log" | tail -1)
    failed=$(sed -n 's/.*, \([0-9]*\) tests failed out of.*/\1/p' "$log" | tail -1)
    skipped=$(grep -c '(Skipped)$' "$log")
    if [ -z "$total" ] || [ -z "$failed" ]; then
        total=0 failed=? passed=0  # ctest did not get to its count
    else
        passed=$((total - skipped - failed))
    fi
    if [ "$rc" -ne 0 ]; then
        status=1
        # The output of each failed test, then the list ctest ends with.
        sed -n '/The following tests FAILED:/,$p' "$log"
        grep -B2 -A40 -E '\*\*\*(Failed|Exception|Timeout)' "$log" | head -200
    fi
    [ "$rc" -ne 0 ] && retried=0
    summary="$summary$(printf '  %-10s %5s tests: %5s passed, %3s failed, %3s skipped, %2s passed on a second run' \
        "$name" "$total" "$passed" "$failed" "$skipped" "$retried")
"
}

# Read by the sanitizer build's programs only.
export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1
run_suite normal build
run_suite sanitizers build-asan
run_suite fuzz build-fuzz -L fuzz

echo
echo "make check:"
printf '%s' "$summary"
if [ "$status" -eq 0 ]; then echo "all three suites passed"; else echo "FAILED (see the logs above)"; fi
exit "$status"
