#!/usr/bin/env bash
# A closed curve through five clicked points is drawn, then exploded into lines, and Ctrl+Z brings the
# curve back.
#
# Drives the program like a user (session.sh): the closed-curve button, five clicks in the drawing view
# and the End key; then the curve-explode button, a click on the curve and the piece count typed into
# the input box. A curve shows a small filled square on each of its points, its lines do not: the
# squares tell the curve from the lines that replace it. Exit status 0 when every check holds.
set -euo pipefail

scenario=curve_explode
source "$(dirname "$0")/session.sh"

# Window pixels of the main window at 1024 x 768: the closed-curve and the curve-explode buttons (the
# sixth and the eighth of the second row of the line group of the CAD tab), and the five points of
# the curve in the drawing view.
closed_curve_button=(155 165)
curve_explode_button=(211 165)
points=("560 300" "700 280" "760 380" "660 470" "540 420")
box=(480 220 340 310) # x y width height around the curve, with a margin

# The drawn pixels around the curve into $work/drawn.
read_drawn() { marked "${box[@]}" >"$work/drawn"; }
# The centres of the filled 3 x 3 squares among the drawn pixels, one "x y" line each.
squares() {
    awk '{ on[$1 "," $2] = 1; xs[NR] = $1; ys[NR] = $2 }
        END {
            for (i = 1; i <= NR; i++) {
                n = 0
                for (dx = -1; dx <= 1; dx++) for (dy = -1; dy <= 1; dy++) n += on[(xs[i] + dx) "," (ys[i] + dy)]
                if (n == 9) print xs[i], ys[i]
            }
        }' "$work/drawn"
}
# Whether every clicked point has a square within 8 pixels (the clicks go to the nearest grid points),
# and no square lies elsewhere.
squares_on_points() {
    squares >"$work/squares"
    for p in "${points[@]}"; do
        read -r x y <<<"$p"
        awk -v x="$x" -v y="$y" '($1 - x) ^ 2 + ($2 - y) ^ 2 <= 64 { found = 1 } END { exit !found }' \
            "$work/squares" || return 1
    done
    awk -v list="${points[*]}" 'BEGIN { n = split(list, c, " ") }
        { near = 0; for (i = 1; i < n; i += 2) if (($1 - c[i]) ^ 2 + ($2 - c[i + 1]) ^ 2 <= 64) near = 1
          if (!near) exit 1 }' "$work/squares"
}
# Whether the drawn pixels come within 8 pixels of every clicked point, and the closing span from the
# fifth point back to the first crosses the row half-way between them, left of both.
outline_closed() {
    for p in "${points[@]}"; do
        read -r x y <<<"$p"
        awk -v x="$x" -v y="$y" '($1 - x) ^ 2 + ($2 - y) ^ 2 <= 64 { found = 1 } END { exit !found }' \
            "$work/drawn" || return 1
    done
    awk '$2 == 360 && $1 >= 500 && $1 <= 560 { found = 1 } END { exit !found }' "$work/drawn"
}

click "${closed_curve_button[@]}"
xdotool windowfocus "$window"
take_screen
read_drawn
(($(wc -l <"$work/drawn") == 0)) || fail "the view is not empty where the curve goes"

for p in "${points[@]}"; do click $p; done
xdotool key End
sleep 0.6
take_screen
read_drawn
curve_pixels=$(wc -l <"$work/drawn")
((curve_pixels >= 400)) || fail "no curve drawn ($curve_pixels pixels)"
outline_closed || fail "the curve does not run through its five points and back to the first"
squares_on_points || fail "the curve does not show a square on each of its five points, and only there"

# A point of the curve between its first two points, clear of their squares.
pick=$(awk '{ d = ($1 - 630) ^ 2 + ($2 - 290) ^ 2; if (best == "" || d < best) { best = d; p = $1 " " $2 } }
    END { print p }' "$work/drawn")
click "${curve_explode_button[@]}"
xdotool windowfocus "$window"
click $pick
typed 10
take_screen
read_drawn
line_pixels=$(wc -l <"$work/drawn")
outline_closed || fail "the lines do not run through the five points and back to the first"
(($(squares | wc -l) == 0)) || fail "the curve's squares are still shown after the explode"
((line_pixels >= curve_pixels * 2 / 3)) || fail "too few pixels of lines ($line_pixels, the curve had $curve_pixels)"

# The first undo brings the curve back over its lines.
xdotool windowfocus "$window"
xdotool key ctrl+z
take_screen
read_drawn
squares_on_points || fail "Ctrl+Z did not bring the curve back"

echo "PASS: closed curve through five clicked points drawn, exploded into lines, and brought back by Ctrl+Z"
