#!/bin/sh
# The README's pictures can still be drawn from the converter as built:
# each screen the picture script asks for is reached, each file is a PNG of
# 1280x800, and a screen that never shows ends the tool with status 1.
. "$(dirname "$0")/lib.sh"

for f in FullGreek-VGA16 Uni2-VGA16; do
    [ -f "/usr/share/consolefonts/$f.psf.gz" ] || skip "no /usr/share/consolefonts/$f.psf.gz (Debian: console-setup-linux)"
done

sh "$TOOLKIT_SOURCE/tools/screenshot/pictures.sh" "$SCREENSHOT" "$tmp/images" >"$tmp/pictures.log" 2>&1 ||
    fail "pictures.sh: $(cat "$tmp/pictures.log")"
for p in main welcome welcome-mono longcount western round pictun correlation bearers monthbase reference; do
    png=$tmp/images/$p.png
    [ -s "$png" ] || {
        fail "$p.png not drawn"
        continue
    }
    # Signature, then the IHDR chunk: width 1280 (00 00 05 00), height 800
    # (00 00 03 20), 8 bits, indexed colour.
    head=$(od -An -tx1 -N 26 "$png" | tr -d ' \n')
    [ "$head" = "89504e470d0a1a0a0000000d494844520000050000000320"0803 ] ||
        fail "$p.png does not start as a 1280x800 indexed PNG: $head"
done
# The demonstration, animated: 640x400, an animation control chunk before
# the palette, and a frame for each of many screens.
png=$tmp/images/demo.png
head=$(od -An -tx1 -N 41 "$png" | tr -d ' \n')
case $head in
"89504e470d0a1a0a0000000d4948445200000280000001900803"*) ;;
*) fail "demo.png does not start as a 640x400 indexed PNG: $head" ;;
esac
[ "$(od -An -c -j 37 -N 4 "$png" | tr -d ' ')" = acTL ] || fail "demo.png has no animation control chunk"
frames=$(od -An -tu1 -j 41 -N 4 "$png" | awk '{print $1*16777216 + $2*65536 + $3*256 + $4}')
[ "$frames" -ge 50 ] || fail "demo.png holds $frames frames, fewer than the demonstration's screens"
echo "demo.png: $frames frames, $(wc -c <"$png") bytes"
# The screens differ.
for p in welcome longcount western round pictun correlation bearers monthbase; do
    [ "$(cksum <"$tmp/images/main.png")" != "$(cksum <"$tmp/images/$p.png")" ] || fail "$p.png is the main screen"
done
[ "$(cksum <"$tmp/images/main.png")" != "$(cksum <"$tmp/images/reference.png")" ] || fail "main and reference pictures are the same"

# The text of the main screen, as the tool saw it.
"$SCREENSHOT" --shown "Press up- or down-arrow" --text "$tmp/main.txt" "$tmp/m.png" || fail "main screen not reached"
grep -q "Q U E N V A R" "$tmp/main.txt" || fail "the main screen's text lacks the product name"
grep -q "Pictun arithmetic" "$tmp/main.txt" || fail "the main screen's text lacks the last menu item"

# A screen that never shows: the run ends, status 1, no file.
"$SCREENSHOT" --shown "no screen shows this" "$tmp/never.png" 2>"$tmp/never.err"
status=$?
[ $status -eq 1 ] || fail "a screen never shown gave status $status"
[ ! -e "$tmp/never.png" ] || fail "a picture was written for a screen never shown"

finish
