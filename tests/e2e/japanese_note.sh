#!/usr/bin/env bash
# A Japanese note typed into the input box is written into the drawing, and survives save and reopen:
# the drawing file holds the text's CP932 bytes, and the reopened drawing shows the note exactly as it
# was drawn.
#
# Runs the program on a virtual X display (Xvfb) in a program folder of its own and drives it with
# xdotool like a user: the note button, a click for the note's position in the drawing view, the text
# typed into the input box and Enter, the save button; then the program is started again with the saved drawing.
# Needs Xvfb, xdotool and ImageMagick (see session.sh). Exit status 0 when every check holds.
set -euo pipefail

scenario=japanese_note
source "$(dirname "$0")/session.sh"

text='日本語の注記'
keysyms=(U65E5 U672C U8A9E U306E U6CE8 U8A18) # its characters
# Window pixels of the main window at 1024 x 768: the save button of the main tool bar, the first button
# of the note group of the CAD tab, the input box, and the note's position in the drawing view, inside
# the paper outline.
save_button=(46 40)
note_button=(15 425)
input_box=(100 724)
nx=560 ny=400

# The box to the right of and above the note's position, where its text stands.
note_box() { marked "$nx" $((ny - 30)) 200 40; }

bind_characters "${keysyms[@]}" || fail "the note's characters got no keys"

click "${note_button[@]}"
xdotool windowfocus "$window"
take_screen
(( $(note_box | wc -l) == 0 )) || fail "the view is not empty where the note goes"

click "$nx" "$ny"
click "${input_box[@]}"
xdotool type --delay 150 "$text"
xdotool key Return
sleep 0.5
take_screen
note_box >"$work/note"
(( $(wc -l <"$work/note") >= 40 )) ||
    fail "no note drawn ($(wc -l <"$work/note") pixels): did Enter hand the typed text to the command?"
cp "$work/screen.png" "$work/written.png"

click "${save_button[@]}"
sleep 1
drawing=$(find "$work/prog" -name '*.lv1' | head -1)
[[ -n $drawing ]] || fail "the save button saved no drawing"
LC_ALL=C grep -q -F "$(printf '%s' "$text" | iconv -f UTF-8 -t CP932)" "$drawing" ||
    fail "the drawing file does not hold the note's CP932 bytes"

stop_program
start_program "$drawing"
take_screen
note_box >"$work/reopened"
cmp -s "$work/note" "$work/reopened" || fail "the reopened note stands elsewhere than the written one"
crop() { convert "$1" -crop 200x40+$nx+$((ny - 30)) +repage "$2"; }
crop "$work/written.png" "$work/written-note.png"
crop "$work/screen.png" "$work/reopened-note.png"
differing=$(compare -metric AE "$work/written-note.png" "$work/reopened-note.png" null: 2>&1 || true)
[[ $differing == 0 ]] || fail "$differing pixels of the reopened note differ from the written one"

echo "PASS: Japanese note typed, saved and read back as written"
