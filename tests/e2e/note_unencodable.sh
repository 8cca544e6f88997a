#!/usr/bin/env bash
# A note with characters that a drawing cannot hold (its texts are CP932, which has no ⌀ and no 𠮷): the
# note is not written, a message names the two characters, and the input box keeps the text as typed.
# The text changed to characters the drawing holds becomes the note, and the saved file holds its CP932
# bytes. A drawing saved under a name the settings file cannot hold (⌀テスト.lv1) is written under that
# name, and the recent-file list the program leaves in the settings file holds no other name for it.
#
# Drives the program like a user (session.sh): the note button, a click for the note's position, the text
# typed into the input box and Enter, the message's text selected with the mouse and read from the
# primary selection, the box's text selected with Ctrl+A and read the same way; File > Save As (Alt+F A)
# with the name typed, and File > Exit (Alt+F X). Exit status 0 when every check holds.
set -euo pipefail

scenario=note_unencodable
source "$(dirname "$0")/session.sh"

refused='⌀8 穴 𠮷田 ①'
accepted='φ8 穴 吉田 ①'
name='⌀テスト.lv1'
# The characters of the three texts that are no ASCII.
bind_characters U2300 U7A74 U20BB7 U7530 U2460 U03C6 U5409 U30C6 U30B9 U30C8 || fail "the characters got no keys"
# Window pixels of the main window at 1024 x 768: the first button of the note group of the CAD tab, the
# input box, and the note's position in the drawing view.
note_button=(15 425)
input_box=(100 724)
nx=560 ny=400

note_box() { marked "$nx" $((ny - 30)) 200 40; }
# The input box's text, selected and read from the primary selection.
box_holds() {
    click "${input_box[@]}"
    xdotool key ctrl+a
    sleep 0.3
    "$(dirname "$program")/selection_text"
}

click "${note_button[@]}"
xdotool windowfocus "$window"
click "$nx" "$ny"
click "${input_box[@]}"
xdotool type --delay 150 "$refused"
xdotool key Return
told_in_box "the characters the drawing cannot hold" "^オペレーションエラー$" "$(lang_text 0038)" "「⌀」「𠮷」"
xdotool windowfocus "$window"
take_screen
(($(note_box | wc -l) == 0)) || fail "a note was drawn though its text was refused"
kept=$(box_holds) || fail "the input box holds no text"
[[ $kept == "$refused" ]] || fail "the input box holds \"$kept\", not the text as typed"

# Typed over the selected text, the new text becomes the note.
xdotool type --delay 150 "$accepted"
xdotool key Return
sleep 0.5
[[ -z $(other_window) ]] || fail "the text the drawing holds was refused too"
take_screen
(($(note_box | wc -l) >= 40)) || fail "no note drawn for \"$accepted\""

xdotool windowfocus "$window"
xdotool key alt+f a
focus_dialog
chooser=$dialog
xdotool type --delay 150 "$work/$name"
xdotool key Return
window_gone "$chooser" || fail "the save dialog did not close"
wait_for_title "$name"
[[ -f $work/$name ]] || fail "the drawing was not saved as $name: $(ls "$work")"
LC_ALL=C grep -q -F "$(printf '%s' "$accepted" | iconv -f UTF-8 -t CP932)" "$work/$name" ||
    fail "the drawing file does not hold the note's CP932 bytes"

xdotool windowfocus "$window"
xdotool key alt+f x
for _ in $(seq 100); do kill -0 "$program_pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$program_pid" 2>/dev/null; then fail "the program did not end"; fi
program_pid=
history=$(iconv -f CP932 -t UTF-8 "$work/prog/Lorvex2.ini" | tr -d '\r' | sed -n '/^\[FileHistory\]/,/^\[/p')
[[ $history != *"テスト"* ]] || fail "the recent-file list holds another name for $name: $history"

echo "PASS: ⌀ and 𠮷 named and kept in the input box, the note written as changed, $name left out of the recent files"
