#!/usr/bin/env bash
# With the copy switch down, the parallel move makes copies of the selection set one typed displacement
# apart, and only the newest copy stays selected.
#
# Drives the program like a user (tests/e2e/session.sh): a line with the two-point line command, a window
# around it with the window selection, the copy switch, then the parallel move with the displacement and
# the count typed into the input box. Exit status 0 when every check holds.
set -euo pipefail

scenario=move_copies
source "$(dirname "$0")/session.sh"

# Window pixels of the main window at 1024 x 768: the first line button, the window selection, the
# parallel move and the copy switch of the command panel.
line_button=(15 136)
trap_button=(15 582)
move_button=(213 582)
copy_switch=(137 637)

# The rows of column x from y0 to y1 that differ from the view's background, one "y colour" line each.
column() { # x y0 y1
    convert "$work/screen.png" -crop "1x$(($3 - $2 + 1))+$1+$2" +repage txt:- |
        awk -v y0="$2" -v bg="$background" -F'[ ,:]+' 'NR > 1 && index($0, bg) == 0 { print $2 + y0, $NF }'
}

click "${line_button[@]}"
xdotool windowfocus "$window"
take_screen
click 500 300
click 580 300

click "${trap_button[@]}"
click 480 280
point 540 290
click 600 320
click "${copy_switch[@]}"
click "${move_button[@]}"
typed "0,20"
typed "2"
take_screen

# Three lines in column 540: the first where it was, the copies above it at equal steps.
mapfile -t rows < <(column 540 100 330)
((${#rows[@]} == 3)) || fail "expected three lines in column 540, found: ${rows[*]:-none}"
read -r y0 c0 <<<"${rows[2]}"
read -r y1 c1 <<<"${rows[1]}"
read -r y2 c2 <<<"${rows[0]}"
((y0 == 300)) || fail "the original line moved to y $y0"
((y0 - y1 > 5 && y0 - y1 == y1 - y2)) || fail "the copies are not one step apart: y $y0, $y1, $y2"
[[ $c0 == "$c1" ]] || fail "the original ($c0) and the first copy ($c1) differ in colour"
[[ $c2 != "$c1" ]] || fail "the newest copy is not drawn selected ($c2)"

echo "PASS: two copies with the copy switch down, one step apart, the newest selected"
