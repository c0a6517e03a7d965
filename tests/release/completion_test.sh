#!/bin/sh
# Bash completion as a user at a prompt gets it: the completion file loaded
# as bash-completion loads it, the function called for a command line typed
# up to the cursor, its answers compared.
. "$(dirname "$0")/lib.sh"

command -v bash >/dev/null 2>&1 || skip "bash is not installed"
file=$TOOLKIT_SOURCE/completion/toolkit.bash
cd "$tmp" || exit 1
# The completion offers today's date and time; a stand-in date makes them
# known, whatever the day and hour of the run.
mkdir "$tmp/clock" || exit 1
printf '%s\n' '#!/bin/sh' 'case "$1" in' \
    '+%m-%d-%Y) echo 12-25-2026 ;;' '+%H:%M) echo 09:05 ;;' '*) exit 1 ;;' 'esac' >"$tmp/clock/date"
chmod +x "$tmp/clock/date"
: >REPORT.DOC
: >RECIPES.TXT

# complete LINE: the answers, one a line, for LINE with the cursor at its end.
complete_line() {
    PATH="$tmp/clock:$TOOLKIT_BUILD/bin:$PATH" bash -c '
        . "$1"
        read -ra COMP_WORDS <<<"$2"
        [ "${2% }" != "$2" ] && COMP_WORDS+=("")
        COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
        spec=$(complete -p "${COMP_WORDS[0]}") || exit 3
        _toolkit "${COMP_WORDS[0]}" "${COMP_WORDS[COMP_CWORD]}"
        printf "%s\n" "${COMPREPLY[@]}"' sh "$file" "$1"
}

# expect LINE ANSWER: ANSWER is among the answers.
expect() {
    complete_line "$1" >"$tmp/answers" 2>"$tmp/errors"
    grep -qxF -- "$2" "$tmp/answers" ||
        fail "completing '$1' gives $(tr '\n' ' ' <"$tmp/answers"), not $2 $(cat "$tmp/errors")"
}
# refuse LINE ANSWER: ANSWER is not among them.
refuse() {
    complete_line "$1" >"$tmp/answers" 2>/dev/null
    grep -qxF -- "$2" "$tmp/answers" && fail "completing '$1' offers $2"
}

for p in $TOOLKIT_PROGRAMS print.exe; do
    expect "$p --he" --help
    expect "$p --ver" --version
done
expect "quenvar -" -h
expect "stampit *.TX" "'*.TX'"
expect "stampit RE" REPORT.DOC
refuse "stampit REP" RECIPES.TXT
expect "stampit R?CIPES.*" "'R?CIPES.*'"
expect "flagscan K*.*" "'K*.*'"
expect "flagscan K*.* AS" "'AS!R'"
expect "flagscan K*.* !" "'!HSV'"
expect "rowtally RECI" RECIPES.TXT
expect "queuectl REPORT.DOC REC" RECIPES.TXT
expect "nthslot 3 F" Fri
expect "stampit REPORT.DOC 1" 12-25-2026
refuse "stampit REPORT.DOC 1" 09:05
expect "stampit REPORT.DOC 12-25-2026 0" 09:05
refuse "epochday 1" --help
# quenvar: its subcommands, after options too; the correlations' names.
expect "quenvar " lc
expect "quenvar s" sequence
refuse "quenvar s" today
expect "quenvar --json to" today
expect "quenvar --correlation 584285 r" round
expect "quenvar --correlation T" Thompson
expect "quenvar --cor k" Kelley
expect "quenvar --cor K" Kreichgauer
expect "quenvar --correlation E" "'Escalona Ramos'"
expect "quenvar --bearers " 2
expect "quenvar --" --correlation
refuse "quenvar lc " lc
refuse "quenvar date 12/21/2012 " date
# Every program's name reaches the one completion file.
for p in $TOOLKIT_PROGRAMS print.exe; do
    PATH="$TOOLKIT_BUILD/bin:$PATH" bash -c '. "$1"; complete -p "$2"' sh "$file" "$p" >/dev/null ||
        fail "no completion for $p"
done

finish
