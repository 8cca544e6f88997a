#!/usr/bin/env bash
# Compensated contour machining cuts a convex outline whose corners are polygons of short sides, as other
# programs write rounded corners: the outline of a real frame (a 287 x 77 rounded rectangle whose corners
# are sides of 0.08 mm) opened from its DXF file on the command line, the compensated contour machining
# button, a tool of 10 and the depths typed on the MILL page and OK, a click on the middle of the bottom
# side, then the start point typed 20 below it. The stage is listed, no refusal shown.
#
# Drives the program like a user (session.sh). Exit status 0 when every check holds.
set -euo pipefail

scenario=comp_contour_polygon
source "$(dirname "$0")/session.sh"

need_fixture ../cam-cases/real/iso50-outline.dxf

# Window pixels of the main window at 1024 x 768: the CAM tab and its compensated contour machining button.
cam_tab=(75 71)
comp_contour_button=(20 217)

cp "$fixture" "$work/outline.dxf"
stop_program
start_program "$work/outline.dxf"
wait_for_title "$work/outline.lv1"
take_screen
read -r left top right bottom < <(black_box) || true
[[ -n ${bottom:-} ]] || fail "no outline on the screen"

click "${cam_tab[@]}"
click "${comp_contour_button[@]}"
mill_parameters 10 -5 2
click $(((left + right) / 2)) "$bottom" # the middle of the bottom side
typed "215.544,-13.429"                 # the start point 20 below it

expect_stage_listed "the outline cut outside with compensation"

echo "PASS: an outline whose corners are polygons of short sides is cut with compensation"
