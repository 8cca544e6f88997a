#!/usr/bin/env bash
# Japanese typed while the drawing view has the keyboard focus arrives in the input box whole: kanji,
# full-width punctuation and digits, as a Japanese keyboard types them. The note command, a click for
# the note's place and 材質：A5052 板厚5 typed without a click into the box write that note, whose CP932
# bytes the saved drawing holds; the line command takes the point １０，２０ typed into the view.
#
# Drives the program like a user (session.sh): the note button, a click in the drawing view, the text
# typed and Return; the line button, the first point typed and Return, the second typed and Return; the
# save button, and what drawing_dump reads of the drawing saved. Exit status 0 when every check holds.
set -euo pipefail

scenario=typed_into_view
source "$(dirname "$0")/session.sh"

note='材質：A5052 板厚5'
keysyms=(U6750 U8CEA UFF1A U677F U539A UFF11 UFF10 UFF0C UFF12) # 材 質 ： 板 厚 １ ０ ， ２
# Window pixels of the main window at 1024 x 768: the save button, the first buttons of the line and
# note groups of the CAD tab, and the note's place in the drawing view, inside the paper outline.
save_button=(46 40)
line_button=(15 136)
note_button=(15 425)
nx=560 ny=400

bind_characters "${keysyms[@]}" || fail "the characters got no keys"

click "${note_button[@]}"
xdotool windowfocus "$window"
click "$nx" "$ny"
xdotool type --delay 150 "$note"
xdotool key Return
sleep 0.5

click "${line_button[@]}"
xdotool windowfocus "$window"
point "$nx" "$ny" # over the view, which has the focus, without a click
xdotool type --delay 150 '１０，２０'
xdotool key Return
sleep 0.5
xdotool type --delay 150 '２０，１０'
xdotool key Return
sleep 0.5

click "${save_button[@]}"
sleep 1
drawing=$(find "$work/prog" -name '*.lv1' | head -1)
[[ -n $drawing ]] || fail "the save button saved no drawing"
LC_ALL=C grep -q -F "$(printf '%s' "$note" | iconv -f UTF-8 -t CP932)" "$drawing" ||
    fail "the drawing file does not hold the note $note: $(LC_ALL=C grep -a -o '[[:print:]]*A5052[[:print:]]*' "$drawing" | iconv -f CP932 -t UTF-8 -c)"
lines=$("$(dirname "$program")/drawing_dump" "$drawing" | grep '^line ' || true)
[[ $lines == 'line 10 20 20 10' ]] || fail "the line typed as １０，２０ to ２０，１０ is not drawn so: ${lines:-no line}"

echo "PASS: a note and a point typed in Japanese into the focused drawing view arrive whole"
