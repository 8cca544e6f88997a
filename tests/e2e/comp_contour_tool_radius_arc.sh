#!/usr/bin/env bash
# Compensated contour machining refuses a hole whose fillet of the tool's radius ends off the axes of its
# centre before a convex corner, a program the control stops on: a hole (bottom side (0,0)-(37,0), an arc
# of radius 3 about (37,3) turning 45 degrees, a side 12 long at 25 degrees, then round by (x,30) and
# (0,30)) written to a DXF file and opened on the command line, the compensated contour machining button,
# the straight entry button, a tool of 6 and the depths typed on the MILL page and OK (arcs by R, three
# decimals), a click on the bottom side from inside, then the start point (15,12) typed. The control would
# move the arc to within a hair of its centre and run it round from where the tool stands, a long way
# further than the 45 degrees written, which it refuses at the corner after it: the refusal that names the
# contour is read from the box, and no stage is listed.
#
# Drives the program like a user (session.sh). Exit status 0 when every check holds.
set -euo pipefail

scenario=comp_contour_tool_radius_arc
source "$(dirname "$0")/session.sh"

# Window pixels of the main window at 1024 x 768: the CAM tab, its compensated contour machining button,
# the straight entry button and the name cell of the stage list's first row.
cam_tab=(75 71)
comp_contour_button=(20 217)
line_entry_button=(109 217)
name_cell=(42 598 160 12)

# The hole as LINE and ARC entities (the arc counter-clockwise, in degrees).
outline=$work/hole.dxf
awk -v out="$outline" '
    BEGIN { printf "0\r\nSECTION\r\n2\r\nENTITIES\r\n" > out }
    $1 == "L" { printf "0\r\nLINE\r\n8\r\n0\r\n10\r\n%s\r\n20\r\n%s\r\n11\r\n%s\r\n21\r\n%s\r\n", $2, $3, $4, $5 > out }
    $1 == "A" { printf "0\r\nARC\r\n8\r\n0\r\n10\r\n%s\r\n20\r\n%s\r\n40\r\n%s\r\n50\r\n%s\r\n51\r\n%s\r\n", $2, $3, $4, $5, $6 > out }
    END { printf "0\r\nENDSEC\r\n0\r\nEOF\r\n" > out }' <<'HOLE'
L 0 0 37 0
A 37 3 3 -90 -45
L 39.121320343559642 0.87867965644035742 49.997013677 5.950136243
L 49.997013677 5.950136243 49.997013677 30
L 49.997013677 30 0 30
L 0 30 0 0
HOLE

stop_program
start_program "$outline"
wait_for_title "$work/hole.lv1"
take_screen
read -r left top right bottom < <(black_box) || true
[[ -n ${bottom:-} ]] || fail "no hole on the screen"
# The screen point of a drawing point of the hole, whose box (0,0)-(49.997,30) fills the black box; the
# screen's y runs down.
at() { # x y
    awk -v l="$left" -v r="$right" -v t="$top" -v b="$bottom" -v x="$1" -v y="$2" \
        'BEGIN { printf "%d %d\n", l + (r - l) * x / 49.997 + 0.5, b - (b - t) * y / 30 + 0.5 }'
}

click "${cam_tab[@]}"
click "${comp_contour_button[@]}"
click "${line_entry_button[@]}"
mill_parameters 6 -3 1.5
read -r x y < <(at 18.5 0)
click "$x" $((y - 2)) # the bottom side, from inside
typed "15,12"         # the start point inside the hole

refusal_shown b04b "a fillet of the tool's radius ending off the axes before a convex corner"
take_screen
(( $(inked "${name_cell[@]}") < 10 )) || fail "a stage was listed for the hole"

echo "PASS: a fillet of the tool's radius that the control would run on past its end is refused"
