#!/usr/bin/env bash
# The mouse mill on the CAM tab: the end depth and the depth per level typed into the parameter panel
# and OK, three clicks on the empty drawing, the last with Alt held, and End. The stage is listed and
# its tool bands drawn along the clicks. "Machining end" writes the program into the VIEW tab's editor:
# the second level repeats the first's feed move and the rapid move to the Alt point.
#
# Drives the program like a user (session.sh). Exit status 0 when every check holds.
set -euo pipefail

scenario=mouse_mill
source "$(dirname "$0")/session.sh"

# Window pixels of the main window at 1024 x 768: the CAM tab, its mouse mill and machining-end
# buttons, the edits of the end depth and the depth per level and the panel's OK.
cam_tab=(75 71)
mouse_mill_button=(47 190)
mill_stop_button=(79 129)
end_z_edit=(158 393)
step_edit=(158 416)
ok_button=(178 577)
# The name cell of the stage list's first row.
name_cell=(42 598 160 12)

click "${cam_tab[@]}"
click "${mouse_mill_button[@]}"
set_edit "${end_z_edit[@]}" -4
set_edit "${step_edit[@]}" 2
click "${ok_button[@]}"
xdotool windowfocus "$window"
click 450 300
click 650 300
point 650 450
xdotool keydown alt
xdotool click 1
xdotool keyup alt
sleep 0.4
xdotool key End
sleep 0.5
take_screen
(( $(inked "${name_cell[@]}") > 10 )) || fail "no stage listed"
drawn_near 550 300 || fail "no band along the first segment"
drawn_near 650 375 || fail "no band along the rapid segment"

click "${mill_stop_button[@]}"
sleep 0.5
xdotool key Return # OK: end the machining
sleep 1
take_screen
editor_text_inked 20 1000 || fail "the NC editor shows no program"
# Line 9 plunges to the first level, 10 feeds to the second point, 11 is the rapid move to the Alt
# point; 12 to 14 go back up, to the first point and down to the approach height; 15 plunges deeper.
for n in 9 10 11 15 16 17; do editor_line "$n" 20; done
same_text 10 16 && same_text 11 17 || fail "the second level does not repeat the first"
! same_text 9 15 || fail "the two levels plunge to the same depth"
! same_text 10 11 || fail "the rapid move to the Alt point looks like the feed move"

echo "PASS: a free polyline milled with a rapid segment and written level by level into the NC editor"
