#!/usr/bin/env bash
# Box zoom with F2 brings a box dragged over a line to fill the view; Ctrl+C with a click on a base point
# copies the line into the transfer file, and Ctrl+V with a click pastes a copy of it there.
#
# Drives the program like a user (tests/e2e/session.sh): a line with the two-point line command, F2 and
# two clicks with the pointer moving between them, then Ctrl+C, a click on the line's middle and Return
# to the question whether the whole layer is to be copied (nothing is selected), then Ctrl+V and a click
# further down. Exit status 0 when every check holds.
set -euo pipefail

scenario=edit_zoom_and_clipboard
source "$(dirname "$0")/session.sh"

key() {
    xdotool key "$1"
    sleep 0.6
}
# Window pixels of the main window at 1024 x 768: the first button of the line group of the CAD tab, and
# the drawing view's centre (the view runs from x 259 to 1023 and from y 85 to 678).
line_button=(15 136)
centre=(641 382)

# Whether some pixel of the column x from y0 to y1 differs from the view's background.
ink() { # x y0 y1
    [[ -n $(marked "$1" "$2" 1 $(($3 - $2 + 1))) ]]
}

click "${line_button[@]}"
xdotool windowfocus "$window"
capture
read_background

# A line of 80 pixels.
click 500 250
click 580 250
point 300 600
capture
ink 540 246 254 || fail "no line drawn"
ink 850 374 390 && fail "something is drawn where the zoomed line goes"

# F2, and the box from (480, 220) to (600, 280) around the line: the box follows the pointer, and the
# second click zooms the line's middle to the view's centre, about 6.4 times as long (the box's width
# decides).
key F2
click 480 220
point 540 250
point 600 280
capture
ink 540 216 224 || fail "no box band follows the pointer"
click 600 280
point 300 600
capture
ink "${centre[0]}" $((centre[1] - 8)) $((centre[1] + 8)) || fail "the zoomed line does not pass the view's centre"
ink 850 374 390 || fail "the line is not zoomed (nothing at x 850)"
ink 540 246 254 && fail "the line is still where it was before the zoom"

# Ctrl+C and the base point at the line's middle; nothing is selected, so the program asks whether to take
# the whole layer, and Return answers yes. One line record: a 24-byte head and a 32-byte payload.
key ctrl+c
click "${centre[@]}"
key Return
[[ -f $work/prog/WORP.DAT ]] || fail "no transfer file written"
size=$(stat -c %s "$work/prog/WORP.DAT")
((size == 56)) || fail "the transfer file holds $size bytes, not one line record"

# Ctrl+V: the copy follows the pointer; a click puts it 120 pixels below the line. The question box
# took the focus, which comes back by hand without a window manager.
xdotool windowfocus "$window"
key ctrl+v
point "${centre[0]}" 470
capture
ink 850 462 478 || fail "no paste preview follows the pointer"
click "${centre[0]}" 502
point 300 600
capture
ink 850 494 510 || fail "no pasted line"
ink 850 374 390 || fail "the copied line is gone"
ink 850 462 478 && fail "the paste preview is left on the view"

echo "PASS: box zoom with F2; copy with Ctrl+C and paste with Ctrl+V and a click"
