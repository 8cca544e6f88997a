#!/usr/bin/env bash
# Compensated contour machining refuses an outline whose corners turn too little for the control to
# notice onto small arcs, naming that cause: the outline of a real frame part (37 lines and arcs, fillets
# of radius 0.85 meeting their sides a few degrees off), written to a DXF file from its case file and
# opened on the command line, the compensated contour machining button, a tool of 2 and the depths typed
# on the MILL page and OK, a click on its side 11, then the start point typed 4 below the outline. The
# refusal's text is read from the box, and no stage is listed.
#
# Drives the program like a user (session.sh). Exit status 0 when every check holds.
set -euo pipefail

scenario=comp_contour_slight_corner
source "$(dirname "$0")/session.sh"

need_fixture ../cam-cases/real/refused-d2g-frame-parts-comp-G41-1.txt

# Window pixels of the main window at 1024 x 768: the CAM tab, its compensated contour machining button
# and the name cell of the stage list's first row.
cam_tab=(75 71)
comp_contour_button=(20 217)
name_cell=(42 598 160 12)

# The case's shape as LINE and ARC entities; its box, and the middle of its side 11, on stdout.
outline=$work/outline.dxf
read -r x0 y0 x1 y1 mx my < <(grep -m1 'shape:' "$fixture" | grep -oE 'L\([^)]*\)-\([^)]*\)|A\[[^]]*\]' |
    sed -e 's/^L(\(.*\),\(.*\))-(\(.*\),\(.*\))$/\1 \2 \3 \4/' \
        -e 's/^A\[c(\(.*\),\(.*\)) r\(.*\) a0 \(.*\)deg sweep \(.*\)deg\]$/\1 \2 \3 \4 \5/' | awk -v out="$outline" '
    function box(x, y) { if (NR == 1 && !seen++) { l = r = x; b = t = y }
        l = x < l ? x : l; r = x > r ? x : r; b = y < b ? y : b; t = y > t ? y : t }
    BEGIN { pi = atan2(0, -1); printf "0\r\nSECTION\r\n2\r\nENTITIES\r\n" > out }
    NF == 4 {
        printf "0\r\nLINE\r\n8\r\n0\r\n10\r\n%.15g\r\n20\r\n%.15g\r\n11\r\n%.15g\r\n21\r\n%.15g\r\n", $1, $2, $3, $4 > out
        box($1, $2); box($3, $4)
        if (NR == 12) { mx = ($1 + $3) / 2; my = ($2 + $4) / 2 }
    }
    NF == 5 {
        from = $5 < 0 ? $4 + $5 : $4; to = $5 < 0 ? $4 : $4 + $5
        printf "0\r\nARC\r\n8\r\n0\r\n10\r\n%.15g\r\n20\r\n%.15g\r\n40\r\n%.15g\r\n50\r\n%.15g\r\n51\r\n%.15g\r\n", $1, $2, $3, from, to > out
        for (a = from; a <= to; a += 0.5) box($1 + $3 * cos(a * pi / 180), $2 + $3 * sin(a * pi / 180))
        box($1 + $3 * cos(to * pi / 180), $2 + $3 * sin(to * pi / 180))
    }
    END { printf "0\r\nENDSEC\r\n0\r\nEOF\r\n" > out; print l, b, r, t, mx, my }')
[[ -n ${my:-} ]] || fail "no side 11 in the case's shape"

stop_program
start_program "$outline"
wait_for_title "$work/outline.lv1"
take_screen
read -r left top right bottom < <(black_box) || true
[[ -n ${bottom:-} ]] || fail "no outline on the screen"
# The drawing's box fills the black box; the screen's y runs down.
side_x=$(awk -v l="$left" -v r="$right" -v x0="$x0" -v x1="$x1" -v x="$mx" 'BEGIN { printf "%d", l + (r - l) * (x - x0) / (x1 - x0) + 0.5 }')
side_y=$(awk -v t="$top" -v b="$bottom" -v y0="$y0" -v y1="$y1" -v y="$my" 'BEGIN { printf "%d", b - (b - t) * (y - y0) / (y1 - y0) + 0.5 }')

click "${cam_tab[@]}"
click "${comp_contour_button[@]}"
mill_parameters 2 -2 1
click "$side_x" "$side_y" # side 11
typed "26,1.322"          # the start point 4 below the outline

refusal_shown b143 "corners too slight for the control onto small arcs"
take_screen
(( $(inked "${name_cell[@]}") < 10 )) || fail "a stage was listed for the outline"

echo "PASS: an outline whose slight corners the control runs through onto small arcs is refused for that"
