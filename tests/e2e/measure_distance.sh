#!/usr/bin/env bash
# The distance command measures between two parallel lines and shows the result in an information box.
#
# Drives the program like a user (session.sh): two horizontal lines 30 apart typed into the input box
# with the two-point line command, F3 to fit them into the view, then the distance button of the Calc
# group and a click on each line. The box's text is selected with the mouse and read from the primary selection; Enter
# closes the box, and the command waits for the next measurement. Exit status 0 when every check holds.
set -euo pipefail

scenario=measure_distance
source "$(dirname "$0")/session.sh"

# Window pixels of the main window at 1024 x 768: the distance button of the Calc group.
distance_button=(46 675)

xdotool windowfocus "$window"
for pair in "0,0" "100,0" "0,30" "100,30"; do typed "$pair"; done
xdotool key F3
take_screen
mapfile -t rows < <(black_rows)
((${#rows[@]} == 2)) || fail "expected the two lines on the screen, found rows: ${rows[*]:-none}"
lower=${rows[1]%% *} upper=${rows[0]%% *}
# A third of the way along the lines, clear of their ends and middles.
x=$(convert "$work/screen.png" -crop "${view_width}x1+${view_left}+${lower}" +repage txt:- |
    awk -F'[ ,:]+' 'NR > 1 && /#000000/ { if (min == "" || $1 < min) min = $1; if ($1 > max) max = $1 }
                    END { print int(min + (max - min) / 3) + '"$view_left"' }')

click "${distance_button[@]}"
xdotool windowfocus "$window"
click "$x" "$lower"
click "$x" "$upper"

wait_for_box || fail "no report box appeared"
# A drag across the box's text from its right end to the box's left edge.
report=$(box_text 12 20 4 16) || fail "no text could be selected in the report box"
label=$(lang_text 9930)
[[ $report == *"${label}30.00000"* ]] || fail "the report does not give 30.00000 after \"$label\": $report"

xdotool key Return
sleep 0.5
[[ -z $(other_window) ]] || fail "the report box stayed open"
[[ $(xdotool getwindowfocus) == "$window" ]] || xdotool windowfocus "$window"
take_screen
(($(black_rows | wc -l) == 2)) || fail "the lines are no longer shown after the measurement"

echo "PASS: two lines measured 30.00000 apart with two clicks, the result shown in a box"
