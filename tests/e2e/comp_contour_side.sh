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

# Window pixels of the main window at 1024 x 768: the first button of the line group on the CAD tab,
# the CAM tab, its compensated contour machining button, the G41 and G42 buttons, the edits of the tool
# diameter, the end depth and the depth per level and the panel's OK.
line_button=(15 136)
cam_tab=(75 71)
comp_contour_button=(20 217)
g41_button=(60 242)
g42_button=(100 242)
tool_edit=(158 278)
end_z_edit=(158 393)
step_edit=(158 416)
ok_button=(178 577)
name_cell=(42 598 160 12)

click "${line_button[@]}"
xdotool windowfocus "$window"
typed_lines "0,0 40,0" "40,0 40,20" "40,20 0,20" "0,20 0,0"
take_screen
read -r left top right bottom < <(black_box) || true
[[ -n ${bottom:-} ]] || fail "no rectangle on the screen"

click "${cam_tab[@]}"
click "${comp_contour_button[@]}"
click "${g42_button[@]}"
set_edit "${tool_edit[@]}" 6
set_edit "${end_z_edit[@]}" -5
set_edit "${step_edit[@]}" 2
click "${ok_button[@]}"
xdotool windowfocus "$window"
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
