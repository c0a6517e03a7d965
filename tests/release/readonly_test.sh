#!/bin/sh
# The programs that rewrite their own executable, installed read-only as a
# system-wide installation is: they run, selfsave reports that it cannot
# save, quenvar writes nothing, and both files stay byte for byte as they
# were.  Mode bits do not stop root, so as root the programs run as an
# unprivileged user (setpriv); the test is skipped when that cannot be.
. "$(dirname "$0")/lib.sh"

prefix=$tmp/prefix
install_into "$prefix"
bin=$prefix/bin
chmod a-w "$bin"/* "$bin"
chmod 755 "$prefix"

as_user() { "$@"; }
if [ "$(id -u)" -eq 0 ]; then
    command -v setpriv >/dev/null 2>&1 || skip "running as root without setpriv: no way to run as an unprivileged user"
    nobody=$(id -u nobody 2>/dev/null || echo 65534)
    group=$(id -g nobody 2>/dev/null || echo 65534)
    as_user() { setpriv --reuid="$nobody" --regid="$group" --clear-groups "$@"; }
    as_user true 2>/dev/null || skip "setpriv cannot switch to user $nobody here"
fi
# The check holds: the user cannot write the file or the directory.
if as_user sh -c "echo x >> '$bin/selfsave'" 2>/dev/null; then
    fail "the installed selfsave is writable by the user the test runs as"
    finish
fi
if as_user sh -c "echo x > '$bin/new'" 2>/dev/null; then
    fail "the installed bin directory is writable by the user the test runs as"
    finish
fi

before_selfsave=$(cksum <"$bin/selfsave")
before_quenvar=$(cksum <"$bin/quenvar")
listing=$(ls -la "$bin")

# selfsave: shows its values, asks, and cannot save.
out=$(printf 'X\n9\n' | as_user env HOME=/nonexistent "$bin/selfsave")
status=$?
expected='The current values are: ABC, 123
Enter new string value for x: 
Enter new integer value for y: Cannot find .EXE file.'
[ "$out" = "$expected" ] || fail "read-only selfsave printed:
$out"
[ $status -eq 1 ] || fail "read-only selfsave ended with status $status, not 1"
# Run again: the values are still those shipped.
out=$(printf '\n' | as_user "$bin/selfsave")
case $out in "The current values are: ABC, 123"*) ;; *) fail "second run of selfsave shows: $out" ;; esac

# quenvar, headless on the simulated machine: the viewer presses Escape at
# the welcome window and a key at each of the two exit windows.  Then in
# recording mode (F10 on the first pass brings the welcome window, F10 on
# the second the exit windows), which writes its script back when it can.
desc=$tmp/machine.desc
printf 'clock.date = 2012-12-21\nclock.time = 12:00:00.00\nkeyboard.keys = <Esc>ab\n' >"$desc"
chmod 644 "$desc"
as_user env TOOLKIT_MACHINE="$desc" HOME=/nonexistent "$bin/quenvar" </dev/null >"$tmp/q1.out" 2>&1
status=$?
[ $status -eq 0 ] || fail "quenvar replay ended with status $status: $(cat "$tmp/q1.out")"
printf 'clock.date = 2012-12-21\nkeyboard.keys = <F10>a<F10>bc\n' >"$desc"
as_user env TOOLKIT_MACHINE="$desc" HOME=/nonexistent "$bin/quenvar" QUILLPEN </dev/null >"$tmp/q2.out" 2>&1
status=$?
[ $status -eq 0 ] || fail "quenvar recording ended with status $status: $(cat "$tmp/q2.out")"

[ "$(cksum <"$bin/selfsave")" = "$before_selfsave" ] || fail "the read-only selfsave changed"
[ "$(cksum <"$bin/quenvar")" = "$before_quenvar" ] || fail "the read-only quenvar changed"
[ "$(ls -la "$bin")" = "$listing" ] || fail "the bin directory changed:
$(ls -la "$bin")"

finish
