#!/usr/bin/env bash
# Contour machining refuses a contour that crosses itself, naming the crossing: a bow tie of four lines
# typed into the input box with the two-point line command and fitted into the view (F3), the contour
# machining button, the depths typed into the parameter panel and OK, a click on the bow tie's right
# side and one right of it for the start point. The refusal's text is selected with the mouse and read
# from the primary selection; Enter closes it and no stage is listed.
#
# Drives the program like a user (session.sh). Exit status 0 when every check holds.
set -euo pipefail

scenario=contour_crossing_itself
source "$(dirname "$0")/session.sh"

# The name cell of the stage list's first row.
name_cell=(42 598 160 12)

xdotool windowfocus "$window"
typed_lines "0,0 40,20" "40,20 40,0" "40,0 0,20" "0,20 0,0"
xdotool key F3
take_screen
read -r left top right bottom < <(black_box)
[[ -n ${bottom:-} ]] || fail "nothing was drawn"
# The window pixel of a point of the drawing: the bow tie spans left..right and bottom..top.
at() { # x y
    echo $((left + ($1 * (right - left) + 20) / 40)) $((bottom - ($2 * (bottom - top) + 10) / 20))
}

start_contour_machining -3 3
click $(at 40 5) # the right side
read -r x y < <(at 40 10)
click $((x + 60)) "$y" # the start point right of it

refusal_shown b142 "a contour that crosses itself"
take_screen
(( $(inked "${name_cell[@]}") < 10 )) || fail "a stage was listed for a contour that crosses itself"

echo "PASS: a contour that crosses itself refused with its message, no stage listed"
