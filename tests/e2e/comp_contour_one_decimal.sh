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

# Window pixels of the main window at 1024 x 768: the CAM tab, its compensated contour machining button,
# the panel's MILL and SETTING pages and the decimals on the SETTING page.
cam_tab=(75 71)
comp_contour_button=(20 217)
mill_page=(32 96)
setting_page=(169 97)
decimals_spin=(172 546)

typed_rectangle
(( right - left > 40 )) || fail "the rectangle is too small to click: $left $top $right $bottom"

click "${cam_tab[@]}"
click "${comp_contour_button[@]}"
click "${setting_page[@]}"
set_edit "${decimals_spin[@]}" 1
click "${mill_page[@]}"
mill_parameters 6 -5 2
click $(((left + right) / 2)) "$bottom" # the bottom side
typed "3,-10"                           # the start point below it
expect_stage_listed "the start point at one decimal"

echo "PASS: a rectangle cut with compensation at one decimal from a start point near a corner"
