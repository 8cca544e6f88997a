#!/usr/bin/env bash
# Contour machining on the CAM tab: a rectangle drawn on the CAD tab, the contour machining button, the
# end depth and the depth per level typed into the parameter panel and OK, a click on the rectangle's
# bottom side and one below it for the start point; the stage is listed and its tool path drawn around
# the rectangle. "Machining end" writes the program into the VIEW tab's editor, level by level.
#
# Drives the program like a user (session.sh). Exit status 0 when every check holds.
set -euo pipefail

scenario=contour_milling
source "$(dirname "$0")/session.sh"

# Window pixels of the main window at 1024 x 768: the rectangle's corners in the drawing view, and the
# name cell of the stage list's first row.
left=450 top=250 right=750 bottom=450
name_cell=(42 598 160 12)

draw_rectangle "$left" "$top" "$right" "$bottom"
start_contour_machining -5 2
click 600 $((bottom + 2)) # the bottom side
click 600 $((bottom + 60)) # the start point below it
take_screen
(( $(inked "${name_cell[@]}") > 10 )) || fail "no stage listed"
# The tool path runs round the rectangle outside it, a tool radius off.
outside() { marked "$1" "$2" "$3" "$4" | wc -l; }
(( $(outside $((left + 30)) $((top - 20)) 240 16) > 0 )) || fail "no path above the rectangle"
(( $(outside $((left + 30)) $((bottom + 4)) 100 16) > 0 )) || fail "no path below the rectangle"
(( $(outside $((left - 20)) $((top + 30)) 16 140) > 0 )) || fail "no path left of the rectangle"
(( $(outside $((right + 4)) $((top + 30)) 16 140) > 0 )) || fail "no path right of the rectangle"

end_machining
take_screen
editor_text_inked 20 1000 || fail "the NC editor shows no program"
# Lines 9 to 20 are the first level: its plunge, the entry, the sides with a G02 corner after each and
# the way back to the start point. The second level (from line 21) plunges deeper and repeats them.
for n in 9 10 11 12 13 21 22 23 24 25; do editor_line "$n" 20; done
same_text 10 22 && same_text 11 23 && same_text 12 24 && same_text 13 25 ||
    fail "the second level does not repeat the first"
! same_text 9 21 || fail "the two levels plunge to the same depth"
for n in 12 13 14; do editor_line "$n" 3; done # the G words alone
same_text 12 14 && ! same_text 12 13 || fail "the corners are not arcs between the sides"

echo "PASS: a rectangle machined round its contour and written level by level into the NC editor"
