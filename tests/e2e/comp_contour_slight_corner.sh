#!/usr/bin/env bash
# Compensated contour machining refuses an outline whose corners turn too little for the control to
# notice onto arcs, naming that cause: a slot of a real frame part (four lines and four arcs of radius
# 1.8 to 3.3, meeting at corners turning less than three degrees) written to a DXF file and opened on the
# command line, the compensated contour machining button, a tool of 3 and the depths typed on the MILL
# page and OK, a click on its bottom side, then the start point typed inside it. The refusal's text is
# read from the box, and no stage is listed.
#
# Drives the program like a user (session.sh). Exit status 0 when every check holds.
set -euo pipefail

scenario=comp_contour_slight_corner
source "$(dirname "$0")/session.sh"

# Window pixels of the main window at 1024 x 768: the CAM tab, its compensated contour machining button
# and the name cell of the stage list's first row.
cam_tab=(75 71)
comp_contour_button=(20 217)
name_cell=(42 598 160 12)

# The slot as LINE and ARC entities (arcs counter-clockwise, in degrees); its box, and the middle of its
# bottom side, on stdout.
outline=$work/slot.dxf
read -r x0 y0 x1 y1 mx my < <(awk -v out="$outline" '
    function box(x, y) { if (!seen++) { l = r = x; b = t = y }
        l = x < l ? x : l; r = x > r ? x : r; b = y < b ? y : b; t = y > t ? y : t }
    BEGIN { pi = atan2(0, -1); printf "0\r\nSECTION\r\n2\r\nENTITIES\r\n" > out }
    $1 == "L" {
        printf "0\r\nLINE\r\n8\r\n0\r\n10\r\n%s\r\n20\r\n%s\r\n11\r\n%s\r\n21\r\n%s\r\n", $2, $3, $4, $5 > out
        box($2, $3); box($4, $5)
        if (NR == 1) { mx = ($2 + $4) / 2; my = ($3 + $5) / 2 }
    }
    $1 == "A" {
        printf "0\r\nARC\r\n8\r\n0\r\n10\r\n%s\r\n20\r\n%s\r\n40\r\n%s\r\n50\r\n%s\r\n51\r\n%s\r\n", $2, $3, $4, $5, $6 > out
        for (a = $5; a <= $6; a += 0.5) box($2 + $4 * cos(a * pi / 180), $3 + $4 * sin(a * pi / 180))
        box($2 + $4 * cos($6 * pi / 180), $3 + $4 * sin($6 * pi / 180))
    }
    END { printf "0\r\nENDSEC\r\n0\r\nEOF\r\n" > out; print l, b, r, t, mx, my }' <<'SLOT'
L 50.5316637556611 27.01698589425413 70.242005442992536 27.01698589425412
A 70.427827029378605 28.772120118911939 1.7649435709201571 -96.043570134389682 22.976020702493791
L 72.052754627687889 29.461058511502539 67.866003068521323 41.497969244106372
A 65.142124976046787 40.884266110983589 2.7921574809217291 12.697011149934641 88.421894319924093
L 65.219020037343981 43.675364559232108 56.785757668472243 43.675364559232086
A 56.720905893185837 40.329260916488451 3.3467320389807589 88.889673403042124 156.6198761059124
L 53.648966182378189 41.657342899614157 48.049544876640716 30.42993181208956
A 50.134314350136862 29.337060314839182 2.3538546826691911 152.33570982957229 279.71851853087247
SLOT
)
[[ -n ${my:-} ]] || fail "no bottom side in the slot"

stop_program
start_program "$outline"
wait_for_title "$work/slot.lv1"
take_screen
read -r left top right bottom < <(black_box) || true
[[ -n ${bottom:-} ]] || fail "no slot on the screen"
# The slot's box fills the black box; the screen's y runs down.
side_x=$(awk -v l="$left" -v r="$right" -v x0="$x0" -v x1="$x1" -v x="$mx" 'BEGIN { printf "%d", l + (r - l) * (x - x0) / (x1 - x0) + 0.5 }')
side_y=$(awk -v t="$top" -v b="$bottom" -v y0="$y0" -v y1="$y1" -v y="$my" 'BEGIN { printf "%d", b - (b - t) * (y - y0) / (y1 - y0) + 0.5 }')

click "${cam_tab[@]}"
click "${comp_contour_button[@]}"
mill_parameters 3 -3 1.5
click "$side_x" "$((side_y - 2))" # the bottom side, from inside
typed "60.387,31.517"             # the start point inside the slot

refusal_shown b143 "corners too slight for the control onto arcs"
take_screen
(( $(inked "${name_cell[@]}") < 10 )) || fail "a stage was listed for the slot"

echo "PASS: a slot whose slight corners the control runs through onto arcs is refused for that"
