#!/usr/bin/env bash
# A long prompt of a step stays readable: whole in the status bar of a window 1,280 pixels wide, and
# whole as the prompt pane's tooltip where the window is too narrow for it.
#
# Drives the program like a user (session.sh): the horizontal dimension command, whose first prompt is
# one of the longest; at 1,024 pixels the pointer rests on the prompt pane and the tooltip that comes up
# must hold the whole prompt; the window is then made 1,280 pixels wide, and the prompt's text in the pane
# must be as long as in the tooltip, with the pane's tooltip back to the short hint. Exit status 0 when
# every check holds.
set -euo pipefail

scenario=long_prompt
source "$(dirname "$0")/session.sh"

# Window pixels at 768 pixels high: the first button of the dimension group, and the status bar's text
# band, whose prompt pane starts right of the 200 pixels of the command pane.
horizontal_dim_button=(15 332)
band_top=748 band_height=20 prompt_left=205

# The window that resting the pointer on a point brings up besides the main window; its id in $tip.
tooltip_at() { # x y
    xdotool mousemove "$1" "$2"
    tip=$(next_window)
    [[ -n $tip ]] || fail "no tooltip came up at $1,$2"
    sleep 0.3
}
# The first and last columns of dark (text) pixels within a box of the last capture, as "first last".
text_columns() { # width height x y
    convert "$work/screen.png" -crop "${1}x${2}+${3}+${4}" +repage -colorspace Gray -threshold 50% txt:- |
        awk -F'[ ,:]+' 'NR > 1 && /#000000|black/ { print $1 }' | sort -n | awk 'NR == 1 { first = $1 }
        { last = $1 } END { print first, last }'
}

click "${horizontal_dim_button[@]}"
xdotool windowfocus "$window"

# At 1,024 pixels the prompt is cut, and its tooltip holds it whole.
tooltip_at 300 $((band_top + band_height / 2))
eval "$(xdotool getwindowgeometry --shell "$tip")"
((WIDTH >= 300)) || fail "the prompt pane's tooltip is only $WIDTH pixels wide: not the whole prompt"
capture
read -r first last < <(text_columns $((WIDTH - 8)) $((HEIGHT - 6)) $((X + 4)) $((Y + 3)))
whole=$((last - first))

# At 1,280 pixels the prompt's text in the pane is as long as in the tooltip.
xdotool mousemove 600 400
sleep 0.3
xdotool windowsize "$window" 1280 768
sleep 1
xdotool mousemove 1100 300
sleep 0.5
capture
read -r first last < <(text_columns $((whole + 60)) "$band_height" "$prompt_left" "$band_top")
shown=$((last - first))
((shown >= whole - 2 && shown <= whole + 2)) ||
    fail "the prompt in the status bar is $shown pixels long at 1,280 pixels, the whole prompt $whole"
tooltip_at 300 $((band_top + band_height / 2))
eval "$(xdotool getwindowgeometry --shell "$tip")"
((WIDTH < 100)) || fail "the prompt pane still shows the prompt as its tooltip though it fits"

echo "PASS: the long prompt is whole in the status bar at 1,280 pixels and in the tooltip at 1,024"
