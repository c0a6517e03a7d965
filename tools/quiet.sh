#!/bin/sh
# Runs a command with its output in a log file, and shows the end of that
# log only when the command fails.  Usage: tools/quiet.sh LOG command...
log=$1
shift
mkdir -p "$(dirname "$log")"
"$@" >"$log" 2>&1
status=$?
[ "$status" -eq 0 ] && exit 0
echo "failed: $* (the end of $log follows)"
grep -E 'error|Error' "$log" | head -20
echo ...
tail -30 "$log"
exit "$status"
