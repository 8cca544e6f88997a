#!/usr/bin/env bash
# Compensated contour machining cuts a plate with a slot exactly as wide as the tool, its end a half
# circle of the tool's radius, where the tool centre runs down the slot's middle, stands at the end's
# centre and runs back: the plate (60 x 40, the slot 10 wide and 10 deep from the middle of its top)
# written to a DXF file and opened on the command line, the compensated contour machining button, a tool
# of 10 and the depths typed on the MILL page and OK, a click on the middle of the bottom side, then the
# start point typed 20 below it. The stage is listed, no refusal shown.
#
# Drives the program like a user (session.sh). Exit status 0 when every check holds.
set -euo pipefail

scenario=comp_contour_tool_wide_slot
source "$(dirname "$0")/session.sh"

# Window pixels of the main window at 1024 x 768: the CAM tab and its compensated contour machining button.
cam_tab=(75 71)
comp_contour_button=(20 217)

outline=$work/plate.dxf
{
    printf '0\r\nSECTION\r\n2\r\nENTITIES\r\n'
    while read -r x1 y1 x2 y2; do
        printf '0\r\nLINE\r\n8\r\n0\r\n10\r\n%s\r\n20\r\n%s\r\n11\r\n%s\r\n21\r\n%s\r\n' "$x1" "$y1" "$x2" "$y2"
    done <<'LINES'
0 0 60 0
60 0 60 40
60 40 35 40
35 40 35 35
25 35 25 40
25 40 0 40
0 40 0 0
LINES
    # The slot's end, counter-clockwise from 180 to 360 degrees about (30, 35).
    printf '0\r\nARC\r\n8\r\n0\r\n10\r\n30\r\n20\r\n35\r\n40\r\n5\r\n50\r\n180\r\n51\r\n360\r\n'
    printf '0\r\nENDSEC\r\n0\r\nEOF\r\n'
} >"$outline"

stop_program
start_program "$outline"
wait_for_title "$work/plate.lv1"
take_screen
read -r left top right bottom < <(black_box) || true
[[ -n ${bottom:-} ]] || fail "no plate on the screen"

click "${cam_tab[@]}"
click "${comp_contour_button[@]}"
mill_parameters 10 -3 1.5
click $(((left + right) / 2)) "$bottom" # the middle of the bottom side
typed "30,-20"                          # the start point 20 below it

expect_stage_listed "the plate with a slot as wide as the tool cut outside with compensation"

echo "PASS: a plate with a slot exactly as wide as the tool cut outside with compensation"
