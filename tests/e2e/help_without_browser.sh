#!/usr/bin/env bash
# F1 where nothing can show the help page: a box says so in Japanese, with the help file's name. With the
# help file beside the program but no program to open it (no browser, no xdg-open), the box says that no
# program was found to show the help; with the file gone, that the help file is missing. Return closes
# each box and the program runs on.
#
# Drives the program like a user (session.sh): the program is started with a PATH that finds no program
# at all, so that no launcher is found whatever the machine has installed; F1 in the main window, and
# each box's text selected with the mouse and read from the primary selection. Exit status 0 when every
# check holds.
set -euo pipefail

scenario=help_without_browser
program_launcher=(env PATH=/nonexistent)
source "$(dirname "$0")/session.sh"

help_file=$work/prog/Lorvex2.html
cp "$(dirname "$program")/Lorvex2.html" "$help_file"

# F1, and the box that comes: its text must hold the message and the help file's name.
f1_says() { # message-id what
    xdotool windowfocus "$window"
    xdotool key F1
    wait_for_box || fail "F1 brought up no box ($2)"
    local message expected
    message=$(whole_box_text) || fail "no text could be selected in the box ($2)"
    expected=$(lang_text "$1")
    [[ -n $expected && $message == *"$expected"* ]] || fail "the box does not say \"$expected\" ($2): $message"
    [[ $message == *"$help_file"* ]] || fail "the box does not name the help file ($2): $message"
    [[ $message != *[A-Za-z][a-z]" "[a-z]* ]] || fail "the box speaks English ($2): $message"
    xdotool key Return
    window_gone "$box" || fail "Return did not close the box ($2)"
    kill -0 "$program_pid" 2>/dev/null || fail "the program ended ($2)"
}

f1_says 0035 "no program to show the help"
rm "$help_file"
f1_says 0034 "no help file"

echo "PASS: F1 without a browser, and without the help file, says why in Japanese"
