#!/bin/bash
# The spooler under kill -9: queues JOBS files of 110-150 KB, prints them
# through a printer command while the resident spooler is killed KILLS times
# at random moments and started again each time, then counts what the
# printer got.  Reports the jobs, the kills, the jobs lost (never printed
# whole), the jobs printed whole more than once, and how many of those the
# log said "may have printed already" for.  Exit status 0 when none was
# lost and every duplicate was so logged.
#
#   tools/spool_kill_run.sh [BIN] [JOBS] [KILLS]     (BIN: build/bin)
set -u
bin=$(cd "${1:-build/bin}" && pwd) || exit 2
jobs=${2:-30}
kills=${3:-100}
tmp=$(mktemp -d) || exit 2
trap 'TOOLKIT_SPOOL_DIR=$tmp/spool "$bin/print.exe" --stop >/dev/null 2>&1; rm -rf "$tmp"' EXIT
mkdir -m 700 "$tmp/spool" "$tmp/files" "$tmp/out"
export TOOLKIT_SPOOL_DIR=$tmp/spool TOOLKIT_DRIVES=C=$tmp/files TOOLKIT_SPOOL_PACE=3000000
# Each run of the command keeps what it read in a file of its own.
export TOOLKIT_PRINTER="|f=\$(mktemp '$tmp/out/p.XXXXXX') && cat > \"\$f\""
cd "$tmp/files" || exit 2
names=()
for i in $(seq -w 1 "$jobs"); do
    size=$((110000 + RANDOM % 40000))
    { printf 'JOB %s\n' "$i"; head -c "$size" /dev/zero | tr '\0' "$(printf "\\$(printf '%03o' $((65 + 10#$i % 26)))")"; printf '\nEND %s\n' "$i"; } >"J$i.TXT"
    names+=("J$i.TXT")
done
"$bin/print.exe" || exit 1
# All queued by queuectl before the first kill.
"$bin/queuectl" "${names[@]}" </dev/null >/dev/null 2>&1
pidof_spooler() { cat "$tmp/spool/toolkit-print.pid" 2>/dev/null; }
left() { ls "$tmp/spool" | grep -c '^toolkit-job\.'; }
done_kills=0
while [ "$done_kills" -lt "$kills" ] && [ "$(left)" -gt 0 ]; do
    sleep "0.0$((RANDOM % 60))"
    pid=$(pidof_spooler)
    [ -n "$pid" ] && kill -9 "$pid" 2>/dev/null && done_kills=$((done_kills + 1))
    while [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; do sleep 0.001; done
    "$bin/print.exe" || exit 1
done
for _ in $(seq 600); do [ "$(left)" -eq 0 ] && break; sleep 0.1; done
"$bin/print.exe" --stop
sleep 0.5  # commands of killed spoolers end at the end of their input
log=$tmp/spool/toolkit-print.log
lost=0 dup=0 dup_logged=0 cut=0
for n in "${names[@]}"; do
    whole=0
    for f in "$tmp"/out/p.*; do cmp -s "$f" "$n" && whole=$((whole + 1)); done
    [ "$whole" -eq 0 ] && lost=$((lost + 1))
    if [ "$whole" -gt 1 ]; then
        dup=$((dup + whole - 1))
        grep -qF "C:\\$n: may have printed already" "$log" && dup_logged=$((dup_logged + whole - 1))
    fi
done
prints=$(ls "$tmp/out" | wc -l)
cut=$(grep -c 'cut off mid-print' "$log")
may=$(grep -c 'may have printed already' "$log")
echo "jobs $jobs, kills $done_kills, printer runs $prints, lost $lost, duplicated $dup" \
     "(logged as \"may have printed already\": $dup_logged), log lines: cut off $cut, may have printed already $may"
[ "$lost" -eq 0 ] && [ "$dup" -eq "$dup_logged" ]
