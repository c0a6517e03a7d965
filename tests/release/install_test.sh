#!/bin/sh
# cmake --install puts the fourteen programs, the spooler and the manual
# pages under the prefix; the installed programs run; the installed
# queuectl finds the spooler beside itself; an installed selfsave keeps its
# values (installing changed nothing the block search depends on).
. "$(dirname "$0")/lib.sh"

prefix=$tmp/prefix
install_into "$prefix"

for p in $TOOLKIT_PROGRAMS print.exe; do
    [ -x "$prefix/bin/$p" ] || fail "bin/$p missing or not executable"
done
for p in $TOOLKIT_PROGRAMS print.exe; do
    [ -s "$prefix/share/man/man1/$p.1.gz" ] || fail "share/man/man1/$p.1.gz missing"
done
for p in $TOOLKIT_PROGRAMS print.exe; do
    gzip -dc "$prefix/share/man/man1/$p.1.gz" 2>/dev/null | grep -q "^\.SH NAME" || fail "share/man/man1/$p.1.gz is no manual page"
done
[ -s "$prefix/share/doc/toolkit/README.md" ] || fail "share/doc/toolkit/README.md missing"
# Every picture and file the installed README names is installed beside it.
for f in $(grep -oE '\]\([^)#:]+\)|`docs/[^`]+`' "$prefix/share/doc/toolkit/README.md" | sed -E 's/^\]\(//; s/\)$//; s/`//g'); do
    [ -s "$prefix/share/doc/toolkit/$f" ] || fail "the installed README names $f, which is not installed"
done
gzip -dc "$prefix/share/man/man7/toolkit.7.gz" 2>/dev/null | grep -q "^\.SH PROGRAMS" || fail "share/man/man7/toolkit.7.gz missing"
# The overview names every program and every page.
for p in $TOOLKIT_PROGRAMS print.exe; do
    gzip -dc "$prefix/share/man/man7/toolkit.7.gz" | grep -q "^\.BR $p (1)" || fail "toolkit(7) does not list $p"
    [ -s "$prefix/share/bash-completion/completions/$p" ] || fail "no bash completion for $p"
    [ "$p" = quenvar ] || [ "$(readlink "$prefix/share/bash-completion/completions/$p")" = quenvar ] ||
        fail "the completion of $p is not a link to quenvar's"
done
# Nothing of the build's own (tests, probes, the demo) is installed.
extra=$(ls "$prefix/bin" | grep -vxF -e print.exe $(for p in $TOOLKIT_PROGRAMS; do printf -- '-e %s ' "$p"; done))
[ -z "$extra" ] || fail "bin/ holds more than the programs: $extra"

# The installed programs run and answer as they do in the build.
out=$("$prefix/bin/epochday" 10 15 1582)
[ "$out" = "Day-of-week for 10/15/1582 is Friday.
Julian day number is 2,299,161." ] || fail "installed epochday answered: $out"
out=$("$prefix/bin/nthslot" 3 Fri 12 2012)
case $out in *"is 12/21/2012."*) ;; *) fail "installed nthslot answered: $out" ;; esac

# queuectl, started with a PATH that lacks the bin directory and from a
# directory without PRINT.EXE, installs the spooler it finds beside itself.
mkdir -p "$tmp/work" "$tmp/spool"
chmod 700 "$tmp/spool"
runner=""
command -v setsid >/dev/null 2>&1 && runner=setsid  # no controlling terminal: keys from the pipe
(
    cd "$tmp/work" &&
        printf 'YQ' | env PATH=/usr/bin:/bin TOOLKIT_SPOOL_DIR="$tmp/spool" \
            TOOLKIT_PRINTER="$tmp/prn.txt" TOOLKIT_SPOOL_PACE=0 TOOLKIT_DRIVES="C=$tmp/work" \
            $runner "$prefix/bin/queuectl" >"$tmp/queuectl.out" 2>&1
)
status=$?
[ $status -eq 0 ] || fail "installed queuectl ended with status $status"
file_has "$tmp/queuectl.out" "PRINT.EXE installed." ||
    fail "installed queuectl did not install the spooler: $(cat "$tmp/queuectl.out")"
file_has "$tmp/queuectl.out" "0 files in print queue:" ||
    fail "installed queuectl did not reach the installed spooler: $(cat "$tmp/queuectl.out")"
if [ -s "$tmp/spool/toolkit-print.pid" ]; then
    kill "$(cat "$tmp/spool/toolkit-print.pid")" 2>/dev/null
    i=0
    while [ -e "$tmp/spool/toolkit-print.sock" ] && [ $i -lt 100 ]; do
        sleep 0.05
        i=$((i + 1))
    done
else
    fail "no resident spooler left its process id"
fi

# An installed selfsave that may write its file keeps its values.
out=$(printf 'kept\n77\n' | "$prefix/bin/selfsave")
case $out in *"Values saved for next run."*) ;; *) fail "installed selfsave did not save: $out" ;; esac
out=$(printf '\n' | "$prefix/bin/selfsave")
case $out in "The current values are: kept, 77"*) ;; *) fail "installed selfsave forgot its values: $out" ;; esac
[ -z "$(ls "$prefix/bin" | grep -v -x -e print.exe $(for p in $TOOLKIT_PROGRAMS; do printf -- '-e %s ' "$p"; done))" ] ||
    fail "saving left a file beside the program"

finish
