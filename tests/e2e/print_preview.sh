#!/usr/bin/env bash
# The print preview shows the page with what is drawn on it, and the page dialog opens on F6.
#
# Drives the program like a user (session.sh): a line typed into the input box, Ctrl+P opens the preview
# window, whose page must be white paper with the line in black on it; Escape closes it; F6 opens the
# page dialog and Escape closes it again. Exit status 0 when every check holds.
set -euo pipefail

scenario=print_preview
source "$(dirname "$0")/session.sh"

xdotool windowfocus "$window"
typed "0,0"
typed "200,100"

open_preview
sleep 1
capture
eval "$(xdotool getwindowgeometry --shell "$preview")"
# The preview's pixels: white paper and the line's black ones on it.
convert "$work/screen.png" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$work/preview.png"
white=$(convert "$work/preview.png" -fill black +opaque white -format '%[fx:round(mean*w*h)]' info:)
dark=$(convert "$work/preview.png" -threshold 30% -negate -format '%[fx:round(mean*w*h)]' info:)
((white > 20000)) || fail "no paper shown in the preview ($white white pixels)"
((dark > 30)) || fail "the line is not on the previewed page ($dark dark pixels)"
[[ $(xdotool getwindowname "$preview") == *A4* ]] || fail "the preview's title names no A4 paper"

xdotool key Escape
gone "印刷プレビュー" || fail "Escape left the print preview open"

xdotool windowfocus "$window"
xdotool key F6
page=$(window_named "ページ設定")
[[ -n $page ]] || fail "F6 opened no page dialog"
xdotool windowfocus "$page"
xdotool key Escape
gone "ページ設定" || fail "Escape left the page dialog open"

echo "PASS: the print preview shows the drawn line on its paper, and F6 opens the page dialog"
