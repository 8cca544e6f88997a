#!/usr/bin/env bash
# A drawing saved, exported as DXF beside itself and the DXF opened again is named like the saved
# drawing; Ctrl+S then asks before it replaces that file. No keeps the file as it was and offers Save
# As, whose dialog is cancelled; the second time Yes replaces the file with the imported drawing.
#
# Drives the program like a user (session.sh): two lines typed into the input box, Ctrl+S; Convert >
# the DXF export with the file name typed into its save dialog; Ctrl+O with the DXF file's name typed
# into the open dialog; Ctrl+S answered with Escape (No), then Escape in the save dialog; Ctrl+S answered
# with Return (Yes). Exit status 0 when every check holds.
set -euo pipefail

scenario=dxf_reopen_save
source "$(dirname "$0")/session.sh"

drawing=$work/prog/DRAW/NoName.lv1
dxf=$work/prog/DRAW/NoName.dxf
original=$work/original.lv1

wait_for_file() { # path
    for _ in $(seq 50); do [[ -s $1 ]] && return 0; sleep 0.1; done
    fail "$1 was not written"
}

xdotool windowfocus "$window"
typed_lines "0,0 100,0" "100,0 100,50"
xdotool key ctrl+s
wait_for_file "$drawing"
cp "$drawing" "$original"

# Convert > the DXF export: QX7, QX8, DXF read, DXF read (compatible), DXF write.
xdotool key alt+c
sleep 0.5
xdotool key Down Down Down Down Return
focus_dialog
xdotool type --delay 50 "$dxf"
xdotool key Return
wait_for_file "$dxf"
window_gone "$dialog" || fail "the export's save dialog stayed"

# The DXF file opened: the drawing is named like the saved one.
xdotool windowfocus "$window"
xdotool key ctrl+o
focus_dialog
xdotool type --delay 50 "$dxf"
xdotool key Return
window_gone "$dialog" || fail "the open dialog stayed"
wait_for_title "$drawing"
answered

# No: the file stays as it was, and Save As offers another name; cancelled, nothing is written.
xdotool windowfocus "$window"
xdotool key ctrl+s
answer_box Escape "Save of the imported drawing"
save_as=$(window_named "名前を付けて保存")
[[ -n $save_as ]] || fail "No offered no Save As"
xdotool windowfocus "$save_as"
xdotool key Escape
window_gone "$save_as" || fail "the save dialog did not close"
cmp -s "$original" "$drawing" || fail "No changed the saved drawing"

# Yes: the imported drawing replaces the file.
xdotool windowfocus "$window"
xdotool key ctrl+s
answer_box Return "Save of the imported drawing"
for _ in $(seq 50); do cmp -s "$original" "$drawing" || break; sleep 0.1; done
! cmp -s "$original" "$drawing" || fail "Yes left the saved drawing as it was"
content=$("$(dirname "$program")/drawing_dump" "$drawing") || fail "the replaced file cannot be read"
(($(grep -c '^line ' <<<"$content") == 2)) || fail "the replaced file does not hold the two lines: $content"

echo "PASS: Save of a DXF drawing opened beside its saved drawing asks first; No keeps the file, Yes replaces it"
