#!/usr/bin/env bash
# A drawing whose one linear dimension has its points within 1e-250 of the origin (its extension lines'
# feet a denormal distance apart) opens and shows the dimension at its own small size; pasted from the
# transfer file, its preview follows the pointer and the pasted copy is drawn as small. Such a dimension
# once had arrowheads at the screen's limits, and the view was painted half over.
#
# Drives the program like a user (tests/e2e/session.sh): started on ub-tiny-dimension.lv1 of
# ../shared/fixtures/hostile; then a new program folder's transfer file is the fixture's WORP.DAT, and
# Ctrl+V with the pointer at the view's centre, a move and a click paste it. Exit status 0 when every
# check holds.
set -euo pipefail

scenario=hostile_tiny_dimension
source "$(dirname "$0")/session.sh"

need_fixture hostile/ub-tiny-dimension.lv1
drawing=$fixture
need_fixture hostile/ub-tiny-dimension.WORP.DAT
transfer=$fixture

# Pixels of the drawing view that differ from its background: a dimension with its text and arrowheads
# takes a few thousand; a tenth of the view is far more than it may.
view_pixels=$((view_width * view_height))
few_marked() { # what
    local count
    count=$(marked "$view_left" "$view_top" "$view_width" "$view_height" | wc -l)
    ((count < view_pixels / 10)) || fail "$1: $count of the view's $view_pixels pixels are painted"
    ((count > 0)) || fail "$1: nothing is drawn"
}

take_screen
stop_program

cp "$drawing" "$work/tiny.lv1"
start_program "$work/tiny.lv1"
wait_for_title "$work/tiny.lv1"
take_screen
few_marked "the opened drawing"

# Paste into a new drawing: Ctrl+V, and the preview follows the pointer to the centre of the view.
stop_program
cp "$transfer" "$work/prog/WORP.DAT"
start_program
take_screen
xdotool windowfocus "$window"
xdotool key ctrl+v
sleep 0.6
point 641 382
point 660 400
wait_idle
capture
few_marked "the paste preview"
click 660 400
take_screen
few_marked "the pasted dimension"

echo "PASS: a dimension whose points lie a denormal distance apart opens and pastes at its own size"
