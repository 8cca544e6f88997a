#!/usr/bin/env bash
# Contour machining refuses a start point from which the tool would go down into the part: a 100 x 60
# rectangle typed into the input box with the two-point line command and fitted into the view (F3),
# the contour machining button, the depths typed into the parameter panel and OK, a click on the
# rectangle's bottom side, then the start point typed 2 below that side, nearer than the tool's radius
# of 5. The refusal's text is selected with the mouse and read from the primary selection; Enter
# closes it, and a start point typed 20 below the side gives the stage in the stage list.
#
# Drives the program like a user (session.sh). Exit status 0 when every check holds.
set -euo pipefail

scenario=contour_start_point
source "$(dirname "$0")/session.sh"

# Window pixels of the main window at 1024 x 768: the CAM tab, its contour machining button, the edits
# of the end depth and the depth per level and the panel's OK.
cam_tab=(75 71)
contour_button=(172 163)
end_z_edit=(158 393)
step_edit=(158 416)
ok_button=(178 577)
# The name cell of the stage list's first row.
name_cell=(42 598 160 12)

xdotool windowfocus "$window"
for pair in "0,0" "100,0" "100,0" "100,60" "100,60" "0,60" "0,60" "0,0"; do typed "$pair"; done
xdotool key F3
take_screen
mapfile -t rows < <(black_rows)
((${#rows[@]} == 2)) || fail "expected the rectangle's two long sides on the screen, found rows: ${rows[*]:-none}"
bottom=${rows[1]%% *}
# A third of the way along the bottom side.
x=$(convert "$work/screen.png" -crop "${view_width}x1+${view_left}+${bottom}" +repage txt:- |
    awk -F'[ ,:]+' 'NR > 1 && /#000000/ { if (min == "" || $1 < min) min = $1; if ($1 > max) max = $1 }
                    END { print int(min + (max - min) / 3) + '"$view_left"' }')

click "${cam_tab[@]}"
click "${contour_button[@]}"
set_edit "${end_z_edit[@]}" -5
set_edit "${step_edit[@]}" 2
click "${ok_button[@]}"
xdotool windowfocus "$window"
click "$x" "$bottom" # the bottom side
typed "50,-2"

refusal_shown b047 "a start point inside the tool's reach"
[[ $(xdotool getwindowfocus) == "$window" ]] || xdotool windowfocus "$window"
take_screen
(( $(inked "${name_cell[@]}") < 10 )) || fail "a stage was listed for the refused start point"

typed "50,-20"
sleep 0.5
[[ -z $(other_window) ]] || fail "the start point 20 below the side was refused too"
take_screen
(( $(inked "${name_cell[@]}") > 10 )) || fail "no stage listed for the start point clear of the part"

echo "PASS: a start point inside the tool's reach refused with its message, one clear of the part machined"
