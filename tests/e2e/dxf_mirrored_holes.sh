#!/usr/bin/env bash
# A real part drawing whose CAD program wrote some of its holes and cut-out corners mirrored (extrusion
# direction (0, 0, -1)) opens with each where the file puts it: the view shows the small hole near the
# top right corner and nothing where a reading that ignored the direction would put it, at the left
# edge; Save writes the four corner holes at their places, moved by the file's lower-left extent.
#
# Drives the program like a user (session.sh): the session's first start is ended and the program
# started on a copy of ../shared/fixtures/parts/d2g-stir-1.dxf (a 160 x 119.2 plate, $EXTMIN
# -76.6, -60.5); the view is fitted to the drawing, so the plate's outline, the outermost ink, gives
# where a point of the drawing is shown. Alt+F S saves stir.lv1 beside it, which drawing_dump reads.
# Exit status 0 when every check holds.
set -euo pipefail

scenario=dxf_mirrored_holes
source "$(dirname "$0")/session.sh"

need_fixture parts/d2g-stir-1.dxf
part=$work/stir.dxf
cp "$fixture" "$part"

stop_program
start_program "$part"
wait_for_title "$work/stir.lv1"
take_screen

# The plate's outline in the drawing, less the extent's corner, and on the screen: the box of the ink
# of the drawing's colour, the commonest but the background's (the paper's frame has another).
plate=(0.089655 0.053899 160.089655 119.253899)
view_pixels() {
    convert "$work/screen.png" -crop "${view_width}x${view_height}+${view_left}+${view_top}" +repage txt:-
}
ink=$(view_pixels | awk -F'[ ,:]+' -v bg="$background" 'NR > 1 && index($0, bg) == 0 { n[$(NF - 1)]++ }
    END { for (c in n) if (n[c] > most) { most = n[c]; colour = c } print colour }')
read -r left top right bottom < <(view_pixels | awk -F'[ ,:]+' -v ink="$ink" 'NR > 1 && $(NF - 1) == ink {
    if (l == "" || $1 < l) l = $1; if ($1 > r) r = $1; if (t == "" || $2 < t) t = $2; if ($2 > b) b = $2 }
    END { if (l != "") print l + '"$view_left"', t + '"$view_top"', r + '"$view_left"', b + '"$view_top"' }')
[[ -n ${bottom:-} ]] || fail "the view shows nothing of the drawing"
on_screen() { # x y in the drawing
    awk -v x="$1" -v y="$2" -v l="$left" -v t="$top" -v r="$right" -v b="$bottom" \
        -v x0="${plate[0]}" -v y0="${plate[1]}" -v x1="${plate[2]}" -v y1="${plate[3]}" \
        'BEGIN { printf "%d %d\n", l + (x - x0) / (x1 - x0) * (r - l) + 0.5, b - (y - y0) / (y1 - y0) * (b - t) + 0.5 }'
}
# Whether the view shows ink within two pixels of the point of the drawing: a hole of radius 0.45 is a
# ring about a pixel round its centre at this scale, and nothing else of the plate is nearer than six.
hole_at() { # x y in the drawing
    local sx sy
    read -r sx sy < <(on_screen "$1" "$2")
    (($(marked $((sx - 2)) $((sy - 2)) 5 5 | wc -l) > 0))
}
# The hole near the top right corner, written seen from below, and where it would be taken x for -x.
hole_at 149.878 112.54 || fail "no hole near the top right corner"
! hole_at 3.322 112.54 || fail "a hole at the left edge, where the file has none"

xdotool windowfocus "$window"
xdotool key alt+f s
for _ in $(seq 50); do [[ -s $work/stir.lv1 ]] && break; sleep 0.1; done
[[ -s $work/stir.lv1 ]] || fail "Save did not write stir.lv1"
content=$("$(dirname "$program")/drawing_dump" "$work/stir.lv1") || fail "the saved file cannot be read"
for hole in 'circle 10.3014 112.54 0.45' 'circle 10.3014 6.76758 0.45' 'circle 149.878 6.76758 0.45' \
    'circle 149.878 112.54 0.45'; do
    grep -qx "$hole" <<<"$content" || fail "$hole is missing: $(grep '^circle' <<<"$content")"
done

echo "PASS: a part drawing with holes written mirrored opens with each hole where the file puts it"
