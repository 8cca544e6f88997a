#!/usr/bin/env bash
# The hatch command: a click on one side of a rectangle chains all four sides as the boundary, a right
# click answers that no more boundaries follow, and the typed angle 0 and pitch fill the rectangle with
# horizontal lines, which one Ctrl+Z takes back.
#
# Drives the program like a user (session.sh): a rectangle of four lines with the two-point line
# command, then the hatch button of the Edit group, a click just inside the bottom side, a right click,
# and the angle and the pitch typed into the input box. Exit status 0 when every check holds.
set -euo pipefail

scenario=hatching
source "$(dirname "$0")/session.sh"

# Window pixels of the main window at 1024 x 768: the hatch button of the Edit group of the CAD tab;
# the rectangle's corners in the drawing view.
hatch_button=(43 518)
left=450 top=250 right=750 bottom=450

# The rows of drawn pixels on the column x between the rows y1 and y2, one line per run of rows.
runs_on_column() { # x y1 y2
    marked "$1" "$2" 1 $(($3 - $2)) | awk 'NR == 1 || $2 != last + 1 { n++ } { last = $2 } END { print n + 0 }'
}

draw_rectangle "$left" "$top" "$right" "$bottom"
take_screen
(( $(runs_on_column 600 $((top + 4)) $((bottom - 4))) == 0 )) || fail "the rectangle is not empty"

click "${hatch_button[@]}"
xdotool windowfocus "$window"
click 600 $((bottom - 3))
# No more boundaries.
xdotool click 3
sleep 0.5
typed 0
typed 5
take_screen
lines=$(runs_on_column 600 $((top + 4)) $((bottom - 4)))
(( lines >= 5 )) || fail "only $lines hatch lines cross the middle of the rectangle"
(( $(runs_on_column 400 $((top + 4)) $((bottom - 4))) == 0 )) || fail "hatch lines reach left of the rectangle"
(( $(runs_on_column 800 $((top + 4)) $((bottom - 4))) == 0 )) || fail "hatch lines reach right of the rectangle"

xdotool key ctrl+z
take_screen
(( $(runs_on_column 600 $((top + 4)) $((bottom - 4))) == 0 )) || fail "Ctrl+Z left hatch lines behind"

echo "PASS: a rectangle hatched with $lines lines from one click, taken back with one Ctrl+Z"
