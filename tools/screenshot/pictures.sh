#!/bin/sh
# Draws the README's pictures of the converter into a directory:
#   pictures.sh SCREENSHOT-PROGRAM OUT-DIR
# (the fonts are the Linux console's, from the package console-setup-linux)
# main.png       the main screen and menu, as the demonstration starts
# longcount.png  the output screen after the Long count conversions
# reference.png  the first reference screen (F1)
# welcome-mono.png  the welcome window on a monochrome display
set -eu
shot=$1
out=$2
mkdir -p "$out"
"$shot" --shown "Press up- or down-arrow" "$out/main.png"
"$shot" --shown "10.8.12.5.7" --shown "Press a key to return" "$out/longcount.png"
"$shot" --shown "Tzolkin days" --shown "Haab months" "$out/reference.png"
"$shot" --mono --shown "Welcome to the self-demo" "$out/welcome-mono.png"
echo "pictures drawn in $out"
