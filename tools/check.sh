#!/bin/sh
# The test runs of `make check`: the normal build's suite, the sanitizer
# build's, the fuzz targets' and the browser suite (the web build, tested in
# node and in a headless Chromium), each logged to <build>/check.log, then
# one summary of the four.  A failing suite shows its failed tests with their
# output; the status is 0 only when all four passed (a browser suite that
# cannot run here is skipped, and said so).
# Usage: tools/check.sh JOBS
set -u
jobs=${1:-2}
status=0
summary=
browser_skipped=0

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
    # Named, so that a race lost now and then can be looked into.
    if [ "$retried" -gt 0 ]; then
        echo "passed only on a second run:"
        sed -n 's/.*Test *#[0-9]*: \([^ ]*\) .*\*\*\*\(Failed\|Exception\|Timeout\).*/  \1/p' "$log" | sort -u
        # What the first run said, kept here too: the log may be written
        # over by a later run of the suite.
        grep -a -A30 -E '\*\*\*(Failed|Exception|Timeout)' "$log" | head -60 | sed 's/^/    /'
    fi
    summary="$summary$(printf '  %-10s %5s tests: %5s passed, %3s failed, %3s skipped, %2s passed on a second run' \
        "$name" "$total" "$passed" "$failed" "$skipped" "$retried")
"
}

# The browser suite: the page's folder built with emscripten, the tests of
# web/tests run by node's test runner (the function against the native
# program, the page in a headless Chromium).  Without emscripten, node or a
# Chromium it is skipped, never passed.
run_browser() {
    log=build-web/check.log
    printf 'testing %-10s (log: %s)\n' browser "$log"
    why=
    chromium=${QUENVAR_CHROMIUM:-$(command -v chromium || command -v chromium-browser || true)}
    if ! command -v emcc >/dev/null 2>&1; then why="emcc not found (apt-get install emscripten)"
    elif ! command -v node >/dev/null 2>&1 || ! command -v npm >/dev/null 2>&1; then why="node or npm not found (apt-get install nodejs npm)"
    elif [ -z "$chromium" ]; then why="chromium not found (apt-get install chromium, or set QUENVAR_CHROMIUM)"
    fi
    if [ -n "$why" ]; then
        echo "browser suite skipped: $why"
        browser_skipped=1
        summary="$summary$(printf '  %-10s skipped: %s' browser "$why")
"
        return
    fi
    mkdir -p build-web
    rc=0
    make web JOBS="$jobs" >"$log" 2>&1 || rc=$?
    [ "$rc" -eq 0 ] && { make web-deps >>"$log" 2>&1 || rc=$?; }
    if [ "$rc" -eq 0 ]; then
        (cd web && QUENVAR_CHROMIUM=$chromium node --test --test-reporter=tap tests/) >>"$log" 2>&1 || rc=$?
    fi
    total=$(sed -n 's/^# tests \([0-9]*\)$/\1/p' "$log" | tail -1)
    passed=$(sed -n 's/^# pass \([0-9]*\)$/\1/p' "$log" | tail -1)
    failed=$(sed -n 's/^# fail \([0-9]*\)$/\1/p' "$log" | tail -1)
    skipped=$(sed -n 's/^# skipped \([0-9]*\)$/\1/p' "$log" | tail -1)
    if [ -z "$total" ]; then total=0 passed=0 failed=? skipped=0; fi
    if [ "$rc" -ne 0 ]; then
        status=1
        grep -B2 -A30 '^not ok' "$log" | head -200
        tail -20 "$log"
    fi
    summary="$summary$(printf '  %-10s %5s tests: %5s passed, %3s failed, %3s skipped' \
        browser "$total" "$passed" "$failed" "$skipped")
"
}

# Read by the sanitizer build's programs only.
export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1
run_suite normal build
run_suite sanitizers build-asan
run_suite fuzz build-fuzz -L fuzz
run_browser

echo
echo "make check:"
printf '%s' "$summary"
if [ "$status" -eq 0 ] && [ "$browser_skipped" -eq 1 ]; then echo "three suites passed; the browser suite was skipped"
elif [ "$status" -eq 0 ]; then echo "all four suites passed"; else echo "FAILED (see the logs above)"; fi
exit "$status"
