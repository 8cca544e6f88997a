#!/usr/bin/env bash
# Compensated contour machining cuts round a hole drawn as three arcs of one circle (radius 0.108268, split
# at 90, 270 and 279 degrees, as an inch drawing gives it) from a start point whose foot lies 2.4 degrees
# before the joint at 270: the arcs written to a DXF file and opened on the command line, the compensated
# contour machining button, G42 and the turn-right button, a tool of 0.2 and the depths typed on the MILL
# page and OK, the hole dragged to the view's middle and zoomed with the wheel, a click on the arc from 90 to
# 270 degrees, then the start point typed 0.4 below the hole. The stage is listed, no refusal shown.
#
# Drives the program like a user (session.sh). Exit status 0 when every check holds.
set -euo pipefail

scenario=comp_contour_three_arc_hole
source "$(dirname "$0")/session.sh"

# Window pixels of the main window at 1024 x 768: the CAM tab, its compensated contour machining button,
# the turn-right button and the G42 button.
cam_tab=(75 71)
comp_contour_button=(20 217)
to_right_button=(22 242)
g42_button=(100 242)

outline=$work/hole.dxf
{
    printf '0\r\nSECTION\r\n2\r\nENTITIES\r\n'
    # Centre, radius, start and end angle (counter-clockwise, degrees) of each arc.
    while read -r x y r a b; do
        printf '0\r\nARC\r\n8\r\n0\r\n10\r\n%s\r\n20\r\n%s\r\n40\r\n%s\r\n50\r\n%s\r\n51\r\n%s\r\n' \
            "$x" "$y" "$r" "$a" "$b"
    done <<'ARCS'
14.6690456057568 -2.6421289763755205 0.108267716530579 89.9999999999998 270.0000000000000
14.6690456057544 -2.64212897649419 0.10826771641190901 269.99999999099606 279.00000000128605
14.6690456057548 -2.6421289763747602 0.108267716529814 278.99999999120503 89.99999999890771
ARCS
    printf '0\r\nENDSEC\r\n0\r\nEOF\r\n'
} >"$outline"

stop_program
start_program "$outline"
wait_for_title "$work/hole.lv1"
# The hole, a speck at the foot of the view, dragged to the view's middle with the middle button and zoomed
# there with the wheel until it is 150 pixels wide.
take_screen
read -r left top right bottom < <(black_box) || true
[[ -n ${bottom:-} ]] || fail "no hole on the screen"
point $(((left + right) / 2)) $(((top + bottom) / 2))
xdotool mousedown 2
point 500 500
point 641 382
xdotool mouseup 2
for _ in 1 2 3 4; do
    take_screen
    read -r left top right bottom < <(black_box) || true
    [[ -n ${bottom:-} ]] || fail "no hole on the screen"
    ((right - left < 150)) || break
    point $(((left + right) / 2)) $(((top + bottom) / 2))
    # A notch of the wheel zooms by 1.5: as many as take the hole to 200 pixels, were it as wide as it shows.
    notches=$(awk -v w=$((right - left + 1)) 'BEGIN { n = int(log(200 / w) / log(1.5)); print n < 1 ? 1 : n }')
    xdotool click --repeat "$notches" --delay 100 4
done
((right - left >= 150)) || fail "the hole is not zoomed"

click "${cam_tab[@]}"
click "${comp_contour_button[@]}"
click "${g42_button[@]}"
click "${to_right_button[@]}"
mill_parameters 0.2 -0.2 0.1
# The arc from 90 to 270 degrees, at 225 degrees round the hole's middle.
radius=$(((right - left) / 2))
click $((left + radius - radius * 707 / 1000)) $((top + radius + radius * 707 / 1000))
typed "14.647321,-3.150397" # the start point 0.4 below the hole

expect_stage_listed "the hole of three arcs cut outside with compensation"

echo "PASS: a hole drawn as three arcs cut outside with compensation from beside a joint"
