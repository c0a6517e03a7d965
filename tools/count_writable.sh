#!/bin/sh
# Counts the distinct writable data symbols (.data and .bss) in the objects
# of the product's own code: platform, toolkit, quenvar and the utilities,
# tests and benchmarks left out.  Guard variables of function statics and
# the compiler's personality reference are left out too: they come with the
# statics counted already or with every object that may throw.
#   tools/count_writable.sh [build dir]          the count
#   tools/count_writable.sh [build dir] -v       each symbol, demangled, by area
set -eu
build=${1:-build}
cd "$build"
find platform toolkit quenvar utilities -name '*.o' | grep -v '/tests/\|_test\.\|bench' | sort |
while read -r o; do
    objdump -t "$o" | awk -v o="$o" '$3 == "O" && $4 ~ /^\.(data|bss)($|\.)/ && $4 !~ /rel\.ro/ {print o, $NF}'
done | grep -v ' _ZGV\| DW\.ref\.' | sort -u -k2,2 > "${TMPDIR:-/tmp}/count_writable.$$"
if [ "${2:-}" = "-v" ]; then
    while read -r o s; do echo "$(echo "$o" | sed 's,/CMakeFiles/[^/]*\.dir/,/,; s,\.o$,,')  $(echo "$s" | c++filt)"; done < "${TMPDIR:-/tmp}/count_writable.$$" | sort
fi
wc -l < "${TMPDIR:-/tmp}/count_writable.$$"
rm -f "${TMPDIR:-/tmp}/count_writable.$$"
