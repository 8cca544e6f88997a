#!/usr/bin/env bash
# A fillet that uses up a whole line deletes it: lines (0,0)-(20,0) and (0,0)-(0,3) rounded with radius 3
# inside their corner leave the arc and the horizontal line from (3,0) alone, and a slot 6 wide from
# (30,22) to (50,28) rounded with radius 3 at its four corners keeps no stub of its ends, whose arcs meet
# in their middles. One Ctrl+Z brings back the end that the last fillet used up.
#
# Drives the program like a user (session.sh): the lines typed into the input box with the two-point
# line command and fitted into the view (F3); for each corner the fillet button, a click on either line,
# the radius typed, a click on the candidate circle inside the corner. Ctrl+S saves NoName.lv1, which
# drawing_dump reads; Ctrl+Z, and Ctrl+S again. Exit status 0 when every check holds.
set -euo pipefail

scenario=fillet_used_up
source "$(dirname "$0")/session.sh"

fillet_button=(186 490)

click 15 136 # the two-point line command
xdotool windowfocus "$window"
typed_lines "0,0 20,0" "0,0 0,3" "30,22 50,22" "50,22 50,28" "50,28 30,28" "30,28 30,22"
xdotool key F3
take_screen
read -r left top right bottom < <(black_box)
[[ -n ${bottom:-} ]] || fail "nothing was drawn"
# The window pixel of a point of the drawing, which spans 50 x 28.
at() { drawing_at "$1" "$2" 50 28; }
# The corner of two lines rounded: a click on each (x y of a point on it), the radius, and a click on the
# candidate circle wanted.
fillet() { # x1 y1 x2 y2 cx cy
    click "${fillet_button[@]}"
    xdotool windowfocus "$window"
    click $(at "$1" "$2")
    click $(at "$3" "$4")
    typed 3
    click $(at "$5" "$6")
}
# The point of the fillet circle about (3, 3) nearest the corner (0, 0) lies 0.88 from either line.
fillet 10 0 0 1.5 0.88 0.88
fillet 40 22 30 23.5 30.88 22.88
fillet 40 28 30 26.5 30.88 27.12
fillet 40 22 50 23.5 49.12 22.88
fillet 40 28 50 26.5 49.12 27.12

check() { # condition what
    awk "BEGIN { exit !($1) }" || fail "$2: $content"
}
has() { # line (an extended regular expression) what
    grep -Eqx "$1" <<<"$content" || fail "$2: $content"
}

saved_drawing "the rounded drawing"
has "line 3 -?0 20 0" "the horizontal line does not run on from where the arc touches it"
has "line 33 22 47 22" "the slot's bottom does not run between its arcs"
has "line 47 28 33 28" "the slot's top does not run between its arcs"
check "$(grep -c '^line ' <<<"$content") == 3" "a line used up by a fillet is left as a stub"
check "$(grep -c '^arc 3 3 3 ' <<<"$content") == 1" "no arc rounds the corner of the two lines"
check "$(grep -c '^arc 33 25 3 ' <<<"$content") == 2" "the slot's left end is not two arcs"
check "$(grep -c '^arc 47 25 3 ' <<<"$content") == 2" "the slot's right end is not two arcs"

xdotool key ctrl+z
saved_drawing "the drawing after Ctrl+Z"
has "line 50 25 50 28" "Ctrl+Z did not bring back the stub of the right end"
has "line 50 28 33 28" "Ctrl+Z did not bring back the top as it was before the last fillet"
check "$(grep -c '^line ' <<<"$content") == 4 && $(grep -c '^arc ' <<<"$content") == 5" \
    "Ctrl+Z took back more or less than the last fillet's lines"

echo "PASS: fillets that use up a line delete it, and one Ctrl+Z brings it back"
