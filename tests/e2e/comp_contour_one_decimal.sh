#!/usr/bin/env bash
# Compensated contour machining of a 40 x 20 rectangle with its program written to one decimal: the four
# sides typed into the input box with the two-point line command, the compensated contour machining
# button, one decimal set on the panel's SETTING page, a tool of 6 and the depths typed on the MILL page
# and OK, a click on the bottom side, then the start point typed 10 below it, 3 from its left end. The
# start point's foot splits the bottom side into pieces the rounding of one decimal reads well enough:
# the start point is taken where it is (no refusal, the stage is listed), and the program begins its
# cut at the foot.
#
# Drives the program like a user (session.sh). Exit status 0 when every check holds.
set -euo pipefail

scenario=comp_contour_one_decimal
source "$(dirname "$0")/session.sh"

# Window pixels of the main window at 1024 x 768: the first button of the line group on the CAD tab,
# the CAM tab, its compensated contour machining button, the panel's MILL and SETTING pages, the
# decimals on the SETTING page, the edits of the tool diameter, the end depth and the depth per level
# and the panel's OK.
line_button=(15 136)
cam_tab=(75 71)
comp_contour_button=(20 217)
mill_page=(32 96)
setting_page=(169 97)
decimals_spin=(172 546)
tool_edit=(158 278)
end_z_edit=(158 393)
step_edit=(158 416)
ok_button=(178 577)

click "${line_button[@]}"
xdotool windowfocus "$window"
typed_lines "0,0 40,0" "40,0 40,20" "40,20 0,20" "0,20 0,0"
take_screen
# The rectangle on the screen: the rows and columns of its black pixels in the view.
read -r left top right bottom < <(black_box) || true
[[ -n ${bottom:-} ]] || fail "no rectangle on the screen"
(( right - left > 40 )) || fail "the rectangle is too small to click: $left $top $right $bottom"

click "${cam_tab[@]}"
click "${comp_contour_button[@]}"
click "${setting_page[@]}"
set_edit "${decimals_spin[@]}" 1
click "${mill_page[@]}"
set_edit "${tool_edit[@]}" 6
set_edit "${end_z_edit[@]}" -5
set_edit "${step_edit[@]}" 2
click "${ok_button[@]}"
xdotool windowfocus "$window"
click $(((left + right) / 2)) "$bottom" # the bottom side
typed "3,-10"                           # the start point below it
expect_stage_listed "the start point at one decimal"

echo "PASS: a rectangle cut with compensation at one decimal from a start point near a corner"
