#!/usr/bin/env bash
# A DXF file named on the command line opens as a drawing: its lines, moved by the file's lower-left
# extent, show in the view, and Save writes them as the own drawing named after the file. Then File >
# Open on a DXF file that cannot be read says why and leaves the drawing as it was.
#
# Drives the program like a user (session.sh): the session's first start is ended, the program started
# on part.dxf (CR LF line ends, $EXTMIN 100,200, a rectangle of four lines on the layer OUTLINE, one
# of them through a block insert, and an arc); Ctrl+S saves part.lv1 beside it, which drawing_dump
# reads; Alt+F O types the name of broken.dxf into the open dialog. Exit status 0 when every check holds.
set -euo pipefail

scenario=dxf_open
source "$(dirname "$0")/session.sh"

view_box=764x593+259+85
part=$work/part.dxf
broken=$work/broken.dxf

dxf() { # lines...
    printf '%s\r\n' "$@"
}
dxf 0 SECTION 2 HEADER 9 '$EXTMIN' 10 100 20 200 0 ENDSEC \
    0 SECTION 2 TABLES 0 TABLE 2 LAYER 0 LAYER 2 OUTLINE 62 1 6 CONTINUOUS 0 ENDTAB 0 ENDSEC \
    0 SECTION 2 BLOCKS 0 BLOCK 2 EDGE 10 0 20 0 0 LINE 8 0 10 0 20 0 11 40 21 0 0 ENDBLK 0 ENDSEC \
    0 SECTION 2 ENTITIES \
    0 LINE 8 OUTLINE 10 100 20 200 11 140 21 200 \
    0 LINE 8 OUTLINE 10 140 20 200 11 140 21 230 \
    0 INSERT 8 OUTLINE 2 EDGE 10 140 20 230 50 180 \
    0 LINE 8 OUTLINE 10 100 20 230 11 100 21 200 \
    0 ARC 8 OUTLINE 10 120 20 215 40 5 50 0 51 180 \
    0 ENDSEC 0 EOF >"$part"
dxf 0 SECTION 2 ENTITIES 0 LINE 10 1 20 x 0 ENDSEC 0 EOF >"$broken"

view_image() { # name
    convert "$work/screen.png" -crop "$view_box" +repage "$work/$1.png"
}
differing() { # name name
    compare -metric AE "$work/$1.png" "$work/$2.png" null: 2>&1 || true
}

take_screen
view_image empty
stop_program

# Started on the file: the title names the drawing part.lv1, and the view shows the imported lines.
start_program "$part"
wait_for_title "$work/part.lv1"
take_screen
view_image imported
(($(differing empty imported) > 200)) || fail "the imported lines are not on the screen"

# Save writes the drawing beside the DXF file, the positions less the extent's corner.
xdotool windowfocus "$window"
xdotool key alt+f s
for _ in $(seq 50); do [[ -s $work/part.lv1 ]] && break; sleep 0.1; done
[[ -s $work/part.lv1 ]] || fail "Save did not write part.lv1"
content=$("$(dirname "$program")/drawing_dump" "$work/part.lv1") || fail "the saved file cannot be read"
(($(grep -c '^line ' <<<"$content") == 4)) || fail "the drawing does not hold four lines: $content"
for line in 'line 0 0 40 0' 'line 40 0 40 30' 'line 40 30 0 30' 'line 0 30 0 0'; do
    grep -qx "$line" <<<"$content" || fail "$line is missing: $content"
done
grep -qx 'arc 20 15 5 0 3.14159' <<<"$content" || fail "the arc is missing: $content"

# File > Open on a file that cannot be read: a message says why, and the drawing stays.
xdotool key alt+f o
refused_with_message "$broken" "$work/part.lv1"

echo "PASS: a DXF file opened from the command line shows and saves its lines moved to the origin; a broken one is refused with a message"
