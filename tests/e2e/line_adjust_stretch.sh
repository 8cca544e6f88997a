#!/usr/bin/env bash
# A line is lengthened with the line adjust by a typed length at the end picked, then shortened with the
# stretch over a window around its other end, and one undo brings the stretch back.
#
# Drives the program like a user (tests/e2e/session.sh): a line with the two-point line command, the
# line adjust picking it near its right end with the length typed into the input box, then the stretch
# with two window corners clicked and the displacement typed. Exit status 0 when every check holds.
set -euo pipefail

scenario=line_adjust_stretch
source "$(dirname "$0")/session.sh"

# Window pixels of the main window at 1024 x 768: the first line button, the line adjust and the stretch
# of the command panel.
line_button=(15 136)
adjust_button=(15 490)
stretch_button=(213 610)

# The first and last column of row y from x0 to x1 that differ from the view's background (the paper
# outline stands at 434 and 844).
ends() { # y x0 x1
    convert "$work/screen.png" -crop "$(($3 - $2 + 1))x1+$2+$1" +repage txt:- |
        awk -v x0="$2" -v bg="$background" -F'[ ,:]+' \
            'NR > 1 && index($0, bg) == 0 { x = $1 + x0; if (first == "") first = x; last = x }
             END { print first, last }'
}

click "${line_button[@]}"
xdotool windowfocus "$window"
take_screen
click 500 300
click 580 300
take_screen
read -r left0 right0 < <(ends 300 450 830)
[[ -n $left0 ]] || fail "the line was not drawn"

click "${adjust_button[@]}"
click 575 300
typed "40"
take_screen
read -r left1 right1 < <(ends 300 450 830)
((left1 == left0)) || fail "the line adjust moved the far end: $left0 became $left1"
((right1 > right0 + 5)) || fail "the line was not lengthened at its right end: $right0 became $right1"

click "${stretch_button[@]}"
click $((left1 - 10)) 280
click $((left1 + 10)) 320
typed "20,0"
take_screen
read -r left2 right2 < <(ends 300 450 830)
((right2 == right1)) || fail "the stretch moved the end outside its window: $right1 became $right2"
((left2 > left1 + 5 && left2 < right2)) || fail "the stretch did not shorten the line: $left1 became $left2"

xdotool key ctrl+z
sleep 0.6
take_screen
read -r left3 right3 < <(ends 300 450 830)
((left3 == left1 && right3 == right1)) || fail "undo did not bring back the stretched end: $left3 $right3"

echo "PASS: the line lengthened by a typed length, its other end stretched by a window, and undone"
