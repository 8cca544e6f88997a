#!/usr/bin/env bash
# Trim removes the picked piece of a line between the two lines that cross it, and break splits a line
# where a click beside it falls, with the cut marked in red.
#
# Drives the program like a user (session.sh): a horizontal line crossed by two vertical ones with the
# two-point line command, the trim command picks the horizontal line between the crossings, the break
# command picks the left vertical line and clicks beside it; the drawing is saved and read back. Exit
# status 0 when every check holds.
set -euo pipefail

scenario=trim_and_break
source "$(dirname "$0")/session.sh"

# Window pixels of the main window at 1024 x 768: the first button of the line group, the break and trim
# buttons (the third and fifth of the edit group) and the save button; points of the drawing view.
line_button=(15 136)
break_button=(73 490)
trim_button=(129 490)
save_button=(46 40)

# Whether the last capture shows pure red within 3 of (x, y).
red_near() {
    convert "$work/screen.png" -crop 7x7+$(($1 - 3))+$(($2 - 3)) +repage txt:- | grep -q '#FF0000'
}

click "${line_button[@]}"
xdotool windowfocus "$window"
click_lines "330 420 730 420" "450 320 450 520" "610 320 610 520"

click "${trim_button[@]}"
xdotool windowfocus "$window"
click 530 420 # between the crossings
take_screen
drawn_near 530 420 && fail "the piece between the crossings is still drawn"
drawn_near 380 420 || fail "the piece left of the crossings is gone"
drawn_near 680 420 || fail "the piece right of the crossings is gone"

click "${break_button[@]}"
xdotool windowfocus "$window"
click 450 350 # the left vertical line
click 480 480 # beside it: the cut falls at (450, 480)
capture
red_near 450 480 || fail "no cut mark where the line was broken"

click "${save_button[@]}"
sleep 1
drawing=$(find "$work/prog" -name '*.lv1' | head -1)
[[ -n $drawing ]] || fail "the save button saved no drawing"
content=$("$(dirname "$program")/drawing_dump" "$drawing") || fail "the saved file cannot be read"
# The horizontal line in two, the left vertical line in two, the right one whole.
(($(grep -c '^line ' <<<"$content") == 5)) || fail "the drawing does not hold five lines: $content"
read -r _ x1 y1 x2 y2 < <(grep '^line ' <<<"$content" | sed -n 1p)
read -r _ vx1 vy1 vx2 vy2 < <(grep '^line ' <<<"$content" | sed -n 2p)
awk "BEGIN { exit !($x2 == $vx1) }" || fail "the trimmed line does not end at the crossing: $content"
read -r _ px1 py1 px2 py2 < <(grep '^line ' <<<"$content" | sed -n 5p)
awk "BEGIN { exit !($vx2 == $px1 && $vy2 == $py1 && $px1 == $px2 && $vy1 > $vy2 && $py1 > $py2) }" ||
    fail "the broken line's second piece does not go on from its first: $content"

echo "PASS: a line trimmed between two crossings and another broken beside a click, saved and read back"
