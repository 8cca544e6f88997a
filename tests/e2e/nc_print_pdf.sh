#!/usr/bin/env bash
# The NC program printed on a machine without a printer goes into a PDF file of its own: after the
# drawing was printed to its PDF file, a program typed into the VIEW tab's editor and the NC tool bar's
# print button with its question answered OK bring up a save dialog that proposes noname.pdf in the NC
# folder. Taken as it is, and once more with a name the user types, each file gets the program, whose
# blocks pdftotext reads back, and a box says where it went. The drawing's PDF file stays as it was. A
# print onto an existing file asks before it replaces it, and No leaves it as it was.
#
# Drives the program like a user (session.sh): a line typed into the input box and the drawing printed
# through the print preview (Ctrl+P, Alt+P), the VIEW tab, blocks typed into the editor, the print
# button, Return on the question, the file typed into the save dialog, each box's text selected with
# the mouse and read from the primary selection. Exit status 0 when every check holds.
set -euo pipefail

scenario=nc_print_pdf
source "$(dirname "$0")/session.sh"

# Window pixels of the main window at 1024 x 768: the VIEW tab, the NC editor and the NC tool bar's
# print button (the sixth, after "No").
view_tab=(128 71)
editor=(200 300)
print_button=(165 40)

drawing_pdf=$work/prog/DRAW/NoName.pdf
program_pdf=$work/program.pdf

# The print button and OK in its question; the save dialog that follows is in $dialog.
print_program() {
    xdotool windowfocus "$window"
    click "${print_button[@]}"
    focus_dialog
    xdotool key Return
    window_gone "$dialog" || fail "the question whether to print did not close"
    focus_dialog
    [[ $(xdotool getwindowname "$dialog") == "名前を付けて保存" ]] ||
        fail "the print asked for no file of its own: \"$(xdotool getwindowname "$dialog")\" came up"
}

# The drawing printed to its own PDF file: the print setup holds that file now.
xdotool windowfocus "$window"
typed "0,0"
typed "200,100"
open_preview
xdotool key alt+p
answer_box Return "the box that says where the drawing's PDF went"
gone "印刷プレビュー" || fail "printing left the preview open"
[[ -s $drawing_pdf ]] || fail "the drawing was not printed to $drawing_pdf"
cp "$drawing_pdf" "$work/drawing-before.pdf"

xdotool windowfocus "$window"
click "${view_tab[@]}"
click "${editor[@]}"
for block in G90G00X0.Y0. G01X12.345Y6.789 M30; do
    xdotool type --delay 40 "$block"
    xdotool key Return
done

# The file dialog named, or the proposal taken with Return, then the box that must say where the program
# went, and the program's blocks in that file.
printed_into() { # file [typed]
    local chooser=$dialog message text block
    if [[ -n ${2:-} ]]; then
        xdotool key ctrl+a
        xdotool type --delay 30 "$2"
    fi
    xdotool key Return
    window_gone "$chooser" || fail "the save dialog did not close"
    wait_for_box || fail "no box said where the program was printed"
    message=$(whole_box_text) || fail "no text could be selected in the box"
    [[ $message == *"$(lang_text 075f)"* && $message == *"$1"* ]] ||
        fail "the box does not say that the program went to $1: $message"
    xdotool key Return
    window_gone "$box" || fail "Return did not close the box"
    [[ -s $1 ]] || fail "no PDF file was written at $1"
    text=$(pdftotext -layout "$1" -) || fail "pdftotext cannot read $1"
    for block in G90G00X0.Y0. G01X12.345Y6.789 M30; do
        grep -qF "$block" <<<"$text" || fail "$1 does not show the block $block: $text"
    done
}

# The save dialog proposes the program's name with .pdf in the NC folder; then a name the user types.
print_program
printed_into "$work/prog/NC/noname.pdf"
print_program
printed_into "$program_pdf" "$program_pdf"
cmp -s "$drawing_pdf" "$work/drawing-before.pdf" || fail "the program's print changed the drawing's PDF file"

# Onto the same file again: the print asks before it replaces it, and No leaves it.
cp "$program_pdf" "$work/program-before.pdf"
print_program
chooser=$dialog
xdotool key ctrl+a
xdotool type --delay 30 "$program_pdf"
xdotool key Return
window_gone "$chooser" || fail "the save dialog did not close"
answer_box Escape "the question whether to replace the program's PDF file"
sleep 1
[[ -z $(other_window) ]] || fail "No was followed by another window"
cmp -s "$program_pdf" "$work/program-before.pdf" || fail "No changed the existing PDF file"

echo "PASS: the NC program printed into a PDF file the user named, the drawing's PDF untouched"
