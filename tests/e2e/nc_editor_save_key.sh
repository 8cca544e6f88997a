#!/usr/bin/env bash
# Ctrl+S in the NC editor saves the program as the editor's save button does: a program opened on the
# VIEW tab, one of its lines edited and Ctrl+S typed, the file holds the edit; the drawing is not saved.
#
# Drives the program like a user (session.sh): the VIEW tab, the open button and its file dialog, a
# click at the end of the first line, keys typed there, then Ctrl+S. Exit status 0 when every check
# holds.
set -euo pipefail

scenario=nc_editor_save_key
source "$(dirname "$0")/session.sh"

# Window pixels of the main window at 1024 x 768: the VIEW tab, the NC tool bar's open button and the
# editor.
view_tab=(128 71)
open_button=(46 40)
editor=(200 300)

file=$work/prog/NC/part.NC
mkdir -p "$(dirname "$file")"
printf 'G90G00X0.Y0.\nG01X10.\nM30\n' >"$file"

expect_file() { # text
    for _ in $(seq 50); do [[ $(cat "$file") == "$1" ]] && return 0; sleep 0.1; done
    fail "the saved program is not as expected: $(cat "$file")"
}

xdotool windowfocus "$window"
click "${view_tab[@]}"
click "${open_button[@]}"
focus_dialog
[[ $(xdotool getwindowname "$dialog") == "ファイルを開く" ]] ||
    fail "\"$(xdotool getwindowname "$dialog")\" came up instead of the open dialog"
xdotool type --delay 30 "$file"
xdotool key Return
gone "ファイルを開く" || fail "the open dialog stayed"
xdotool windowfocus "$window"

# The second block gets a Y word at its end.
click "${editor[@]}"
xdotool key ctrl+Home Down End
xdotool type --delay 40 "Y5."
sleep 0.3
[[ $(cat "$file") == $'G90G00X0.Y0.\nG01X10.\nM30' ]] || fail "the file changed before it was saved"

xdotool key ctrl+s
expect_file $'G90G00X0.Y0.\nG01X10.Y5.\nM30'
[[ -z $(other_window) ]] || fail "Ctrl+S brought up a window"

echo "PASS: Ctrl+S in the NC editor saves the edited program under its name"
