#!/usr/bin/env bash
# Contour machining inside a hole the tool does not fit in says so: a 6 x 6 square hole typed into the
# input box with the two-point line command and fitted into the view (F3), the contour machining button on
# the CAM tab, a tool of 10 and the depths typed on the MILL page and OK, a click on the bottom side from
# inside and the start point typed in the middle. The refusal names a contour too small for the tool; with
# a tool of 4 the same picks list the stage.
#
# Drives the program like a user (session.sh). Exit status 0 when every check holds.
set -euo pipefail

scenario=contour_hole_too_small
source "$(dirname "$0")/session.sh"

# Window pixels of the main window at 1024 x 768: the first button of the line group, the CAM tab and its
# contour machining button.
line_button=(15 136)
cam_tab=(75 71)
contour_button=(172 163)

click "${line_button[@]}"
xdotool windowfocus "$window"
typed_lines "0,0 6,0" "6,0 6,6" "6,6 0,6" "0,6 0,0"
xdotool key F3
take_screen
read -r left top right bottom < <(black_box) || true
[[ -n ${bottom:-} ]] || fail "no hole on the screen"
at() { drawing_at "$1" "$2" 6 6; }

click "${cam_tab[@]}"
click "${contour_button[@]}"
mill_parameters 10 -3 1.5
read -r x y < <(at 3 0)
click "$x" $((y - 2)) # the bottom side, from inside
typed "3,3"           # the start point in the middle
refusal_shown b17c "a hole smaller than the tool"

click "${contour_button[@]}"
mill_parameters 4 -3 1.5
click "$x" $((y - 2))
typed "3,3"
expect_stage_listed "the hole with a tool that fits it"

echo "PASS: a hole smaller than the tool refused, naming it; with a tool that fits, the stage listed"
