#!/usr/bin/env bash
# Printing to a PDF file of the drawing's name that is there already asks before it replaces the file.
#
# Drives the program like a user (session.sh): a line typed into the input box, and a file of the name the
# print takes (the drawing's name with .pdf, beside the drawing) put there as another program's PDF.
# Ctrl+P opens the preview and Alt+P prints: the program asks whether to replace the file. Escape (No)
# brings up the printer setup dialog to choose another file, and cancelling it prints nothing: the file
# stays as it was. The second time Return (Yes) replaces it with the printed page, and a box says where
# it went. Exit status 0 when every check holds.
set -euo pipefail

scenario=print_replace_pdf
source "$(dirname "$0")/session.sh"

pdf=$work/prog/DRAW/NoName.pdf
supplied=$work/supplied.pdf
printf '%%PDF-1.4\n%% the supplier'"'"'s drawing\n' >"$supplied"

# Alt+P in the preview: the question whether to replace the file, answered with the key given.
print_and_answer() { # key
    xdotool windowfocus "$preview"
    xdotool key alt+p
    answer_box "$1" "printing over an existing file"
}

xdotool windowfocus "$window"
typed "0,0"
typed "200,100"
mkdir -p "$(dirname "$pdf")"
cp "$supplied" "$pdf"

# No: the setup dialog offers to choose another file; cancelled, nothing is printed.
open_preview
print_and_answer Escape
setup=$(window_named "^印刷$")
[[ -n $setup ]] || fail "No opened no printer setup dialog"
xdotool windowfocus "$setup"
xdotool key Escape
gone "^印刷$" || fail "the printer setup dialog did not close"
gone "印刷プレビュー" || fail "the preview stayed open"
cmp -s "$supplied" "$pdf" || fail "No changed the existing file"

# Yes: the file is replaced by the printed page, and a box says so.
open_preview
print_and_answer Return
answer_box Return "the box that says where the PDF went"
gone "印刷プレビュー" || fail "printing left the preview open"
! cmp -s "$supplied" "$pdf" || fail "Yes left the existing file as it was"
rm -f "$work/page.pgm"
pdftoppm -r 25.4 -gray -singlefile "$pdf" "$work/page" || fail "the replaced file is no PDF pdftoppm reads"
dark=$(convert "$work/page.pgm" -threshold 90% -negate -format '%[fx:round(mean*w*h)]' info:)
((dark > 50)) || fail "the replaced file does not show the line ($dark dark pixels)"

echo "PASS: No keeps an existing PDF file and offers another, Yes replaces it and says where it went"
