#!/usr/bin/env bash
# The open dialog previews the drawing file selected in its list: a DXF file clicked in the list shows
# its entities in the preview beside the list, and Open then opens it. Save As runs the same kind of
# dialog, and a name typed there without an extension saves the drawing with ".lv1".
#
# Drives the program like a user (session.sh): a copy of ../shared/fixtures/dxf/2000_entities-2d.dxf is
# put into the drawing folder (DRAW beside the program, where the dialogs start, after the folder
# BackUp); Alt+F O opens the open dialog, the file's row is clicked, and the preview is read back from
# the screen; Alt+F A opens the save dialog. Exit status 0 when every check holds.
set -euo pipefail

scenario=cad_open_preview
source "$(dirname "$0")/session.sh"

need_fixture dxf/2000_entities-2d.dxf
folder=$work/prog/DRAW
cp "$fixture" "$folder/part.dxf"

# The dialog's place on the screen, into dx, dy, dw, dh.
dialog_box() {
    eval "$(xdotool getwindowgeometry --shell "$dialog")"
    dx=$X dy=$Y dw=$WIDTH dh=$HEIGHT
}
# The preview panel of the last capture, beside the file list at the dialog's right, into a picture.
preview_image() { # name
    convert "$work/screen.png" -crop "280x$((dh - 130))+$((dx + dw - 296))+$((dy + 50))" +repage "$work/$1.png"
}
differing() { # name name
    compare -metric AE "$work/$1.png" "$work/$2.png" null: 2>&1 || true
}

xdotool windowfocus "$window"
xdotool key alt+f o
focus_dialog
sleep 1
dialog_box
capture
preview_image blank

# The file's row, the second of the list after the folder BackUp.
click $((dx + 166)) $((dy + 88))
for _ in $(seq 10); do
    capture
    preview_image selected
    changed=$(differing blank selected)
    ((changed > 300)) && break
    sleep 0.5
done
((changed > 300)) || fail "the preview does not show the selected file: $changed pixels changed"

# Open takes the selected file.
xdotool key Return
wait_for_title "$folder/part.lv1"

# Save As in the drawing folder: a name without extension gets ".lv1".
xdotool windowfocus "$window"
xdotool key alt+f a
focus_dialog
xdotool type --delay 50 "copy"
xdotool key Return
for _ in $(seq 50); do [[ -s $folder/copy.lv1 ]] && break; sleep 0.1; done
[[ -s $folder/copy.lv1 ]] || fail "Save As did not write copy.lv1: $(ls "$folder")"
wait_for_title "$folder/copy.lv1"

echo "PASS: the open dialog previews a DXF file selected in its list and opens it; Save As keeps the typed name with .lv1"
