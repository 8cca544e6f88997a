#!/usr/bin/env bash
# Undo and redo work after the page dialog as before it: a line drawn, the page dialog opened with F6,
# the dimension scale typed as 2 and OK clicked; with no further click Ctrl+Z takes the line back, and the
# undo button lights up before and goes grey after, while the redo button lights up.
#
# Drives the program like a user (session.sh): the line command's clicks in the view, F6, a click into
# the dialog's dimension scale, the keys, the OK button, then Ctrl+Z. Exit status 0 when every check holds.
set -euo pipefail

scenario=page_dialog_undo
source "$(dirname "$0")/session.sh"

# Window pixels of the main window at 1024 x 768: the undo and redo buttons; the page dialog's
# dimension scale and OK button on the screen, where the dialog comes up in the middle of the screen.
undo_button=(321 40)
redo_button=(350 40)
dim_scale=(627 582)
ok_button=(660 610)
y=250

# Whether a tool button is lit: its icon holds the blue of an enabled arrow.
lit() { # x y
    (($(convert "$work/screen.png" -crop "16x16+$(($1 - 8))+$(($2 - 8))" +repage -fx 'b > 0.6 && r < 0.4' \
        -format '%[fx:round(mean*w*h)]' info:) > 5))
}

click 15 136
xdotool windowfocus "$window"
click_lines "450 $y 750 $y"
point 600 400
take_screen
drawn_near 600 $y || fail "the line was not drawn"
lit "${undo_button[@]}" || fail "the undo button is not lit after the line"

xdotool key F6
focus_dialog
click "${dim_scale[@]}"
xdotool key ctrl+a
xdotool type 2
click "${ok_button[@]}"
gone "ページ設定" || fail "the page dialog stayed"
point 600 400
take_screen
lit "${undo_button[@]}" || fail "the undo button went grey after the page dialog"

xdotool key ctrl+z
sleep 0.5
take_screen
! drawn_near 600 $y || fail "Ctrl+Z after the page dialog left the line"
! lit "${undo_button[@]}" || fail "the undo button stayed lit with nothing left to take back"
lit "${redo_button[@]}" || fail "the redo button is not lit after the undo"

echo "PASS: after the page dialog Ctrl+Z takes the line back and the undo and redo buttons follow"
