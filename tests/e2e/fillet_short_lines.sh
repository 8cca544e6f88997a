#!/usr/bin/env bash
# Lines that lie wholly in the corner a fillet or chamfer cuts off are deleted, not lengthened and left
# under the new arc or line: the line (0,0)-(0,2.9999) rounded with radius 3 against (0,0)-(20,0) goes,
# and so do both lines 2 long of the corner at (30,19) chamfered 3. One Ctrl+Z brings back the two
# lines that the chamfer used up.
#
# Drives the program like a user (session.sh): the lines typed into the input box with the two-point
# line command and fitted into the view (F3); for each corner the fillet or chamfer button, a click on
# either line, the size typed, a click on the candidate inside the corner. Ctrl+S saves NoName.lv1, which
# drawing_dump reads; Ctrl+Z, and Ctrl+S again. Exit status 0 when every check holds.
set -euo pipefail

scenario=fillet_short_lines
source "$(dirname "$0")/session.sh"

# The sixth and seventh buttons of the edit group.
chamfer_button=(159 490)
fillet_button=(186 490)

click 15 136 # the two-point line command
xdotool windowfocus "$window"
typed_lines "0,0 20,0" "0,0 0,2.9999" "30,19 32,19" "30,19 30,21"
xdotool key F3
take_screen
read -r left top right bottom < <(black_box)
[[ -n ${bottom:-} ]] || fail "nothing was drawn"
# The window pixel of a point of the drawing, which spans 32 x 21.
at() { drawing_at "$1" "$2" 32 21; }
# The corner of two lines cut with the button's command: a click on each (x y of a point on it), the
# size 3, and a click on the candidate wanted.
corner() { # button-x button-y x1 y1 x2 y2 cx cy
    click "$1" "$2"
    xdotool windowfocus "$window"
    click $(at "$3" "$4")
    click $(at "$5" "$6")
    typed 3
    click $(at "$7" "$8")
}
# The fillet circle about (3, 3) passes 0.88 from either line nearest the corner (0, 0); the chamfer
# from (33, 19) to (30, 22) has its middle at (31.5, 20.5).
corner "${fillet_button[@]}" 10 0 0 1.5 0.88 0.88
corner "${chamfer_button[@]}" 31.5 19 30 20.5 31.5 20.8

has() { # line (an extended regular expression) what
    grep -Eqx "$1" <<<"$content" || fail "$2: $content"
}
count() { # kind
    grep -c "^$1 " <<<"$content" || true
}

saved_drawing "the cut drawing"
has "line 3 -?0 20 0" "the horizontal line does not run on from where the arc touches it"
has "arc 3 3 3 .*" "no arc rounds the corner at the origin"
has "line 33 19 30 22" "no chamfer cuts the corner at (30, 19)"
(($(count line) == 2 && $(count arc) == 1)) || fail "a line the fillet or chamfer used up is left: $content"

xdotool key ctrl+z
saved_drawing "the drawing after Ctrl+Z"
has "line 30 19 32 19" "Ctrl+Z did not bring back the chamfer's first line"
has "line 30 19 30 21" "Ctrl+Z did not bring back the chamfer's second line"
has "line 33 19 30 22" "Ctrl+Z took back the chamfer line with its lines"
(($(count line) == 4 && $(count arc) == 1)) || fail "Ctrl+Z took back more or less than the chamfer's lines: $content"

echo "PASS: lines inside the corner a fillet or chamfer cuts off are deleted, and one Ctrl+Z brings them back"
