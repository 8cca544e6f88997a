#!/usr/bin/env bash
# The fillet rounds the corner of two drawn lines: the four candidate circles are shown, a click on one
# chooses it, both lines end where it touches them and the arc between them is added.
#
# Drives the program like a user (session.sh): an L of two lines with the two-point line command, then
# the fillet command picks both lines, takes the radius typed into the input box, and a click on the
# candidate inside the corner chooses it; the drawing is saved and read back. Exit status 0 when every
# check holds.
set -euo pipefail

scenario=fillet_corner
source "$(dirname "$0")/session.sh"

# Window pixels of the main window at 1024 x 768: the first button of the line group, the fillet button
# (the seventh of the edit group) and the save button; points of the drawing view, about two pixels a
# unit. The corner of the L is at (430, 520); the fillet of radius 25 inside it is centred about (479, 471).
line_button=(15 136)
fillet_button=(186 490)
save_button=(46 40)

click "${line_button[@]}"
xdotool windowfocus "$window"
click_lines "430 520 730 520" "430 520 430 220"

click "${fillet_button[@]}"
xdotool windowfocus "$window"
click 630 520 # the horizontal line
click 430 320 # the vertical line
typed 25
take_screen
# The candidates: one circle in each quadrant of the corner.
drawn_near 480 420 || fail "no fillet candidate inside the corner"
drawn_near 380 420 || fail "no fillet candidate left of the corner"

click 445 505 # on the candidate inside the corner
take_screen
drawn_near 445 505 || fail "no fillet arc drawn"
# The horizontal line no longer runs into the corner (the paper's dotted edge passes close beside it).
drawn_near 448 520 && fail "the corner is still drawn"
drawn_near 380 420 && fail "a candidate's mark is left on the screen"
drawn_near 600 520 || fail "the horizontal line is gone"
drawn_near 430 300 || fail "the vertical line is gone"

click "${save_button[@]}"
sleep 1
drawing=$(find "$work/prog" -name '*.lv1' | head -1)
[[ -n $drawing ]] || fail "the save button saved no drawing"
content=$("$(dirname "$program")/drawing_dump" "$drawing") || fail "the saved file cannot be read"
read -r _ hx1 hy1 hx2 hy2 < <(grep '^line ' <<<"$content" | sed -n 1p)
read -r _ vx1 vy1 vx2 vy2 < <(grep '^line ' <<<"$content" | sed -n 2p)
read -r _ cx cy r start end < <(grep '^arc ' <<<"$content") || fail "no arc in the drawing: $content"
check() { awk "BEGIN { exit !($1) }" || fail "$2: $content"; }
check "$r == 25" "the arc's radius is not 25"
check "$hx1 == $cx && $hy1 == $hy2 && $hy1 == $cy - 25" "the horizontal line does not start under the centre"
check "$vy1 == $cy && $vx1 == $vx2 && $vx1 == $cx - 25" "the vertical line does not start left of the centre"
check "$start - 3.14159 < 1e-5 && 3.14159 - $start < 1e-5 && $end - 4.71239 < 1e-5 && 4.71239 - $end < 1e-5" \
    "the arc does not run from pi to 3 pi / 2"

echo "PASS: the corner of two lines rounded by a fillet chosen with a click, saved and read back"
