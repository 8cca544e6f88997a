#!/usr/bin/env bash
# The insert-code dialog and the end of machining: on the CAM tab a typed code block becomes a stage of
# the stage list, and "machining end" writes the NC program into the VIEW tab's editor.
#
# Drives the program like a user (session.sh): the CAM tab, the insert-code button, two lines typed into
# the dialog's editor and OK; then the machining-end button and OK in its question. Exit status 0 when
# every check holds.
set -euo pipefail

scenario=cam_insert_code
source "$(dirname "$0")/session.sh"

# Window pixels of the main window at 1024 x 768.
cam_tab=(75 71)
insert_code_button=(76 217)
mill_stop_button=(79 129)
# The name cell of the stage list's first row.
name_cell=(42 598 160 12)

click "${cam_tab[@]}"
take_screen
(( $(inked "${name_cell[@]}") == 0 )) || fail "the stage list is not empty at start"

click "${insert_code_button[@]}"
sleep 0.5
dialog=$(xdotool search --name "NCコードの挿入" | head -1)
[[ -n $dialog ]] || fail "no insert-code dialog"
eval "$(xdotool getwindowgeometry --shell "$dialog")"
click $((X + 150)) $((Y + 50))
xdotool type --delay 50 "T2M06"
xdotool key Return
xdotool type --delay 50 "G04P1000"
click $((X + 183)) $((Y + 156)) # OK
take_screen
(( $(inked "${name_cell[@]}") > 10 )) || fail "the code block is not listed as a stage"

click "${mill_stop_button[@]}"
sleep 0.5
xdotool key Return # OK: end the machining
sleep 1
take_screen
editor_text_inked 3 50 || fail "the NC editor shows no program"

echo "PASS: a typed code block listed as a stage and written into the NC editor at the end of machining"
