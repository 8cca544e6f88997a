#!/usr/bin/env bash
# The circle tangent to three picked lines: all four candidates are shown, a click chooses the incircle,
# and only it stays on the screen.
#
# Drives the program like a user (session.sh): a right triangle of three lines with the two-point line
# command, then the three-element tangent circle command picks the three lines and a click on the
# incircle chooses it. Exit status 0 when every check holds.
set -euo pipefail

scenario=three_tangent_circle
source "$(dirname "$0")/session.sh"

# Window pixels of the main window at 1024 x 768: the first button of the line group and the third of
# the circle group of the CAD tab, and points of the drawing view. The triangle's corners are A (430,
# 520), B (730, 520) and C (430, 120): the incircle lies about (530, 420) with radius 100, the excircle
# beyond C A about (130, 220) with radius 300.
line_button=(15 136)
three_tangent_button=(72 202)

click "${line_button[@]}"
xdotool windowfocus "$window"
click_lines "430 520 730 520" "730 520 430 120" "430 120 430 520"

click "${three_tangent_button[@]}"
xdotool windowfocus "$window"
click 580 520 # A B
click 580 320 # B C
click 430 320 # C A
take_screen
# The candidates: the incircle and, left of C A, the excircle beyond it.
drawn_near 530 320 || fail "no incircle among the candidates"
drawn_near 390 370 || fail "no excircle among the candidates"

click 530 320 # the top of the incircle
take_screen
for p in "530 320" "630 420" "459 491" "459 349"; do
    drawn_near $p || fail "the incircle is not drawn near $p"
done
drawn_near 390 370 && fail "the excircle's mark is left on the screen"

echo "PASS: the incircle of three lines chosen among the tangent circles and drawn"
