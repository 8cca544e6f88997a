#!/usr/bin/env bash
# A circle is drawn with two clicks, its centre and a point on it, and Ctrl+Z takes it back.
#
# Drives the program like a user (session.sh): the circle button, a click for the centre and one 50
# pixels to its right in the drawing view, then Ctrl+Z. Exit status 0 when every check holds.
set -euo pipefail

scenario=circle_undo
source "$(dirname "$0")/session.sh"

# Window pixels of the main window at 1024 x 768: the first button of the circle group of the CAD tab,
# and the circle in the drawing view, clear of the paper outline.
circle_button=(15 202)
cx=650 cy=380 r=50

# The box around the circle, with a margin.
around() { marked $((cx - r - 10)) $((cy - r - 10)) $((2 * r + 21)) $((2 * r + 21)); }

click "${circle_button[@]}"
xdotool windowfocus "$window"
take_screen
(( $(around | wc -l) == 0 )) || fail "the view is not empty where the circle goes"

click "$cx" "$cy"
click $((cx + r)) "$cy"
take_screen
# A ring: every drawn pixel lies about r from the centre (the clicks go to the nearest grid points), and
# it reaches all four sides.
around >"$work/ring"
(( $(wc -l <"$work/ring") >= 150 )) || fail "no circle drawn ($(wc -l <"$work/ring") pixels)"
off=$(awk -v cx="$cx" -v cy="$cy" -v r="$r" \
    '{ d = sqrt(($1 - cx) ^ 2 + ($2 - cy) ^ 2) - r; if (d > 5 || d < -5) n++ } END { print n + 0 }' "$work/ring")
((off == 0)) || fail "$off drawn pixels lie off the circle"
for side in '$1 < cx - r + 5' '$1 > cx + r - 5' '$2 < cy - r + 5' '$2 > cy + r - 5'; do
    (( $(awk -v cx="$cx" -v cy="$cy" -v r="$r" "$side" "$work/ring" | wc -l) > 0 )) ||
        fail "the circle does not reach the side where $side"
done

xdotool key ctrl+z
take_screen
(( $(around | wc -l) == 0 )) || fail "$(around | wc -l) pixels of the circle are left after Ctrl+Z"

echo "PASS: circle drawn with two clicks and taken back with Ctrl+Z"
