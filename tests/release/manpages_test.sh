#!/bin/sh
# The manual pages: one for every program and the spooler, formatted by
# groff (or man) without a single warning, with the sections a reader
# looks for, and every message they quote present, word for word, in the
# program they describe.
. "$(dirname "$0")/lib.sh"

man_dir=$TOOLKIT_SOURCE/man
bin=$TOOLKIT_BUILD/bin

if command -v groff >/dev/null 2>&1; then
    format() { groff -man -Tutf8 -ww -z "$1"; }
    formatter=groff
elif command -v man >/dev/null 2>&1; then
    format() { MANWIDTH=80 man --warnings=w -E UTF-8 -l "$1" >/dev/null; }
    formatter=man
else
    skip "neither groff nor man is installed (Debian: groff-base, man-db)"
fi
echo "formatting with $formatter"

pages=0
for p in $TOOLKIT_PROGRAMS print.exe; do
    page=$man_dir/$p.1
    if [ ! -f "$page" ]; then
        fail "no manual page for $p"
        continue
    fi
    pages=$((pages + 1))
    warnings=$(format "$page" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "$p.1: $warnings"
    for s in NAME SYNOPSIS DESCRIPTION DIAGNOSTICS "EXIT STATUS" ENVIRONMENT EXAMPLES "SEE ALSO"; do
        grep -q "^\.SH $s\$" "$page" || fail "$p.1 has no $s section"
    done
    head -1 "$page" | grep -q "^\.TH $(echo "$p" | tr a-z A-Z) 1 " || fail "$p.1: its .TH line does not name it in section 1"
    grep -q "^$p \\\\- " "$page" || fail "$p.1: NAME does not start with '$p \\-'"

    # EXIT STATUS tells what the program does when its output is lost: the
    # message it prints and the status it ends with, as the program shows
    # them with its output going to a full device.
    awk '/^\.SH /{sec=$0; next} sec==".SH EXIT STATUS" && !/^\.(TP|PP|RS|RE|nf|fi)$/' "$page" |
        sed 's/^\.[A-Z]* //; s/\\f[BIRP]//g; s/\\-/-/g; s/"//g' | tr '\n' ' ' | tr -s ' ' >"$tmp/exit"
    if [ -w /dev/full ] && [ -x "$bin/$p" ]; then
        "$bin/$p" --version >/dev/full 2>"$tmp/lost"
        st=$?
        said=$(sed 's/: cannot write standard output: .*/: cannot write standard output:/' "$tmp/lost")
        [ "$said" = "$p: cannot write standard output:" ] || fail "$p with its output lost says: $(cat "$tmp/lost")"
        file_has "$tmp/exit" "$said" || fail "$p.1: EXIT STATUS does not give \"$p: cannot write standard output:\""
        file_has "$tmp/exit" "status $st in place of 0" || fail "$p.1: EXIT STATUS does not give status $st for lost output"
    fi

    # The messages: each bold line of DIAGNOSTICS and OUTPUT, its
    # placeholders (italic) taken out, must stand in the program; a \&
    # marks where the program joins two of its texts into one line.
    exe=$bin/$p
    [ -f "$exe" ] || {
        fail "no built $p to check its page against"
        continue
    }
    awk '/^\.SH /{sec=$0; next} (sec==".SH DIAGNOSTICS" || sec==".SH OUTPUT") && /^\.B /{sub(/^\.B /,""); print}' "$page" |
        sed 's/^"//; s/"$//' >"$tmp/messages"
    [ -s "$tmp/messages" ] || fail "$p.1 quotes no message"
    sed 's/\\fI[^\\]*\\f[BR]/\n/g; s/\\fI.*$//; s/\\-/-/g; s/\\(dq/"/g; s/\\e/\\/g; s/\\&/\n/g' "$tmp/messages" |
        sed 's/^ *//; s/ *$//' | awk 'length($0) >= 3' >"$tmp/pieces"
    while IFS= read -r piece; do
        grep -aqF -- "$piece" "$exe" || fail "$p.1 quotes \"$piece\", which $p does not print"
    done <"$tmp/pieces"
done
echo "$pages pages checked"

# No page for a program that does not exist.
for page in "$man_dir"/*.1; do
    name=$(basename "$page" .1)
    case " $TOOLKIT_PROGRAMS print.exe " in *" $name "*) ;; *) fail "page $name.1 describes no program" ;; esac
done

finish
