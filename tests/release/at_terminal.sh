#!/bin/sh
# at_terminal.sh DIR N: runs the manual-page example held in DIR/cmd.N in
# bash, in an 80x25 pane of a tmux server of its own (its socket in DIR),
# and types what a person would type at it, each key once the screen shows
# what it answers.  Leaves the exit status in DIR/st.N, the last screen in
# DIR/out.N and, when the screen never showed what the page says, the
# reason in DIR/term.N.  Run in the example's directory, with its
# environment.
dir=$1 n=$2
cmd=$(cat "$dir/cmd.$n")
sock=$dir/tmux.$n.sock
conf=$dir/tmux.$n.conf
printf 'set -g default-terminal xterm-256color\nset -g escape-time 0\nset -g remain-on-exit on\n' >"$conf"
{
    cat "$dir/cmd.$n"
    # The shell stays, for a pane whose program ended shows its last
    # screen no longer.
    printf '\necho "exit status $?"\nexec sleep 600\n'
} >"$dir/cmd.$n.sh"

t() { tmux -u -S "$sock" "$@"; }
screen() { t capture-pane -p -t ex 2>/dev/null; }
failed=
: >"$dir/out.$n"

# wait_for TEXT...: until the pane shows one of the texts (shown tells
# which); a failure is noted once and ends the dialogue's waits.
wait_for() {
    [ -z "$failed" ] || return 1
    i=0
    while [ $i -lt 600 ]; do
        screen >"$dir/out.$n"
        for shown in "$@"; do
            grep -qF -- "$shown" "$dir/out.$n" && return 0
        done
        sleep 0.05
        i=$((i + 1))
    done
    failed="never showed \"$1\""
    return 1
}
# step TEXT KEY...: the keys (tmux key names) once the pane shows the text.
step() {
    text=$1
    shift
    wait_for "$text" && t send-keys -t ex "$@"
}
# type_line TEXT WAIT: a line typed into a field once WAIT shows, then Enter.
type_line() {
    wait_for "$2" && t send-keys -t ex -l "$1" && t send-keys -t ex Enter
}

LANG=C.UTF-8 t -f "$conf" new-session -d -x 80 -y 25 -s ex -c "$PWD" "bash '$dir/cmd.$n.sh'" || {
    echo "tmux could not start" >"$dir/term.$n"
    echo 127 >"$dir/st.$n"
    exit 0
}

# 9.9.16.0.0 in days and as a day number under 584,283, from the place
# values (144,000, 7,200, 360, 20, 1), with the screens' commas.
commas() { printf '%s' "$1" | sed ':a;s/\B[0-9]\{3\}\>/,&/;ta'; }
mdc=$((9 * 144000 + 9 * 7200 + 16 * 360))
jdn=$(commas $((mdc + 584283)))
mdc=$(commas $mdc)
menu="initial letter, then press Enter."

# The converter's Long count screen from the main menu: 9.9.16.0.0, then
# back to the menu.
long_count() {
    step "Press up- or down-arrow" L Enter
    step '"Long count" allows you' Space
    type_line 9.9.16.0.0 "Long count, e.g."
    wait_for "$jdn" && wait_for "$mdc" && t send-keys -t ex Enter
    step "Press a key to return to the main menu" Space
}
# The two exit windows.
exit_windows() {
    step "Press a key ..." Space
    step "The results of calculations" Space
}

case $cmd in
quenvar)
    # The demonstration: a key at the welcome, the replay goes on to the
    # next explanation by itself, Escape there stops.
    step "To proceed with the demo press any other key" Space
    step '"About today" gives the Mayan long count date' Escape
    exit_windows
    wait_for "Convert your own dates: quenvar -i."
    ;;
"quenvar -i")
    # Every key from the keyboard: the welcome first, then the menu.
    step "To proceed press any other key" Space
    long_count
    step "$menu" Escape
    exit_windows
    ;;
*" quillpen")
    # A recording: the same conversion, kept as the new script.
    step "$menu" Enter
    step "To proceed with the demo press any other key" Space
    long_count
    step "$menu" Escape
    exit_windows
    wait_for "Keystrokes saved."
    ;;
"./myquenvar")
    # The recording replayed: only the explanations wait for a key.
    step "To proceed with the demo press any other key" Space
    step '"Long count" allows you' Space
    wait_for "$jdn"
    step "Press a key to return to the main menu" Space
    exit_windows
    ;;
queuectl* | *" queuectl")
    # The spooler installed when asked, the files submitted, the queue
    # shown under its menu; Q quits.
    # Installed by an example before, it is not offered again.
    wait_for "Install print spooler? (Y/N)" "Print spooler is installed."
    case $shown in Install*) t send-keys -t ex y ;; esac
    wait_for "Q Quit   -->" &&
        case $cmd in *REPORT.TXT*) wait_for "1 file in print queue:" && wait_for "REPORT.TXT" ;; esac
    t send-keys -t ex q
    ;;
*)
    failed="no dialogue for this example"
    ;;
esac

# The exit status, as the shell in the pane tells it.
if [ -z "$failed" ] && wait_for "exit status"; then
    sed -n 's/.*exit status \([0-9]*\).*/\1/p' "$dir/out.$n" | tail -1 >"$dir/st.$n"
else
    echo timeout >"$dir/st.$n"
fi
[ -n "$failed" ] && printf '%s; the screen:\n%s\n' "$failed" "$(cat "$dir/out.$n")" >"$dir/term.$n"
t kill-server 2>/dev/null
exit 0
