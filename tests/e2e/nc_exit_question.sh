#!/usr/bin/env bash
# Ending the program with an edited NC program asks first: a program typed into the VIEW tab's editor,
# then File > 終了 on the CAD tab brings up the question whether the program's changes may be lost, in
# words of its own (not the drawing's question). No keeps the program running with the text in the
# editor; Yes ends it.
#
# Drives the program like a user (session.sh): the VIEW tab, blocks typed into the editor, the CAD tab,
# Alt+F X for File > 終了, the question's text selected with the mouse and read from the primary
# selection, Escape (No) and Return (Yes); the editor's text selected with Ctrl+A and read the same way.
# Exit status 0 when every check holds.
set -euo pipefail

scenario=nc_exit_question
source "$(dirname "$0")/session.sh"

# Window pixels of the main window at 1024 x 768: the CAD and VIEW tabs and the NC editor.
cad_tab=(25 71)
view_tab=(128 71)
editor=(200 300)
blocks=$'G90G00X0.Y0.\nG01X12.345\nM30'

# The editor's whole text, selected and read from the primary selection.
editor_text() {
    click "${view_tab[@]}"
    click "${editor[@]}"
    xdotool key ctrl+a
    sleep 0.3
    "$(dirname "$program")/selection_text" | tr -d '\r'
}
# File > 終了 on the CAD tab.
exit_from_menu() {
    click "${cad_tab[@]}"
    xdotool windowfocus "$window"
    xdotool key alt+f x
}

xdotool windowfocus "$window"
click "${view_tab[@]}"
click "${editor[@]}"
while IFS= read -r block; do
    xdotool type --delay 40 "$block"
    xdotool key Return
done <<<"$blocks"
[[ $(editor_text) == "$blocks"* ]] || fail "the typed program is not in the editor: $(editor_text)"

# No: the question names the NC program's changes; the program runs on with its text.
exit_from_menu
wait_for_box || fail "File > 終了 ended the program without a question about the NC program"
question=$(whole_box_text) || fail "no text could be selected in the question"
expected=$(lang_text 0305)
[[ -n $expected && $question == *"$expected"* ]] || fail "the question is not \"$expected\": $question"
xdotool key Escape
window_gone "$box" || fail "No did not close the question"
sleep 1
kill -0 "$program_pid" 2>/dev/null || fail "No ended the program"
[[ $(editor_text) == "$blocks"* ]] || fail "No lost the program's text: $(editor_text)"

# Yes: the program ends.
exit_from_menu
wait_for_box || fail "the second File > 終了 asked nothing"
xdotool key Return
for _ in $(seq 100); do kill -0 "$program_pid" 2>/dev/null || break; sleep 0.1; done
! kill -0 "$program_pid" 2>/dev/null || fail "Yes did not end the program"
program_pid=

echo "PASS: File > 終了 with an edited NC program asks; No keeps the text, Yes ends the program"
