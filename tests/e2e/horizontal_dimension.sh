#!/usr/bin/env bash
# A horizontal dimension between the ends of two slanted lines is drawn at once, with its extension
# lines, its dimension line, an arrow head at each end and its value text.
#
# Drives the program like a user (session.sh): two lines with the two-point line command, then the
# horizontal dimension command picks each line near its lower end and places the dimension line below
# them. Exit status 0 when every check holds.
set -euo pipefail

scenario=horizontal_dimension
source "$(dirname "$0")/session.sh"

# Window pixels of the main window at 1024 x 768: the first buttons of the line and dimension groups
# of the CAD tab, and points of the drawing view.
line_button=(15 136)
horizontal_dim_button=(15 332)

click "${line_button[@]}"
xdotool windowfocus "$window"
click 530 300
click 550 500
click 730 300
click 750 500

click "${horizontal_dim_button[@]}"
xdotool windowfocus "$window"
click 549 490 # the left line near its lower end
click 749 490 # the right line near its lower end
click 650 570 # the dimension line's height and the text point
take_screen

# The dimension line: the row near the text point where most pixels between the line ends are drawn.
read -r row count < <(marked 560 562 180 16 | awk '{ n[$2]++ } END { for (r in n) print r, n[r] }' |
    sort -k2 -n | tail -1) || true
row=${row:-570} count=${count:-0}
((count >= 150)) || fail "no dimension line below the lines (best row $row: $count pixels)"

# Both extension lines run down from the line ends to the dimension line.
for x in 545 745; do
    (( $(marked "$x" 510 12 $((row - 515)) | wc -l) >= row - 515 )) || fail "no extension line near x $x"
done

# An arrow head at each end widens the line there: pixels above and below the dimension line.
for x in 548 738; do
    (( $(marked "$x" $((row - 2)) 16 5 | awk -v r="$row" '$2 != r' | wc -l) >= 3 )) ||
        fail "no arrow head near x $x"
done

# The value text above the middle of the dimension line.
(( $(marked 620 $((row - 14)) 60 12 | wc -l) >= 10 )) || fail "no value text above the dimension line"

echo "PASS: horizontal dimension drawn with arrows and text"
