#!/usr/bin/env bash
# Pocket machining on the CAM tab: a rectangle drawn on the CAD tab, the pocket button, the end depth,
# the depth per level and the step-over typed into the parameter panel and OK, a click on the
# rectangle's bottom side and one inside it for the start point; the stage is listed and its tool path
# drawn inside the rectangle, never outside. The zig-zag pocket of the same rectangle lists a second
# stage. "Machining end" writes the program into the VIEW tab's editor.
#
# Drives the program like a user (session.sh). Exit status 0 when every check holds.
set -euo pipefail

scenario=pocket_milling
source "$(dirname "$0")/session.sh"

# Window pixels of the main window at 1024 x 768: the first button of the line group on the CAD tab,
# the CAM tab, its pocket and machining-end buttons, the edits of the end depth, the depth per level and
# the step-over and the panel's OK; the rectangle's corners in the drawing view.
line_button=(15 136)
cam_tab=(75 71)
pocket_button=(75 186)
zigzag_button=(103 186)
mill_stop_button=(79 129)
end_z_edit=(158 393)
step_edit=(158 416)
step_over_edit=(158 485)
ok_button=(178 577)
left=450 top=250 right=750 bottom=450
# The inside of the name cells of the stage list's first two rows, clear of the grid lines.
name_cell=(45 595 150 8)
second_name_cell=(45 614 150 8)

click "${line_button[@]}"
xdotool windowfocus "$window"
click_lines "$left $top $right $top" "$right $top $right $bottom" "$right $bottom $left $bottom" \
    "$left $bottom $left $top"

click "${cam_tab[@]}"
click "${pocket_button[@]}"
set_edit "${end_z_edit[@]}" -3
set_edit "${step_edit[@]}" 2
set_edit "${step_over_edit[@]}" 4
click "${ok_button[@]}"
xdotool windowfocus "$window"
click 600 $((bottom - 2)) # the bottom side
click 600 350               # the start point inside
sleep 1
take_screen
(( $(inked "${name_cell[@]}") > 50 )) || fail "no stage listed"
(( $(inked "${second_name_cell[@]}") == 0 )) || fail "more than one stage listed"
# The passes fill the rectangle: marks across its middle, in every quarter, and none beyond its sides.
inside() { marked "$1" "$2" "$3" "$4" | wc -l; }
for box in "$((left + 20)) $((top + 20)) 100 60" "$((right - 120)) $((top + 20)) 100 60" \
    "$((left + 20)) $((bottom - 80)) 100 60" "$((right - 120)) $((bottom - 80)) 100 60"; do
    (( $(inside $box) > 20 )) || fail "no passes in the quarter at $box"
done
# The clicks snap to the grid, a few pixels off the corners clicked.
(( $(inside $((left - 16)) $((top + 20)) 8 160) == 0 )) || fail "a path left of the rectangle"
(( $(inside $((right + 4)) $((top + 20)) 10 160) == 0 )) || fail "a path right of the rectangle"
(( $(inside $((left + 20)) $((top - 16)) 260 10) == 0 )) || fail "a path above the rectangle"

# The zig-zag pocket of the same rectangle with the same parameters: a second stage.
click "${zigzag_button[@]}"
click "${ok_button[@]}"
xdotool windowfocus "$window"
click 600 $((bottom - 2))
click 600 350
sleep 1
take_screen
(( $(inked "${second_name_cell[@]}") > 50 )) || fail "no zig-zag stage listed"

click "${mill_stop_button[@]}"
sleep 0.5
xdotool key Return # OK: end the machining
sleep 1
take_screen
editor_text_inked 20 1000 || fail "the NC editor shows no program"

echo "PASS: a rectangle cleared as a pocket and a zig-zag pocket and written into the NC editor"
