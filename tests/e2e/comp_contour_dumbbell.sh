#!/usr/bin/env bash
# Compensated contour machining cuts a dumbbell hole whose corridor is exactly as wide as the tool, which
# the tool passes touching both walls: two 20 x 20 chambers joined by a corridor 6 wide and 10 long typed
# into the input box with the two-point line command and fitted into the view (F3), then the compensated
# contour machining button, the arc entry button, a tool of 6 and the depths typed on the MILL page and
# OK, a click on the left chamber's bottom side from inside and the start point typed in that chamber's
# middle. The stage is listed, no refusal shown. Contour machining without compensation of the same hole
# is refused: its own offset falls apart into the two chambers' loops.
#
# Drives the program like a user (session.sh). Exit status 0 when every check holds.
set -euo pipefail

scenario=comp_contour_dumbbell
source "$(dirname "$0")/session.sh"

# Window pixels of the main window at 1024 x 768: the first button of the line group, the CAM tab, its
# contour machining and compensated contour machining buttons and the arc entry button.
line_button=(15 136)
cam_tab=(75 71)
contour_button=(172 163)
comp_contour_button=(20 217)
arc_entry_button=(137 217)

click "${line_button[@]}"
xdotool windowfocus "$window"
typed_lines "0,0 20,0" "20,0 20,7" "20,7 30,7" "30,7 30,0" "30,0 50,0" "50,0 50,20" \
    "50,20 30,20" "30,20 30,13" "30,13 20,13" "20,13 20,20" "20,20 0,20" "0,20 0,0"
xdotool key F3
take_screen
read -r left top right bottom < <(black_box) || true
[[ -n ${bottom:-} ]] || fail "no hole on the screen"
# The screen point of a drawing point of the hole, whose box fills the black box; the screen's y runs down.
at() { # x y
    echo $((left + (right - left) * $1 / 5000)) $((bottom - (bottom - top) * $2 / 2000))
}

click "${cam_tab[@]}"
click "${comp_contour_button[@]}"
click "${arc_entry_button[@]}"
mill_parameters 6 -3 1.5
read -r x y < <(at 1000 0)
click "$x" $((y - 2)) # the left chamber's bottom side, from inside
typed "10,10"         # the start point in the left chamber's middle

expect_stage_listed "the dumbbell whose corridor is as wide as the tool, cut with compensation"

click "${contour_button[@]}"
mill_parameters 6 -3 1.5
click "$x" $((y - 2))
typed "10,10"
refusal_shown b04e "the dumbbell cut without compensation"

echo "PASS: a corridor exactly as wide as the tool cut with compensation, refused without"
