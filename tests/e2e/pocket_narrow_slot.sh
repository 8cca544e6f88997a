#!/usr/bin/env bash
# A pocket of a slot a hair wider than the tool is cut: a 60 x 6.0012 rectangle turned by 30 degrees typed
# into the input box with the two-point line command and fitted into the view (F3), the pocket button, a
# tool of 6, the depths and a step-over of 2 typed into the parameter panel and OK, a click on the slot's
# lower side and one inside it for the start point. The tool centre may go along a strip 0.0012 wide down
# the slot's middle, less than three kernel zeros of the pocket's resolution: the pocket once sought the
# strip's inside beyond its far side and refused it for want of room. Now no box appears and the stage is
# listed.
#
# Drives the program like a user (session.sh). Exit status 0 when every check holds.
set -euo pipefail

scenario=pocket_narrow_slot
source "$(dirname "$0")/session.sh"

# Window pixels of the main window at 1024 x 768: the first button of the line group on the CAD tab, the
# CAM tab, its pocket button and the step-over's edit.
line_button=(15 136)
cam_tab=(75 71)
pocket_button=(75 186)
step_over_edit=(158 485)

click "${line_button[@]}"
xdotool windowfocus "$window"
# The corners: (5, 0), 60 along 30 degrees, and 6.0012 across.
corners=(5,0 56.9615242,30 53.9609242,35.1971917 1.9994,5.1971917)
typed_lines "${corners[0]} ${corners[1]}" "${corners[1]} ${corners[2]}" "${corners[2]} ${corners[3]}" \
    "${corners[3]} ${corners[0]}"
xdotool key F3
take_screen
read -r left top right bottom < <(black_box)
[[ -n ${bottom:-} ]] || fail "nothing was drawn"

click "${cam_tab[@]}"
click "${pocket_button[@]}"
set_edit "${step_over_edit[@]}" 2
mill_parameters 6 -3 2
# The slot's box on the screen spans x 1.9994 .. 56.9615 and y 0 .. 35.1972: the middle of its lower
# side, (30.9808, 15), and the slot's middle, the box's.
click $((left + (right - left) * 289814 / 549621)) $((bottom - (bottom - top) * 150000 / 351972))
click $(((left + right) / 2)) $(((top + bottom) / 2))
expect_stage_listed "the pocket of a slot 0.0012 wider than the tool"

echo "PASS: a slot 0.0012 wider than the tool pocketed, its stage listed"
