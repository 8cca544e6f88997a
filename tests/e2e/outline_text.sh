#!/usr/bin/env bash
# Text in a TrueType font becomes the lines of its outlines: the outline-text dialog from the Tools menu,
# a text typed and its preview drawn, OK writes the lines into the transfer file, and Ctrl+V with a click
# pastes them into the drawing, which is saved and read back.
#
# Drives the program like a user (session.sh): the Tools menu's first item, the dialog's text typed over,
# the update button pressed from the keyboard, Return for OK, then Ctrl+V, a click and the save button.
# The dialog's font is its design font (20 points), so the drawing gets the preview's lines at a sixth
# of their size. Exit status 0 when every check holds.
set -euo pipefail

scenario=outline_text
source "$(dirname "$0")/session.sh"

save_button=(46 40)

open_outline_text
eval "$(xdotool getwindowgeometry --shell "$dialog")"
# The preview panel fills the dialog's middle.
preview="$((WIDTH - 40))x$((HEIGHT / 3))+$((X + 20))+$((Y + HEIGHT / 4))"
preview_ink() {
    capture
    convert "$work/screen.png" -crop "$preview" +repage -threshold 90% -negate \
        -format "%[fx:round(mean*w*h)]" info:
}
# The dialog's own sample text is laid out on showing.
((sample = $(preview_ink))) || true

# The text field has the focus: its text typed over, then Tab to the update button and Space.
bind_characters U3042 U6F22 || fail "the text's characters got no keys"
xdotool key ctrl+a
xdotool type --delay 80 "Aあ漢"
sleep 0.3
xdotool key Tab space
sleep 1
ink=$(preview_ink)
((ink > 100)) || fail "no outlines in the preview ($ink dark pixels)"
((ink != sample)) || fail "the preview still shows the sample text"

# Return: OK, the default button.
xdotool key shift+Tab Return
sleep 1
[[ -z $(xdotool search --onlyvisible --name "^袋文字作成" 2>/dev/null) ]] || fail "OK did not close the dialog"
[[ -f $work/prog/WORP.DAT ]] || fail "no transfer file written"
size=$(stat -c %s "$work/prog/WORP.DAT")
((size > 0 && size % 56 == 0)) || fail "the transfer file holds $size bytes, not line records"
records=$((size / 56))

# Ctrl+V, and a click on the view puts the text's origin there.
xdotool windowfocus "$window"
sleep 0.3
xdotool key ctrl+v
sleep 0.6
click 500 400
take_screen
click "${save_button[@]}"
sleep 1
drawing=$(find "$work/prog" -name '*.lv1' | head -1)
[[ -n $drawing ]] || fail "the save button saved no drawing"
content=$("$(dirname "$program")/drawing_dump" "$drawing") || fail "the saved file cannot be read"
lines=$(grep -c '^line ' <<<"$content" || true)
((lines == records)) || fail "the drawing holds $lines lines, the transfer file $records"
# Three characters of an em of 136.5 preview units, a sixth of it in the drawing: about 23 units high
# and three times as wide.
read -r width height < <(grep '^line ' <<<"$content" | awk '
    { for (i = 2; i <= 4; i += 2) { x = $i; y = $(i + 1)
        if (NR == 1 && i == 2) { x0 = x1 = x; y0 = y1 = y }
        if (x < x0) x0 = x; if (x > x1) x1 = x; if (y < y0) y0 = y; if (y > y1) y1 = y } }
    END { print x1 - x0, y1 - y0 }')
awk "BEGIN { exit !($height > 15 && $height < 25 && $width > 2 * $height && $width < 4 * $height) }" ||
    fail "the pasted text is $width x $height drawing units"

echo "PASS: \"Aあ漢\" laid out in the outline-text dialog, written by OK and pasted as $lines lines"
