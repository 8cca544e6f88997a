#!/usr/bin/env bash
# The dimension edit dialog opens on a picked dimension with its Japanese captions, and its OK changes
# the drawing: the emptied dimension text leaves the dimension line without its value.
#
# Drives the program like a user (session.sh): a horizontal dimension between two lines as in
# horizontal_dimension.sh, then the dimension edit command picks it, the dialog's text is cleared and
# Enter presses OK. Exit status 0 when every check holds.
set -euo pipefail

scenario=dim_edit
source "$(dirname "$0")/session.sh"

# Window pixels of the main window at 1024 x 768: the first button of the line group, the horizontal
# dimension button and the dimension edit button (second in the third row of the dimension group) of
# the CAD tab, and points of the drawing view.
line_button=(15 136)
horizontal_dim_button=(15 332)
dim_edit_button=(43 388)

click "${line_button[@]}"
xdotool windowfocus "$window"
click 530 300
click 550 500
click 730 300
click 750 500

click "${horizontal_dim_button[@]}"
xdotool windowfocus "$window"
click 549 490
click 749 490
click 650 570
take_screen
# The dimension line: the row near the text point where most pixels between the line ends are drawn;
# the value text stands above its middle.
read -r row count < <(marked 560 562 180 16 | awk '{ n[$2]++ } END { for (r in n) print r, n[r] }' |
    sort -k2 -n | tail -1) || true
row=${row:-570} count=${count:-0}
((count >= 150)) || fail "no dimension line below the lines (best row $row: $count pixels)"
text_pixels() { marked 620 $((row - 14)) 60 12 | wc -l; }
(($(text_pixels) >= 10)) || fail "no value text to edit"

click "${dim_edit_button[@]}"
xdotool windowfocus "$window"
click 650 570 # on the dimension line
dialog=
for _ in $(seq 50); do
    dialog=$(xdotool search --name "^寸法編集$" 2>/dev/null | head -1) && [[ -n $dialog ]] && break
    sleep 0.1
done
[[ -n $dialog ]] || { take_screen; fail "the dimension edit dialog did not open in Japanese"; }
sleep 0.5
capture
xdotool windowfocus "$dialog"
sleep 0.3
# The dimension text has the focus: cleared, and Enter presses OK.
xdotool key ctrl+a BackSpace Return
sleep 0.5
xdotool search --onlyvisible --name "^寸法編集$" >/dev/null 2>&1 && fail "the dialog stayed open after Enter"

take_screen
(($(text_pixels) < 3)) || fail "the dimension still shows its value text ($(text_pixels) pixels)"
# The dimension line itself stays.
(($(marked 560 "$row" 180 1 | wc -l) >= 150)) || fail "the dimension line went with the text"

echo "PASS: the dimension edit dialog opened in Japanese and its OK changed the drawing"
