#!/usr/bin/env bash
# The File keys: Ctrl+S saves the drawing, Ctrl+N starts a new one and Ctrl+O opens a file again.
#
# Drives the program like a user (session.sh): a line typed into the input box, Ctrl+S with the input
# box still holding the keyboard writes the drawing under its name; Ctrl+N makes a new drawing; Ctrl+O
# opens the file dialog, where the saved file's name is typed. Exit status 0 when every check holds.
set -euo pipefail

scenario=file_keys
source "$(dirname "$0")/session.sh"

file=$work/prog/DRAW/NoName.lv1

xdotool windowfocus "$window"
typed "0,0"
typed "100,50"

xdotool key ctrl+s
for _ in $(seq 50); do [[ -s $file ]] && break; sleep 0.1; done
[[ -s $file ]] || fail "Ctrl+S wrote no drawing file"
content=$("$(dirname "$program")/drawing_dump" "$file") || fail "the saved file cannot be read"
grep -qx 'line 0 0 100 50' <<<"$content" || fail "the saved file lacks the typed line: $content"

xdotool key ctrl+n
wait_for_title "NewFile.lv1"

xdotool key ctrl+o
focus_dialog
xdotool type --delay 50 "NoName.lv1"
xdotool key Return
xdotool windowfocus "$window"
wait_for_title "$file"

echo "PASS: Ctrl+S saved the drawing, Ctrl+N started a new one and Ctrl+O opened the saved file"
