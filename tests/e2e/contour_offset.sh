#!/usr/bin/env bash
# The contour offset command: a click on one side of a rectangle chains all four sides, which show
# highlighted, and a typed distance adds the rounded parallel contour outside the rectangle.
#
# Drives the program like a user (session.sh): a rectangle of four lines with the two-point line
# command, then the contour offset button of the Move group, a click just outside the bottom side and
# a blank that takes the distance offered. Exit status 0 when every check holds.
set -euo pipefail

scenario=contour_offset
source "$(dirname "$0")/session.sh"

# Window pixels of the main window at 1024 x 768: the contour offset button of the Move group of the
# CAD tab; the rectangle's corners in the drawing view.
offset_button=(158 610)
left=450 top=250 right=750 bottom=450

# The colour of the last capture at (x, y), and whether a colour shows within 2 pixels of (x, y).
colour_at() { convert "$work/screen.png" -crop "1x1+$1+$2" txt:- | tail -1 | grep -o '#[0-9A-F]\{6\}'; }
shows_near() { convert "$work/screen.png" -crop "5x5+$(($1 - 2))+$(($2 - 2))" txt:- | grep -q "$3"; }

draw_rectangle "$left" "$top" "$right" "$bottom"
take_screen
drawn=$(colour_at 600 "$bottom")
[[ $drawn != "$background" ]] || fail "no rectangle drawn"

click "${offset_button[@]}"
xdotool windowfocus "$window"
click 600 $((bottom + 3))
take_screen
chained=$(colour_at 600 "$bottom")
[[ $chained != "$drawn" && $chained != "$background" ]] || fail "the picked side is not highlighted"
for p in "$right 350" "600 $top" "$left 350"; do
    read -r x y <<<"$p"
    shows_near "$x" "$y" "$chained" || fail "the side at $p is not highlighted"
done

# A blank takes the distance offered for repetition, 10 at start.
xdotool key space
sleep 0.5
take_screen
# The parallel contour: drawn pixels outside the rectangle on all four sides, and none far beyond.
outside() { marked "$1" "$2" "$3" "$4" | wc -l; }
(( $(outside $((left + 20)) $((bottom + 5)) 260 200) > 0 )) || fail "nothing added below the rectangle"
(( $(outside $((left + 20)) 0 260 $((top - 5))) > 0 )) || fail "nothing added above the rectangle"
(( $(outside 0 $((top + 20)) $((left - 5)) 160) > 0 )) || fail "nothing added left of the rectangle"
(( $(outside $((right + 5)) $((top + 20)) 200 160) > 0 )) || fail "nothing added right of the rectangle"
(( $(outside $((left + 5)) $((top + 5)) 290 190) == 0 )) || fail "something was drawn inside the rectangle"

echo "PASS: a rectangle chained from one click and its parallel contour added outside it"
