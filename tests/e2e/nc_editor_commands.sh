#!/usr/bin/env bash
# A program typed into the NC editor is renumbered, has a word replaced everywhere through the replace
# dialog, and is saved under a chosen name; one undo takes the whole replacement back, and F7 steps
# through the program with the position labels following each block.
#
# Drives the program like a user (session.sh): the VIEW tab, keys typed into the editor, the "No"
# button and its question, the replace dialog's fields and its replace-all button, the save-as dialog,
# the undo and save buttons, and F7. Exit status 0 when every check holds.
set -euo pipefail

scenario=nc_editor_commands
source "$(dirname "$0")/session.sh"

# Window pixels of the main window at 1024 x 768: the VIEW tab, the NC tool bar's buttons, its position
# labels and the editor.
view_tab=(128 71)
save_button=(75 40)
save_as_button=(104 40)
renumber_button=(136 40)
replace_button=(261 40)
undo_button=(290 40)
labels_box=(686 30 272 21)
editor=(200 300)

file=$work/prog/NC/typed.NC
mkdir -p "$(dirname "$file")"

labels_image() { # name
    capture
    convert "$work/screen.png" -crop "${labels_box[2]}x${labels_box[3]}+${labels_box[0]}+${labels_box[1]}" \
        +repage "$work/$1.png"
}
differing() { # name name
    compare -metric AE "$work/$1.png" "$work/$2.png" null: 2>&1 || true
}
expect_file() { # text
    for _ in $(seq 30); do [[ -f $file && $(cat "$file") == "$1" ]] && return 0; sleep 0.1; done
    fail "the saved program is not as expected: $(cat "$file" 2>/dev/null || echo '(no file)')"
}
expect_dialog() { # title
    focus_dialog
    [[ $(xdotool getwindowname "$dialog") == "$1" ]] ||
        fail "\"$(xdotool getwindowname "$dialog")\" came up instead of \"$1\""
}

xdotool windowfocus "$window"
click "${view_tab[@]}"
click "${editor[@]}"
for block in G90G00X0.Y0. G01X10. G01X20.; do
    xdotool type --delay 40 "$block"
    xdotool key Return
done
xdotool type --delay 40 M30
sleep 0.3

# Renumbering asks first; OK numbers every block.
click "${renumber_button[@]}"
focus_dialog
xdotool key Return
sleep 0.3
xdotool windowfocus "$window"

# Replace all from the top of the program, through the replace dialog's fields.
click "${editor[@]}"
xdotool key ctrl+Home
click "${replace_button[@]}"
expect_dialog "置換"
xdotool type --delay 40 "G01"
xdotool key Tab
xdotool type --delay 40 "G1"
xdotool key alt+a
sleep 0.5
xdotool windowfocus "$window"

click "${save_as_button[@]}"
expect_dialog "名前を付けて保存"
xdotool type --delay 30 "$file"
xdotool key Return
sleep 0.5
xdotool windowfocus "$window"
expect_file $'N000G90G00X0.Y0.\nN001G1X10.\nN002G1X20.\nN003M30'

# One undo takes back every replacement; Save writes under the chosen name.
click "${undo_button[@]}"
click "${save_button[@]}"
expect_file $'N000G90G00X0.Y0.\nN001G01X10.\nN002G01X20.\nN003M30'

# F7 steps block by block; the labels show where each block left the tool.
labels_image before
xdotool key F7
sleep 0.5
labels_image first
xdotool key F7
sleep 0.5
labels_image second
(($(differing before first) > 0)) || fail "the labels did not follow the first step"
(($(differing first second) > 0)) || fail "the labels did not follow the second step"

echo "PASS: a typed NC program renumbered, replaced throughout in one undo step, saved, and stepped through"
