#!/usr/bin/env bash
# Compensated contour machining refuses a compensation side that cuts the contour across from the start
# point, naming the side: a 40 x 20 rectangle typed into the input box with the two-point line command,
# the compensated contour machining button with the turn-left button as it is and G42 pressed, a tool of
# 6 and the depths typed on the MILL page and OK, a click on the bottom side, then the start point typed
# 10 below it. The refusal's text is selected with the mouse and read from the primary selection, Enter
# closes it and no stage is listed; with G41 pressed, the start point typed again is taken.
#
# Drives the program like a user (session.sh). Exit status 0 when every check holds.
set -euo pipefail

scenario=comp_contour_side
source "$(dirname "$0")/session.sh"

# Window pixels of the main window at 1024 x 768: the CAM tab, its compensated contour machining button,
# the G41 and G42 buttons, and the name cell of the stage list's first row.
cam_tab=(75 71)
comp_contour_button=(20 217)
g41_button=(60 242)
g42_button=(100 242)
name_cell=(42 598 160 12)

typed_rectangle
click "${cam_tab[@]}"
click "${comp_contour_button[@]}"
click "${g42_button[@]}"
mill_parameters 6 -5 2
click $(((left + right) / 2)) "$bottom" # the bottom side
typed "20,-10"                          # the start point below it

refusal_shown b04f "a compensation side across from the start point"
[[ $(xdotool getwindowfocus) == "$window" ]] || xdotool windowfocus "$window"
take_screen
(( $(inked "${name_cell[@]}") < 10 )) || fail "a stage was listed for the side across from the start point"

click "${g41_button[@]}"
xdotool windowfocus "$window"
typed "20,-10"
expect_stage_listed "the start point with G41"

echo "PASS: G42 refused with its message where it cuts across from the start point, G41 taken"
