#!/usr/bin/env bash
# The island pocket refuses islands that cross one another: a 100 x 60 rectangle and two squares inside
# it that overlap, typed into the input box with the two-point line command and fitted into the view
# (F3), the island pocket button, the depths and the step-over typed into the parameter panel and OK, a click on the
# rectangle's bottom side, Y for another island, a click on the first square, Y, a click on the
# second, N. The refusal's text is selected with the mouse and read from the primary selection; Enter
# closes it, no stage is listed, and the command asks for the outer contour again.
#
# Drives the program like a user (session.sh). Exit status 0 when every check holds.
set -euo pipefail

scenario=island_pocket_crossing
source "$(dirname "$0")/session.sh"

# Window pixels of the main window at 1024 x 768: the CAM tab, its island pocket button, the edits of
# the end depth, the depth per level and the step-over and the panel's OK.
cam_tab=(75 71)
island_button=(131 186)
end_z_edit=(158 393)
step_edit=(158 416)
step_over_edit=(158 485)
ok_button=(178 577)
# The name cell of the stage list's first row.
name_cell=(42 598 160 12)

# Draws the closed polygon through the corners, a line a side.
polygon() { # x,y ...
    local corners=("$@") i
    for ((i = 0; i < ${#corners[@]}; i++)); do
        typed "${corners[i]}"
        typed "${corners[(i + 1) % ${#corners[@]}]}"
    done
}

xdotool windowfocus "$window"
polygon 0,0 100,0 100,60 0,60
polygon 20,15 50,15 50,45 20,45
polygon 40,10 70,10 70,30 40,30
xdotool key F3
take_screen
read -r left top right bottom < <(black_box)
[[ -n ${bottom:-} ]] || fail "nothing was drawn"
# The window pixel of a point of the drawing: the rectangle spans left..right and bottom..top.
at() { # x y
    echo $((left + ($1 * (right - left) + 50) / 100)) $((bottom - ($2 * (bottom - top) + 30) / 60))
}

click "${cam_tab[@]}"
click "${island_button[@]}"
set_edit "${end_z_edit[@]}" -3
set_edit "${step_edit[@]}" 3
set_edit "${step_over_edit[@]}" 4
click "${ok_button[@]}"
xdotool windowfocus "$window"
# The command asks in its prompt whether another island follows: Y or N typed over the drawing.
click $(at 50 0) # the rectangle's bottom side
xdotool key y
click $(at 30 15) # the first square's bottom side
xdotool key y
click $(at 60 10) # the second square's bottom side
xdotool key n

refusal_shown b10b "islands that cross"
take_screen
(( $(inked "${name_cell[@]}") < 10 )) || fail "a stage was listed for islands that cross"

echo "PASS: islands that cross one another refused with their message, no stage listed"
