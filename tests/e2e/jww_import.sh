#!/usr/bin/env bash
# A JWW drawing of another program imported through the Convert menu: the open dialog takes the file's
# name, the drawing view then shows its lines, and the window title names the drawing after the file
# with ".lv1". The file is a copy of ../shared/fixtures/jww/Test1.jww in the scenario's own folder.
#
# Drives the program like a user (session.sh): Alt+C opens the Convert menu, whose last item is the JWW
# import; the file name is typed into the open dialog. Exit status 0 when every check holds.
set -euo pipefail

scenario=jww_import
source "$(dirname "$0")/session.sh"

# The drawing view of the main window at 1024 x 768 (see first_drawing.sh).
view_box=764x593+259+85
need_fixture jww/Test1.jww
file=$work/Test1.jww
cp "$fixture" "$file"

view_image() { # name
    convert "$work/screen.png" -crop "$view_box" +repage "$work/$1.png"
}
differing() { # name name
    compare -metric AE "$work/$1.png" "$work/$2.png" null: 2>&1 || true
}

xdotool windowfocus "$window"
take_screen
view_image empty

# Convert > the JWW import, the menu's last item.
xdotool key alt+c
sleep 0.5
xdotool key Up Return
focus_dialog
xdotool type --delay 50 "$file"
xdotool key Return

wait_for_title "$work/Test1.lv1"

# The file's 1642 lines fill much of the view.
take_screen
view_image imported
changed=$(differing empty imported)
((changed > 5000)) || fail "the view shows little of the drawing: $changed pixels changed"

echo "PASS: a JWW file imported through the Convert menu shows its lines in the drawing view"
