#!/bin/sh
# Draws the README's pictures of the converter into a directory:
#   pictures.sh SCREENSHOT-PROGRAM OUT-DIR
# (the fonts are the Linux console's, from the package console-setup-linux)
# main.png         the main screen and menu, as the demonstration starts
# welcome.png      the welcome window of the demonstration
# welcome-mono.png the same on a monochrome display
# longcount.png    the output screen after the Long count conversions
# western.png      after the Western date conversions
# round.png        a tzolkin/haab date and its dates in a range of years
# pictun.png       pictun arithmetic
# correlation.png  the correlation dialogue
# bearers.png      the year-bearer dialogue
# monthbase.png    the month base dialogue
# reference.png    the first reference screen (F1)
# demo.png         the whole demonstration, animated (a key wait shown as
#                  1.5 seconds of a viewer's reading)
set -eu
shot=$1
out=$2
mkdir -p "$out"
"$shot" --shown "Press up- or down-arrow" "$out/main.png"
"$shot" --shown "Welcome to the self-demo" "$out/welcome.png"
"$shot" --mono --shown "Welcome to the self-demo" "$out/welcome-mono.png"
"$shot" --shown "L.c. = 10.8.12.5.7" --shown "Long count, e.g." "$out/longcount.png"
"$shot" --shown "Gregorian = 21 Dec 2012" --shown "Western date, e.g." "$out/western.png"
"$shot" --shown "Dates in current era within range" --shown "Press a key to" "$out/round.png"
"$shot" --shown " days" --shown "Operation, e.g." "$out/pictun.png"
"$shot" --shown "Enter correlation number (or name):" "$out/correlation.png"
"$shot" --shown "Q U E N V A R" --shown "Akbal, Lamat, Ben, Eznab" "$out/bearers.png"
"$shot" --shown "Enter month base number (0/1):" "$out/monthbase.png"
"$shot" --shown "Tzolkin days" --shown "Haab months" "$out/reference.png"
"$shot" --animate --scale 1 "$out/demo.png"
echo "pictures drawn in $out"
