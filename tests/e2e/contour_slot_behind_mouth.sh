#!/usr/bin/env bash
# Contour machining refuses a hole whose slot the tool cannot reach: a 60 x 40 hole with a mouth 4 wide
# and, behind it, a slot 6.0005 wide and 20 deep, typed into the input box with the two-point line
# command and fitted into the view (F3); the contour machining button, a tool of 6 and the depths typed
# into the parameter panel and OK, a click on the hole's bottom side and one inside the hole for the
# start point. The tool cannot pass the mouth, and the slot, which it could cut, is a piece of its own:
# the refusal says the path falls apart at a neck narrower than the tool, rather than a stage going round
# the hole alone. Enter closes it and no stage is listed.
#
# Drives the program like a user (session.sh). Exit status 0 when every check holds.
set -euo pipefail

scenario=contour_slot_behind_mouth
source "$(dirname "$0")/session.sh"

# The name cell of the stage list's first row.
name_cell=(42 598 160 12)

click 15 136 # the two-point line command
xdotool windowfocus "$window"
typed_lines "0,0 60,0" "60,0 60,40" "60,40 32,40" "32,40 32,41" "32,41 33.00025,41" \
    "33.00025,41 33.00025,61" "33.00025,61 26.99975,61" "26.99975,61 26.99975,41" "26.99975,41 28,41" \
    "28,41 28,40" "28,40 0,40" "0,40 0,0"
xdotool key F3
take_screen
read -r left top right bottom < <(black_box)
[[ -n ${bottom:-} ]] || fail "nothing was drawn"
# The window pixel of a point of the drawing: the hole spans left..right and bottom..top.
at() { # x y
    echo $((left + ($1 * (right - left) + 30) / 60)) $((bottom - ($2 * (bottom - top) + 30) / 61))
}

click 75 71   # the CAM tab
click 172 163 # the contour machining button
mill_parameters 6 -3 3
click $(at 30 0)   # the bottom side
click $(at 10 10) # the start point inside the hole

refusal_shown b04e "a slot the tool cannot reach behind a narrower mouth"
take_screen
(( $(inked "${name_cell[@]}") < 10 )) || fail "a stage was listed that leaves the slot uncut"

echo "PASS: a slot behind a mouth narrower than the tool refused with its message, no stage listed"
