#!/usr/bin/env bash
# The first Save of a new NC program on a fresh program folder: a rectangle machined round its contour,
# the program written into the VIEW tab's editor, and the NC tool bar's save button writes it as
# NC/noname.NC in the program folder; the status bar then shows the file's name.
#
# Drives the program like a user (session.sh): the rectangle clicked with the line command, the CAM
# tab's contour machining with its depths typed into the parameter panel, a click on a side and one
# for the start point, the machining-end button and OK, then the save button; the editor's text is
# selected with Ctrl+A and read from the primary selection. Exit status 0 when every check holds.
set -euo pipefail

scenario=nc_save_new_program
source "$(dirname "$0")/session.sh"

# Window pixels of the main window at 1024 x 768: the NC tool bar's save button, the editor and the
# status bar's text; the rectangle's corners in the drawing view.
save_button=(75 40)
editor=(200 300)
status_box=(0 748 1024 20)
left=450 top=250 right=750 bottom=450

file=$work/prog/NC/noname.NC

# The status bar's text as an image, and how far to the left and to the right its ink reaches.
status_image() { # name
    capture
    convert "$work/screen.png" -crop "${status_box[2]}x${status_box[3]}+${status_box[0]}+${status_box[1]}" \
        +repage "$work/$1.png"
}
ink_columns() { # name
    convert "$work/$1.png" -colorspace Gray -threshold 50% -negate txt:- |
        awk -F'[ ,:]+' 'NR > 1 && /#FFFFFF/ { if (l == "" || $1 < l) l = $1; if ($1 > r) r = $1 }
            END { print l + 0, r + 0 }'
}

draw_rectangle "$left" "$top" "$right" "$bottom"
start_contour_machining -2 1
click 600 $((bottom + 2)) # the bottom side
click 600 $((bottom + 60)) # the start point below it
expect_stage_listed "the contour machining"
end_machining
take_screen
editor_text_inked 10 500 || fail "the NC editor shows no program"
status_image before

xdotool windowfocus "$window"
click "${save_button[@]}"
for _ in $(seq 50); do [[ -s $file ]] && break; sleep 0.1; done
[[ -s $file ]] || fail "Save wrote no NC/noname.NC"
[[ -z $(other_window) ]] || fail "Save brought up a window"

# The file holds the editor's text.
click "${editor[@]}"
xdotool key ctrl+a
sleep 0.3
shown=$("$(dirname "$program")/selection_text") || fail "the editor's text cannot be selected"
[[ $(tr -d '\r' <"$file") == "$(tr -d '\r' <<<"$shown")" ]] ||
    fail "the file is not the editor's text: $(head -5 "$file")"
grep -q '^G0\?2' "$file" || fail "the program holds no arc of the contour: $(head -20 "$file")"

# The status bar named "noname.NC" before; now it names the file with its folder: its text reaches
# further right by the width of the folder's characters, and ends as the name did.
status_image after
read -r text_left before < <(ink_columns before)
read -r _ after < <(ink_columns after)
((before > text_left)) || fail "the status bar showed no name before Save"
unnamed=noname.NC
((after - before > 4 * (${#file} - ${#unnamed}))) ||
    fail "the status bar does not show the file's name (its text reached x $before, now $after)"
# The name's glyphs may fall a fraction of a pixel apart from where they fell before: they count as the
# same where, at one of three neighbouring places, no more than 10 pixels differ by half the grey scale.
width=$((before - text_left + 1)) least=
convert "$work/before.png" -crop "${width}x${status_box[3]}+$text_left+0" +repage "$work/name-before.png"
for shift in -1 0 1; do
    convert "$work/after.png" -crop "${width}x${status_box[3]}+$((after - width + 1 + shift))+0" +repage \
        "$work/name-after.png"
    differing=$(compare -metric AE -fuzz 50% "$work/name-before.png" "$work/name-after.png" null: 2>&1 || true)
    [[ -n $least ]] && ((least <= differing)) || least=$differing
done
((least <= 10)) || fail "the status bar's text does not end with noname.NC ($least pixels differ)"

echo "PASS: the first Save of a machined program wrote NC/noname.NC and the status bar names it"
