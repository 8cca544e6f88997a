#!/usr/bin/env bash
# Compensated contour machining cuts a hole whose corner is a fillet of the tool's radius where the
# program begins and ends: a 40 x 24 hole typed into the input box with the two-point line command and
# fitted into the view (F3), its corner at the origin rounded with the fillet command (both sides clicked
# near the corner, the radius 3 typed, the candidate inside the corner clicked), then the compensated
# contour machining button, the arc entry button, a tool of 6 and the depths typed on the MILL page and
# OK, a click on the bottom side from inside and the start point typed in the middle of the hole. The hole
# is run counter-clockwise with G41 from the bottom side's start, so the fillet is its last element: the
# tool stands at the fillet's centre while it passes. The stage is listed, no refusal shown.
#
# Drives the program like a user (session.sh). Exit status 0 when every check holds.
set -euo pipefail

scenario=comp_contour_fillet_seam
source "$(dirname "$0")/session.sh"

# Window pixels of the main window at 1024 x 768: the first button of the line group, the fillet button
# (the seventh of the edit group), the CAM tab, its compensated contour machining button and the arc
# entry button.
line_button=(15 136)
fillet_button=(186 490)
cam_tab=(75 71)
comp_contour_button=(20 217)
arc_entry_button=(137 217)

click "${line_button[@]}"
xdotool windowfocus "$window"
typed_lines "0,0 40,0" "40,0 40,24" "40,24 0,24" "0,24 0,0"
xdotool key F3
take_screen
read -r left top right bottom < <(black_box) || true
[[ -n ${bottom:-} ]] || fail "no hole on the screen"
# The screen point of a drawing point of the hole, whose box fills the black box; the screen's y runs down.
at() { # x y
    echo $((left + (right - left) * $1 / 4000)) $((bottom - (bottom - top) * $2 / 2400))
}

click "${fillet_button[@]}"
xdotool windowfocus "$window"
click $(at 1000 0)   # the bottom side
click $(at 0 1000)   # the left side
typed 3
click $(at 88 88)    # the candidate inside the corner, on its circle nearest the corner
take_screen
drawn_near $(at 88 88) || fail "no fillet drawn in the corner"

click "${cam_tab[@]}"
click "${comp_contour_button[@]}"
click "${arc_entry_button[@]}"
mill_parameters 6 -3 1.5
read -r x y < <(at 2000 0)
click "$x" $((y - 2)) # the bottom side, from inside
typed "20,12"         # the start point in the middle of the hole

expect_stage_listed "the hole with a fillet of the tool's radius where the program begins and ends"

echo "PASS: a hole with a fillet of the tool's radius at the seam cut with compensation"
