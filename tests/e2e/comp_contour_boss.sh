#!/usr/bin/env bash
# Contour machining with cutter compensation round a boss: a circle of radius 10 typed into the input
# box with the circle command (its centre, then its radius), the compensated contour machining button
# with the default straight entry and tool, the depths typed into the parameter panel and OK, a click
# on the circle, then the start point typed 20 beyond it. The control follows the compensated circle
# from where the entry reaches it, so the start point is taken: no refusal, and the stage is listed.
#
# Drives the program like a user (session.sh). Exit status 0 when every check holds.
set -euo pipefail

scenario=comp_contour_boss
source "$(dirname "$0")/session.sh"

# Window pixels of the main window at 1024 x 768: the first button of the circle group of the CAD tab,
# the CAM tab, its compensated contour machining button, the edits of the end depth and the depth per
# level and the panel's OK.
circle_button=(15 202)
cam_tab=(75 71)
comp_contour_button=(20 217)
end_z_edit=(158 393)
step_edit=(158 416)
ok_button=(178 577)

click "${circle_button[@]}"
xdotool windowfocus "$window"
typed "0,0"
typed 10 # the radius
take_screen
# The circle's rightmost point: the black pixel furthest right in the view, on the circle's middle row.
read -r right middle < <(convert "$work/screen.png" -crop "${view_width}x${view_height}+${view_left}+${view_top}" \
    +repage txt:- | awk -F'[ ,:]+' 'NR > 1 && /#000000/ {
        if (top == "" || $2 < top) top = $2; if ($2 > bottom) bottom = $2; x[$2] = $1 > x[$2] ? $1 : x[$2] }
        END { if (top != "") { m = int((top + bottom) / 2); print x[m] + '"$view_left"', m + '"$view_top"' } }') || true
[[ -n ${right:-} ]] || fail "no circle on the screen"

click "${cam_tab[@]}"
click "${comp_contour_button[@]}"
set_edit "${end_z_edit[@]}" -5
set_edit "${step_edit[@]}" 2
click "${ok_button[@]}"
xdotool windowfocus "$window"
click "$right" "$middle" # the circle
typed "30,0"
expect_stage_listed "the start point 20 beyond the boss"

echo "PASS: a round boss cut with compensation and a straight entry from a start point 20 away"
