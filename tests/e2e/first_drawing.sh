#!/usr/bin/env bash
# A new user's first drawing: a line by two clicks of the line command, a second one by coordinates
# typed into the input box, F3 to fit the view, Save As, and the file opened again by a new start.
#
# Drives the program like a user (session.sh): the line command is current at start; after the two
# clicks, "0,0" Enter and "100,50" Enter are typed into the input box; F3 fits, the wheel zooms in and F3
# fits again; File > Save As names the file; the program ends and starts again on the file. Exit status 0
# when every check holds.
set -euo pipefail

scenario=first_drawing
source "$(dirname "$0")/session.sh"

# Window pixels of the main window at 1024 x 768: the drawing view runs from x 259 to 1023 and from y 85
# to 678; the paper's outline from x 434 to 844.
view_box=764x593+259+85
file=$work/prog/DRAW/first.lv1

# The drawing view of the screen taken last, as an image of its own.
view_image() { # name
    convert "$work/screen.png" -crop "$view_box" +repage "$work/$1.png"
}
# How many pixels of two view images differ.
differing() { # name name
    compare -metric AE "$work/$1.png" "$work/$2.png" null: 2>&1 || true
}
# How many pixels of a view image are black, the colour of the lines.
black() { # name
    convert "$work/$1.png" -fill white +opaque black -negate -format '%[fx:round(mean*w*h)]' info:
}
title_names() { # path
    [[ $(xdotool getwindowname "$window") == *"$1"* ]]
}
wait_for_title() { # path
    for _ in $(seq 50); do title_names "$1" && return 0; sleep 0.1; done
    fail "the window title does not name $1: $(xdotool getwindowname "$window")"
}
xdotool windowfocus "$window"
click 560 250
click 640 190
typed "0,0"
typed "100,50"

# F3 shows the whole drawing; zoomed in by the wheel and fitted again, the view shows it as before.
xdotool key F3
take_screen
view_image fitted
(($(black fitted) > 0)) || fail "no line on the screen"
point 300 120
xdotool click --repeat 4 --delay 100 4
take_screen
view_image zoomed
(($(differing fitted zoomed) > 0)) || fail "the wheel did not zoom"
xdotool key F3
take_screen
view_image refitted
(($(differing fitted refitted) == 0)) || fail "F3 did not fit the view to the drawing as before"

# File > Save As opens in the drawing folder.
xdotool key alt+f a
focus_dialog
xdotool type --delay 50 "first.lv1"
xdotool key Return
xdotool windowfocus "$window"
wait_for_title "$file"
stop_program

# A new start on the file names it in the title; the file holds both lines.
start_program "$file"
wait_for_title "$file"
content=$("$(dirname "$program")/drawing_dump" "$file") || fail "the saved file cannot be read"
(($(grep -c '^line ' <<<"$content") == 2)) || fail "the file does not hold two lines: $content"
grep -qx 'line 0 0 100 50' <<<"$content" || fail "the typed line is missing: $content"

echo "PASS: two lines drawn by clicks and typed points, fitted with F3, saved, and opened again"
