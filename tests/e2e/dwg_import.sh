#!/usr/bin/env bash
# A DWG drawing imported through the Convert menu: the helper beside the program turns it into DXF,
# the drawing view then shows its lines, the window title names the drawing after the file with
# ".lv1", and Save writes its 16 lines and its text. Then the Convert menu's DWF import refuses its
# file with a message and leaves the drawing as it was.
#
# Drives the program like a user (session.sh): Alt+C opens the Convert menu, whose last three items
# are the DWG, DWF and JWW imports; the file name is typed into the open dialog. The DWG file is a copy
# of ../shared/fixtures/dwg/r14_v.dwg in the scenario's own folder. Exit status 0 when every check holds.
set -euo pipefail

scenario=dwg_import
source "$(dirname "$0")/session.sh"

# The drawing view of the main window at 1024 x 768 (see first_drawing.sh).
view_box=764x593+259+85
need_fixture dwg/r14_v.dwg
file=$work/r14_v.dwg
cp "$fixture" "$file"
printf 'not read\n' >"$work/plan.dwf"

view_image() { # name
    convert "$work/screen.png" -crop "$view_box" +repage "$work/$1.png"
}
differing() { # name name
    compare -metric AE "$work/$1.png" "$work/$2.png" null: 2>&1 || true
}
convert_item() { # presses of Up from the menu's top
    xdotool windowfocus "$window"
    xdotool key alt+c
    sleep 0.5
    for _ in $(seq "$1"); do xdotool key Up; done
    xdotool key Return
}

xdotool windowfocus "$window"
take_screen
view_image empty

# Convert > the DWG import, third from the end.
convert_item 3
focus_dialog
xdotool type --delay 50 "$file"
xdotool key Return
wait_for_title "$work/r14_v.lv1"
take_screen
view_image imported
changed=$(differing empty imported)
((changed > 500)) || fail "the view shows little of the drawing: $changed pixels changed"

xdotool windowfocus "$window"
xdotool key alt+f s
for _ in $(seq 50); do [[ -s $work/r14_v.lv1 ]] && break; sleep 0.1; done
[[ -s $work/r14_v.lv1 ]] || fail "Save did not write r14_v.lv1"
content=$("$(dirname "$program")/drawing_dump" "$work/r14_v.lv1") || fail "the saved file cannot be read"
(($(grep -c '^line ' <<<"$content") == 16)) || fail "the drawing does not hold 16 lines: $content"

# Convert > the DWF import: a message, and the drawing stays.
convert_item 2
refused_with_message "$work/plan.dwf" "$work/r14_v.lv1"

echo "PASS: a DWG file imported through the Convert menu shows and saves its lines; a DWF file is refused with a message"
