#!/usr/bin/env bash
# A DXF file whose elliptical arcs end at a parameter below their start opens with each arc running
# from its start through parameter 0 to its end: the view shows them, and Save writes both as ellipses
# of the drawing, the one written seen from below (extrusion (0, 0, -1)) turned round so that it still
# runs counter-clockwise.
#
# Drives the program like a user (session.sh): the session's first start is ended and the program
# started on arcs.dxf (two ELLIPSE entities with groups 41 = 5 and 42 = 1, no $EXTMIN); Alt+F S saves
# arcs.lv1 beside it, which drawing_dump reads. Exit status 0 when every check holds.
set -euo pipefail

scenario=dxf_ellipse_through_zero
source "$(dirname "$0")/session.sh"

arcs=$work/arcs.dxf

dxf() { # lines...
    printf '%s\r\n' "$@"
}
dxf 0 SECTION 2 ENTITIES \
    0 ELLIPSE 8 0 10 60 20 150 30 0 11 50 21 0 31 0 40 0.5 41 5.0 42 1.0 \
    0 ELLIPSE 8 0 10 160 20 150 30 0 11 50 21 0 31 0 40 0.5 41 5.0 42 1.0 210 0 220 0 230 -1 \
    0 ENDSEC 0 EOF >"$arcs"

# Pixels of the drawing view that are not its background.
view_ink() { marked "$view_left" "$view_top" "$view_width" "$view_height" | wc -l; }

take_screen
empty=$(view_ink)
stop_program

start_program "$arcs"
wait_for_title "$work/arcs.lv1"
take_screen
(($(view_ink) > empty + 200)) || fail "the elliptical arcs are not on the screen"

xdotool windowfocus "$window"
xdotool key alt+f s
for _ in $(seq 50); do [[ -s $work/arcs.lv1 ]] && break; sleep 0.1; done
[[ -s $work/arcs.lv1 ]] || fail "Save did not write arcs.lv1"
content=$("$(dirname "$program")/drawing_dump" "$work/arcs.lv1") || fail "the saved file cannot be read"
# Centre, rotation, axes, then the parameters: from 5 on through 2 pi to 1 + 2 pi. The second has its
# minor axis pointing down, seen from below: in the drawing, whose minor axes point up, its parameter t
# is -t, and the arc runs from 2 pi - 1 to 4 pi - 5.
for ellipse in 'ellipse 60 150 0 100 50 5 7.28319' 'ellipse 160 150 0 100 50 5.28319 7.56637'; do
    grep -qx "$ellipse" <<<"$content" || fail "$ellipse is missing: $content"
done

echo "PASS: elliptical arcs that run through parameter 0 open and save as the file means them"
