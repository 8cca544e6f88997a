#!/usr/bin/env bash
# A picture is traced into the drawing through the trace dialog, and Ctrl+Z takes all of it back at once.
#
# Drives the program like a user (session.sh): the Tools menu's trace item, the dialog's open button, the
# picture's path typed into the file dialog, the transfer button, then Ctrl+Z. The picture is a black
# square, which traces into four lines. Exit status 0 when every check holds.
set -euo pipefail

scenario=trace_undo
source "$(dirname "$0")/session.sh"

# 600 x 600 pixels with a black square of 400: 40 drawing units a side.
picture=$work/square.png
convert -size 600x600 xc:white -fill black -draw "rectangle 100,100 499,499" "$picture"

# Pixels of the drawing view (window pixels at 1024 x 768) that differ between two screens.
view_changes() {
    compare -metric AE -extract 740x560+270+95 "$1" "$2" null: 2>&1 || true
}

xdotool windowfocus "$window"
take_screen
cp "$work/screen.png" "$work/before.png"

# Tools menu, its third item.
xdotool key alt+t
sleep 0.5
xdotool key Down Down Return
dialog=$(window_named "^画像のトレース")
[[ -n $dialog ]] || fail "the trace dialog did not open"
eval "$(xdotool getwindowgeometry --shell "$dialog")"
# The buttons sit in one row at the dialog's bottom: the open button first, the transfer button after
# the threshold, the track bar and the three mode buttons.
buttons_y=$((Y + HEIGHT - 25))
click $((X + 50)) "$buttons_y"
[[ -n $(window_named "^トレースする画像を開く") ]] || fail "the picture's file dialog did not open"
sleep 0.5
xdotool type --delay 20 "$picture"
xdotool key Return
sleep 1.5
[[ -n $(window_named "square.png$") ]] || fail "the dialog did not take the picture"

click $((X + 455)) "$buttons_y"
sleep 1
[[ -z $(xdotool search --name "square.png$" 2>/dev/null) ]] || fail "the dialog did not close after the transfer"
take_screen
cp "$work/screen.png" "$work/traced.png"
changed=$(view_changes "$work/before.png" "$work/traced.png")
((changed >= 200)) || fail "nothing traced into the view ($changed pixels changed)"

xdotool windowfocus "$window"
sleep 0.3
xdotool key ctrl+z
take_screen
left=$(view_changes "$work/before.png" "$work/screen.png")
((left == 0)) || fail "$left pixels of the traced picture are left after one Ctrl+Z"

echo "PASS: a picture traced into the drawing ($changed pixels drawn) and taken back whole with one Ctrl+Z"
