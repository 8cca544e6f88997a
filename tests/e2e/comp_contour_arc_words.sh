#!/usr/bin/env bash
# Compensated contour machining refuses a lead arc whose I and J words, rounded to whole millimetres,
# put its end off its circle, which the control refuses: a 40 x 20 rectangle typed into the input box
# with the two-point line command, the compensated contour machining button, the arc entry button, on
# the SETTING page no decimals and arcs written with I and J, a tool of 6 and the depths typed on the
# MILL page and OK, a click on the bottom side, then the start point typed 10 below its middle. The
# refusal names the rounded arc words; with the straight entry the start point typed again is taken.
#
# Drives the program like a user (session.sh). Exit status 0 when every check holds.
set -euo pipefail

scenario=comp_contour_arc_words
source "$(dirname "$0")/session.sh"

# Window pixels of the main window at 1024 x 768: the CAM tab, its compensated contour machining button,
# the straight and arc entry buttons, the panel's MILL and SETTING pages, the decimals and the box for
# arcs written with R on the SETTING page, and the name cell of the stage list's first row.
cam_tab=(75 71)
comp_contour_button=(20 217)
line_entry_button=(109 217)
arc_entry_button=(137 217)
mill_page=(32 96)
setting_page=(169 97)
decimals_spin=(172 546)
r_arcs_box=(13 576)
name_cell=(42 598 160 12)

typed_rectangle
click "${cam_tab[@]}"
click "${comp_contour_button[@]}"
click "${arc_entry_button[@]}"
click "${setting_page[@]}"
set_edit "${decimals_spin[@]}" 0
click "${r_arcs_box[@]}"
click "${mill_page[@]}"
mill_parameters 6 -5 2
click $(((left + right) / 2)) "$bottom" # the bottom side
typed "20,-10"                          # the start point below it

refusal_shown b141 "a lead arc whose rounded words leave its circle"
[[ $(xdotool getwindowfocus) == "$window" ]] || xdotool windowfocus "$window"
take_screen
(( $(inked "${name_cell[@]}") < 10 )) || fail "a stage was listed for the refused lead arc"

click "${line_entry_button[@]}"
xdotool windowfocus "$window"
typed "20,-10"
expect_stage_listed "the start point with the straight entry"

echo "PASS: a lead arc whose rounded I and J words leave its circle refused with its message, a straight entry taken"
