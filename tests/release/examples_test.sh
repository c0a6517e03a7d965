#!/bin/sh
# Every example of the manual pages, run as typed in bash: the commands as
# a reader sees them on the formatted page (roff's quoting and escapes
# undone), one page's commands in one shell, in a fresh directory holding
# the files the examples name, with the built programs first on PATH.
# Where the page shows a command's output, the program must print exactly
# that; every command must run (no command or syntax error) and end with
# status 0, stampit's count aside.  The full-screen and menu examples,
# which need a person at a terminal, run in a pane of a private tmux server
# (at_terminal.sh) that types the keys a person would type once the screen
# shows what the page says.  Programs that write into their own executable
# run from a copy in the example's directory, never the build's own.
. "$(dirname "$0")/lib.sh"

command -v bash >/dev/null 2>&1 || skip "bash is not installed"
man_dir=$TOOLKIT_SOURCE/man

# examples PAGE: the page's examples, one record a line: "C<TAB>command"
# for a command, "O<TAB>text" for a line of the output the page shows
# after it.
examples() {
    awk '
    function plain(s) {
        gsub(/\\f[BIRP]/, "", s); gsub(/\\-/, "-", s); gsub(/\\\(dq/, "\"", s)
        gsub(/\\&/, "", s); gsub(/\\e/, "\\", s)
        return s
    }
    # The arguments of a .B line joined as roff joins them: double quotes
    # group words and are not printed.
    function roff_args(s,    out, i, c, q) {
        out = ""; q = 0
        for (i = 1; i <= length(s); i++) {
            c = substr(s, i, 1)
            if (c == "\"") {
                if (q && substr(s, i + 1, 1) == "\"") { out = out "\""; i++; continue }
                q = !q; continue
            }
            out = out c
        }
        return out
    }
    /^\.SH / { sec = $0; nf = 0; out = 0; next }
    /^\.nf/ { nf = 1; out = 0; next }
    /^\.fi/ { nf = 0; out = 0; next }
    nf && /^\$ \\fB.*\\fP$/ { s = $0; sub(/^\$ /, "", s); print "C\t" plain(s); out = 1; next }
    nf && /^\\fB.*\\fP$/ { print "C\t" plain($0); out = 0; next }
    sec == ".SH EXAMPLES" && /^\.B / { s = $0; sub(/^\.B /, "", s); print "C\t" plain(roff_args(s)); out = 0; next }
    nf && out && !/^\./ { print "O\t" plain($0); next }
    ' "$1"
}

# Commands that wait for a person at a terminal.  (The spooler example
# that prints through lp is answered by the end of its input: installing
# a spooler there would print on the machine's printers.)
needs_terminal() {
    case $1 in
    quenvar | "quenvar -i" | *" quillpen" | queuectl* | "TOOLKIT_PRINTER=/"*" queuectl") return 0 ;;
    esac
    return 1
}
command -v tmux >/dev/null 2>&1 || skip "tmux is not installed (Debian: tmux)"
# However the test ends, the tmux servers and spoolers its examples started
# end with it.
stop_started() {
    for sock in "$tmp"/*/tmux.*.sock; do
        [ -S "$sock" ] && tmux -S "$sock" kill-server 2>/dev/null
    done
    for pid in "$tmp"/run-*/xdg/toolkit-print.pid; do
        [ -f "$pid" ] && kill "$(cat "$pid")" 2>/dev/null
    done
    cleanup
}
trap stop_started EXIT
quenvar_sum=$(cksum <"$TOOLKIT_BUILD/bin/quenvar")

# The files the examples name.
fixture() {
    mkdir -p "$1/xdg"
    chmod 700 "$1/xdg"
    printf 'one\n' >"$1/A.TXT"
    printf 'two\n' >"$1/B.TXT"
    printf 'report\n' >"$1/REPORT.DOC"
    # Long enough (half a minute at the spooler's 2,000 bytes a second)
    # to be still in the queue when queuectl shows it.
    yes report | head -n 8000 >"$1/REPORT.TXT"
    printf 'k\n' >"$1/KEYS.LST"
    printf 'k\n' >"$1/KITE.DAT"
    printf '9.9.16.0.0\n13.0.0.0.0\n' >"$1/longcounts.txt"
    touch -d 2020-01-01 "$1/A.TXT" "$1/B.TXT" "$1/REPORT.DOC"
}

commands=0 at_terminal=0
for page in "$man_dir"/*.1; do
    name=$(basename "$page" .1)
    examples "$page" >"$tmp/$name.ex"
    grep -q '^C' "$tmp/$name.ex" || fail "$name.1 has no example"
    dir=$tmp/run-$name
    mkdir -p "$dir/bin" "$tmp/$name"
    fixture "$dir"
    # The programs that rewrite their own executable, copied.
    cp "$TOOLKIT_BUILD/bin/quenvar" "$TOOLKIT_BUILD/bin/selfsave" "$dir/bin/"
    # The commands of the page, each with its output, errors and status
    # kept apart; the shell goes on after a failure.
    script=$tmp/$name.sh
    : >"$script"
    n=0
    while IFS='	' read -r kind text; do
        [ "$kind" = C ] || continue
        n=$((n + 1))
        if needs_terminal "$text"; then
            printf '%s\n' "$text" >"$tmp/$name/cmd.$n"
            printf 'sh "%s/at_terminal.sh" "%s" %d\n' "$(dirname "$0")" "$tmp/$name" "$n" >>"$script"
            continue
        fi
        # A spooler for the example that stops it.
        case $text in *toolkit-print.pid* | "print.exe --stop") printf 'print.exe\n' >>"$script" ;; esac
        printf '{ %s\n} >%s/out.%d 2>%s/err.%d </dev/null; echo $? >%s/st.%d\n' \
            "$text" "$tmp/$name" "$n" "$tmp/$name" "$n" "$tmp/$name" "$n" >>"$script"
    done <"$tmp/$name.ex"
    in_page_env() {
        (cd "$dir" && env -u TOOLKIT_SPOOL_DIR -u TOOLKIT_DRIVES -u TOOLKIT_MACHINE -u TMUX \
            PATH="$dir/bin:$TOOLKIT_BUILD/bin:$PATH" XDG_RUNTIME_DIR="$dir/xdg" HOME="$dir" \
            TOOLKIT_PRINTER="$dir/prn" "$@")
    }
    in_page_env bash "$script" >/dev/null 2>"$tmp/$name/shell.err"
    [ -s "$tmp/$name/shell.err" ] && fail "$name.1: the shell said: $(cat "$tmp/$name/shell.err")"

    # Each command against the page.
    n=0
    expected=$tmp/$name/expected
    : >"$expected"
    check_previous() {
        [ "$n" -gt 0 ] || return 0
        st=$(cat "$tmp/$name/st.$n")
        commands=$((commands + 1))
        if [ -f "$tmp/$name/cmd.$n" ]; then
            at_terminal=$((at_terminal + 1))
            [ -s "$tmp/$name/term.$n" ] && fail "$name.1: '$cmd' at a terminal: $(cat "$tmp/$name/term.$n")"
            : >"$tmp/$name/err.$n"
        fi
        if grep -qE 'command not found|syntax error|No such file' "$tmp/$name/err.$n"; then
            fail "$name.1: '$cmd' does not run: $(cat "$tmp/$name/err.$n")"
        fi
        case $cmd in
        stampit*) [ "$st" -lt 126 ] || fail "$name.1: '$cmd' ended with status $st" ;;
        *) [ "$st" = 0 ] || fail "$name.1: '$cmd' ended with status $st: $(cat "$tmp/$name/err.$n")" ;;
        esac
        # biosdrv shows the disks of the machine the page was written on.
        if [ "$shows" = 1 ] && [ -s "$expected" ] && [ "$name" != biosdrv ]; then
            cmp -s "$expected" "$tmp/$name/out.$n" ||
                fail "$name.1: '$cmd' prints
$(cat "$tmp/$name/out.$n")
where the page shows
$(cat "$expected")"
        fi
    }
    shows=0 cmd=
    while IFS='	' read -r kind text; do
        if [ "$kind" = C ]; then
            check_previous
            n=$((n + 1)) cmd=$text shows=0
            : >"$expected"
            # A command followed by output lines on a "$ " line shows its output.
            grep -qxF "$(printf '$ \\fB%s\\fP' "$text")" "$page" 2>/dev/null && shows=1
        else
            printf '%s\n' "$text" >>"$expected"
        fi
    done <"$tmp/$name.ex"
    check_previous

    # The recording replays: its conversion without a key but the
    # explanations' (the script's own check of the recording).
    if [ -f "$dir/myquenvar" ]; then
        printf './myquenvar\n' >"$tmp/$name/cmd.replay"
        in_page_env sh "$(dirname "$0")/at_terminal.sh" "$tmp/$name" replay
        [ -s "$tmp/$name/term.replay" ] && fail "$name.1: the recording does not replay: $(cat "$tmp/$name/term.replay")"
        [ "$(cat "$tmp/$name/st.replay")" = 0 ] || fail "$name.1: the recording's replay ended with status $(cat "$tmp/$name/st.replay")"
        cmp -s "$dir/myquenvar" "$TOOLKIT_BUILD/bin/quenvar" && fail "$name.1: the recording left ./myquenvar as it was"
    fi
    # A demonstration or a run from the keyboard leaves the program's bytes as they were.
    cmp -s "$dir/bin/quenvar" "$TOOLKIT_BUILD/bin/quenvar" || fail "$name.1: an example changed the copy of quenvar"
    # A spooler an example installed ends with the page.
    if [ -f "$dir/xdg/toolkit-print.pid" ]; then
        kill "$(cat "$dir/xdg/toolkit-print.pid")" 2>/dev/null
        rm -f "$dir/xdg/toolkit-print.pid"
    fi
done
[ "$(cksum <"$TOOLKIT_BUILD/bin/quenvar")" = "$quenvar_sum" ] || fail "an example wrote into the build's own quenvar"

# What the examples claim besides their output.
d=$tmp/run-stampit
for f in A.TXT B.TXT; do
    [ "$(date -r "$d/$f" +%Y-%m-%d)" = 1991-12-25 ] || fail "stampit's example left $f dated $(date -r "$d/$f" +%Y-%m-%d)"
done
for n in 1 2 3; do
    [ -f "$tmp/flagscan/out.$n" ] || continue
    case $(cat "$tmp/flagscan/out.$n") in *"Files C:\\*.* with attributes D:"*) found=1 ;; esac
done
[ "${found:-0}" = 1 ] || fail "flagscan's example does not list C:\\*.*"
[ -s "$tmp/run-dpbshow/drives.txt" ] || fail "dpbshow's example wrote no drives.txt"

echo "$commands example commands run, $at_terminal of them at a terminal"
finish
