#!/bin/sh
# Counts the distinct writable data symbols (.data and .bss) in the objects
# of the product's own code: platform, toolkit, quenvar and the utilities,
# tests, benchmarks and fuzz targets left out.  The objects are those the
# build compiles now (its compile_commands.json), so objects left behind by
# targets since renamed are not counted.  Guard variables of function
# statics and the compiler's personality reference are left out too: they
# come with the statics counted already or with every object that may throw.
#   tools/count_writable.sh [build dir]          the count
#   tools/count_writable.sh [build dir] -v       each symbol, demangled, with its source
set -eu
build=${1:-build}
verbose=${2:-}
python3 - "$build" "$verbose" <<'PY'
import json, os, re, shlex, subprocess, sys

build, verbose = sys.argv[1], sys.argv[2]
with open(os.path.join(build, "compile_commands.json")) as f:
    commands = json.load(f)
top = None
for line in open(os.path.join(build, "CMakeCache.txt")):
    if line.startswith("CMAKE_HOME_DIRECTORY:"):
        top = line.split("=", 1)[1].strip()
areas = ("platform/", "toolkit/", "quenvar/", "utilities/")
found = {}
for c in commands:
    rel = os.path.relpath(c["file"], top)
    if not rel.startswith(areas) or "/tests/" in rel or rel.endswith("_test.cpp"):
        continue
    args = shlex.split(c["command"])
    obj = os.path.join(c["directory"], args[args.index("-o") + 1])
    table = subprocess.run(["objdump", "-t", obj], capture_output=True, text=True, check=True).stdout
    for row in table.splitlines():
        f = row.split()
        if len(f) < 6 or f[2] != "O":
            continue
        section, name = f[3], f[-1]
        if not re.match(r"\.(data|bss)($|\.)", section) or "rel.ro" in section:
            continue
        if name.startswith("_ZGV") or name.startswith("DW.ref."):
            continue
        found.setdefault(name, rel)
if verbose == "-v":
    names = sorted(found)
    demangled = subprocess.run(["c++filt"], input="\n".join(names), capture_output=True,
                               text=True, check=True).stdout.splitlines()
    for rel, d in sorted(zip((found[n] for n in names), demangled)):
        print(rel + "  " + d)
print(len(found))
PY
