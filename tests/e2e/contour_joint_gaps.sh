#!/usr/bin/env bash
# Contour machining of a rectangle whose corners, as real drawings give them, lie micrometres apart: its
# four sides typed into the input box with the two-point line command, two of them ending a tenth of a
# micrometre and 0.0003 off the next one's start. The contour machining button, the depths typed into the
# parameter panel and OK, a click on the bottom side, then the start point typed below it. The chain
# takes the corners for closed ones: no refusal, the stage is listed and its path runs round all four
# sides.
#
# Drives the program like a user (session.sh). Exit status 0 when every check holds.
set -euo pipefail

scenario=contour_joint_gaps
source "$(dirname "$0")/session.sh"

# Window pixels of the main window at 1024 x 768: the first button of the line group on the CAD tab,
# the CAM tab, its contour machining button, the edits of the end depth and the depth per level and the
# panel's OK.
line_button=(15 136)
cam_tab=(75 71)
contour_button=(172 163)
end_z_edit=(158 393)
step_edit=(158 416)
ok_button=(178 577)

click "${line_button[@]}"
xdotool windowfocus "$window"
typed_lines "0,0 40,0" "40.0000001,0 40,30" "40,30 0,30" "0,30.0003 0,0"
take_screen
# The rectangle on the screen: the rows and columns of its black pixels in the view.
read -r left top right bottom < <(black_box) || true
[[ -n ${bottom:-} ]] || fail "no rectangle on the screen"
(( right - left > 40 && bottom - top > 30 )) || fail "the rectangle is too small to click: $left $top $right $bottom"

click "${cam_tab[@]}"
click "${contour_button[@]}"
set_edit "${end_z_edit[@]}" -5
set_edit "${step_edit[@]}" 2
click "${ok_button[@]}"
xdotool windowfocus "$window"
click $(((left + right) / 2)) "$bottom" # the bottom side
typed "20,-10"                          # the start point below it
expect_stage_listed "the rectangle"
# The tool path runs round the rectangle outside it, on every side.
outside() { marked "$1" "$2" "$3" "$4" | wc -l; }
width=$((right - left)) height=$((bottom - top))
(( $(outside $((left + width / 4)) $((top - 14)) $((width / 2)) 12) > 0 )) || fail "no path above the rectangle"
(( $(outside $((left + width / 4)) $((bottom + 3)) $((width / 2)) 12) > 0 )) || fail "no path below the rectangle"
(( $(outside $((left - 14)) $((top + height / 4)) 12 $((height / 2))) > 0 )) || fail "no path left of the rectangle"
(( $(outside $((right + 3)) $((top + height / 4)) 12 $((height / 2))) > 0 )) || fail "no path right of the rectangle"

echo "PASS: a rectangle whose corners lie micrometres apart machined round its contour"
