#!/usr/bin/env bash
# A line of Japanese text in the stroke font is laid out along an arc in the stroke-text dialog, written
# into the transfer file with OK and pasted into the drawing with Ctrl+V; a missing or damaged font file
# is reported when the dialog is opened instead.
#
# Drives the program like a user (session.sh): the Tools menu's stroke-text item, the text typed into the
# dialog, its arc page and draw button, OK; then Ctrl+V and a click in the drawing view, and the save button. The
# transfer file and the saved drawing are read with the program's own readers (drawing_dump): every line
# of the text lands in the drawing, moved by the point where the text's origin was put. The dialog and
# the pasted text are kept as pictures in E2E_SHOTS (stroke_font_arc.dialog.png, .pasted.png) for a look
# by eye. Exit status 0 when every check holds.
set -euo pipefail

scenario=stroke_font_arc
source "$(dirname "$0")/session.sh"

text='日本語の刻印'
keysyms=(U65E5 U672C U8A9E U306E U523B U5370) # its characters
font=$(dirname "$program")/Font/VectorFont.dat
[[ -f $font ]] || fail "no stroke font beside the program ($font)"
dump() { "$(dirname "$program")/drawing_dump" "$@"; }
shots=${E2E_SHOTS:-/tmp}

# Window pixels of the dialog (775 x 350): the text edit, OK; the preview panel's box. The other edits and
# the page tab are reached from the text edit with the keyboard, in the dialog's focus order, since the
# rows below the text move with the height of the labels' font.
text_edit=(200 38)
ok_button=(637 327)
# ... and of the main window (1024 x 768): the save button.
save_button=(46 40)

# The Tools menu's second item, and the window that it opens, named like the pattern (empty when none).
open_stroke_text() {
    xdotool windowfocus "$window"
    xdotool key alt+t
    sleep 0.5
    xdotool key Down Return
    sleep 1.5
}
window_named() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1 || true; }

# Without its font file, and with a damaged one, the item reports the file and opens no dialog. The font
# is read when the dialog is first opened.
rm -r "$work/prog/Font"
for state in missing damaged; do
    [[ $state == damaged ]] && mkdir -p "$work/prog/Font" && head -c 5000 "$font" >"$work/prog/Font/VectorFont.dat"
    open_stroke_text
    [[ -n $(window_named "^オペレーションエラー") ]] || fail "no message about the $state font file"
    [[ -z $(window_named "^ベクトル文字作成") ]] || fail "the dialog opened with the $state font file"
    xdotool key Return
    sleep 0.5
    [[ -n $(xdotool search --pid "$program_pid" --name "^Lorvex Ver" 2>/dev/null) ]] ||
        fail "the program ended after the $state font file"
    # The font is read once a run: the next state needs a new run.
    stop_program
    start_program
done
cp "$font" "$work/prog/Font/VectorFont.dat"

# Dark pixels of the preview panel (its grid is light grey), in the box set once the dialog is found.
dark_in_preview() {
    convert "$work/screen.png" -crop "$preview_box" +repage -threshold 40% -negate \
        -format "%[fx:round(mean*w*h)]" info:
}

bind_characters "${keysyms[@]}" || fail "the text's characters got no keys"
open_stroke_text
focus_dialog
[[ $(xdotool getwindowname "$dialog") == ベクトル文字作成 ]] || fail "the stroke-text dialog did not open"
eval "$(xdotool getwindowgeometry --shell "$dialog")"
in_dialog() { echo $((X + $1)) $((Y + $2)); }
# Each key, then a moment for the dialog to follow.
keys() { for key in "$@"; do xdotool key "$key"; sleep 0.2; done; }
typed_over() { # text: replaces the focused edit's text
    keys ctrl+a
    xdotool type --delay 150 -- "$1"
    sleep 0.3
}
click $(in_dialog "${text_edit[@]}")
typed_over "$text"
keys Tab
typed_over 8 # width
keys Tab
typed_over 8 # height
# Past the slant to the page tabs, the arc page, and its radius.
keys Tab Tab Right Tab
typed_over 30
capture
preview_box="350x290+$((X + 410))+$((Y + 12))"
blank=$(dark_in_preview)
# Past the start and end angles and the inward switch to the draw button.
keys Tab Tab Tab Tab space
sleep 0.5
capture
convert "$work/screen.png" -crop "775x350+$X+$Y" +repage "$shots/$scenario.dialog.png"
inked_preview=$(dark_in_preview)
((inked_preview > blank + 300)) || fail "no text drawn in the preview ($blank dark pixels before, $inked_preview after)"

click $(in_dialog "${ok_button[@]}")
sleep 0.5
[[ -z $(window_named "^ベクトル文字作成") ]] || fail "the dialog stayed open after OK"
transfer=$(dump --transfer "$work/prog/WORP.DAT") || fail "the transfer file cannot be read"
lines=$(grep -c '^line ' <<<"$transfer" || true)
((lines > 100)) || fail "the transfer file holds $lines lines"
[[ $(grep -v '^line ' <<<"$transfer") == "point 0 0" && $(tail -1 <<<"$transfer") == "point 0 0" ]] ||
    fail "the transfer file does not end with the one origin point: $(grep -v '^line ' <<<"$transfer")"

# Paste, the origin at the view's centre, and save.
xdotool windowfocus "$window"
sleep 0.3
xdotool key ctrl+v
sleep 0.5
point 641 382
click 641 382
xdotool mousemove 900 650
sleep 0.5
capture
convert "$work/screen.png" -crop "764x593+259+85" +repage "$shots/$scenario.pasted.png"
click "${save_button[@]}"
for _ in $(seq 50); do drawing=$(find "$work/prog" -name '*.lv1' | head -1) && [[ -n $drawing ]] && break; sleep 0.1; done
[[ -n $drawing ]] || fail "the save button saved no drawing"
content=$(dump "$drawing") || fail "the saved drawing cannot be read"
read -r _ px py < <(grep '^point ' <<<"$content") || fail "no origin point in the drawing: $content"
# Every line of the file, in order, moved by the origin's place.
paste <(grep '^line ' <<<"$transfer") <(grep '^line ' <<<"$content") | awk -v px="$px" -v py="$py" '
    function off(a, b) { d = a - b; return d > 0.002 || d < -0.002 }
    { n++ }
    off($7, $2 + px) || off($8, $3 + py) || off($9, $4 + px) || off($10, $5 + py) || NF != 10 { bad++ }
    END { exit !(n > 0 && bad == 0) }' ||
    fail "the pasted lines are not the transfer file's lines moved to ($px, $py)"
pasted=$(grep -c '^line ' <<<"$content" || true)
((pasted == lines)) || fail "$pasted lines pasted of the $lines in the transfer file"

echo "PASS: \"$text\" laid out on an arc ($lines lines), written with its origin once and pasted at ($px, $py)"
