#!/usr/bin/env bash
# An angle dimension between two crossing lines is drawn at once as an arc from the first line
# counter-clockwise to the second, through the text point, with its value text.
#
# Drives the program like a user (session.sh): a horizontal and a 45-degree line with the two-point
# line command, then the angle dimension command picks the horizontal line right of the crossing, the
# slanted line above it, and places the arc between them. Exit status 0 when every check holds.
set -euo pipefail

scenario=angle_dimension
source "$(dirname "$0")/session.sh"

# Window pixels of the main window at 1024 x 768: the first button of the line group and the angle
# dimension button (third in the second row of the dimension group) of the CAD tab, and points of the
# drawing view.
line_button=(15 136)
angle_dim_button=(72 360)

click "${line_button[@]}"
xdotool windowfocus "$window"
click 430 500
click 730 500
click 480 550
click 680 350

click "${angle_dim_button[@]}"
xdotool windowfocus "$window"
click 690 500 # the horizontal line right of the crossing
click 630 400 # the slanted line above the crossing
click 700 430 # the text point
take_screen

# The point at a direction (degrees) from the crossing (530, 500), as far as the text point is.
at() {
    awk -v a="$1" 'BEGIN { r = sqrt(170 * 170 + 70 * 70); t = a * atan2(0, -1) / 180;
                           printf "%d %d\n", 530 + r * cos(t) - 3, 500 - r * sin(t) - 3 }'
}

# The arc runs counter-clockwise from the horizontal line to the slanted one, the 45-degree side...
for a in 5 12 35 41; do
    read -r x y < <(at "$a")
    (( $(marked "$x" "$y" 7 7 | wc -l) >= 1 )) || fail "no dimension arc at $a degrees"
done
# ...and not round the other, reflex side.
for a in -20 70 135 200 225; do
    read -r x y < <(at "$a")
    (( $(marked "$x" "$y" 7 7 | wc -l) == 0 )) || fail "a dimension arc at $a degrees"
done

# The value text beside the text point, right of the arc.
(( $(marked 702 420 12 11 | wc -l) >= 5 )) || fail "no value text at the text point"

echo "PASS: angle dimension drawn between the two lines with its text"
