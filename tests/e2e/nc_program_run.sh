#!/usr/bin/env bash
# An NC program with a Japanese comment is opened on the VIEW tab, run to its end with F8 at the low
# speed while the position labels follow the tool, edited, saved and opened again: the file keeps its
# Shift-JIS bytes and Windows line ends, and the saved program opens without a question.
#
# Drives the program like a user (session.sh): the VIEW tab, the NC tool bar's open button and the file
# dialog, the Lo button and F8, keys typed into the editor, the save button. Exit status 0 when every
# check holds.
set -euo pipefail

scenario=nc_program_run
source "$(dirname "$0")/session.sh"

# Window pixels of the main window at 1024 x 768: the VIEW tab, the NC tool bar's buttons, its position
# labels, the editor, the NC view and the status bar.
view_tab=(128 71)
open_button=(46 40)
save_button=(75 40)
lo_button=(594 40)
labels_box=(686 30 272 21)
editor_box=(30 86 400 300)
nc_view_box=(446 86 576 628)
status_box=(2 748 996 16)

file=$work/prog/NC/part.NC
mkdir -p "$(dirname "$file")"
comment=$(printf '(荒加工)' | iconv -f UTF-8 -t CP932)
{
    printf '%%\r\nG90G00X0.Y0.Z5.%s\r\nG01Z-2.5F100\r\n' "$comment"
    for x in $(seq 2 2 40); do printf 'X%s.\r\n' "$x"; done
    printf 'Y20.\r\nM30\r\n'
} >"$file"
cp "$file" "$work/original.NC"

# Pixels of a box of the last capture that are dark enough to be text.
dark_pixels() { # x y width height
    convert "$work/screen.png" -crop "${3}x${4}+${1}+${2}" +repage -colorspace Gray -threshold 50% \
        -negate -format '%[fx:round(mean*w*h)]' info:
}
# A box of the last capture as an image of its own.
box_image() { # name x y width height
    convert "$work/screen.png" -crop "${4}x${5}+${2}+${3}" +repage "$work/$1.png"
}
differing() { # name name
    compare -metric AE "$work/$1.png" "$work/$2.png" null: 2>&1 || true
}
open_program() {
    click "${open_button[@]}"
    focus_dialog
    # A question about unsaved edits would come up here instead.
    [[ $(xdotool getwindowname "$dialog") == "ファイルを開く" ]] ||
        fail "a box came up instead of the file dialog: $(xdotool getwindowname "$dialog")"
    xdotool type --delay 30 "$file"
    xdotool key Return
    sleep 1
    xdotool windowfocus "$window"
}

xdotool windowfocus "$window"
click "${view_tab[@]}"
take_screen
box_image labels_start "${labels_box[@]}"
status_unnamed=$(dark_pixels "${status_box[@]}")
(($(dark_pixels "${editor_box[@]}") < 20)) || fail "the editor is not empty at start"

# Open: the editor shows the program, the status bar its path.
open_program
take_screen
(($(dark_pixels "${editor_box[@]}") > 500)) || fail "the opened program is not shown in the editor"
(($(dark_pixels "${status_box[@]}") > status_unnamed + 100)) ||
    fail "the status bar does not show the program's path"
box_image view_opened "${nc_view_box[@]}"

# F8 at the low speed, 100 ms a block: the labels change while the run goes on and again at its end.
click "${lo_button[@]}"
xdotool key F8
sleep 1.2
grab # a frame of the run as it goes, not a settled screen
box_image labels_running "${labels_box[@]}"
box_image view_running "${nc_view_box[@]}"
sleep 3
take_screen
box_image labels_end "${labels_box[@]}"
box_image view_run "${nc_view_box[@]}"
(($(differing labels_start labels_running) > 0)) || fail "the position labels did not follow the run"
(($(differing labels_running labels_end) > 0)) || fail "the position labels stopped before the end"
# The run starts on a cleared view and ends with the whole path, as the view showed it after opening.
(($(differing view_running view_run) > 0)) || fail "the run did not draw the path block by block"
(($(differing view_opened view_run) == 0)) || fail "the run did not end with the whole path"

# A line typed at the top, saved with the save button: the rest of the file keeps its bytes.
click 200 90
xdotool key ctrl+Home
xdotool type --delay 50 "(EDIT)"
xdotool key Return
sleep 0.3
click "${save_button[@]}"
sleep 0.5
{
    printf '(EDIT)\r\n'
    cat "$work/original.NC"
} >"$work/expected.NC"
cmp -s "$file" "$work/expected.NC" || fail "the saved file differs: $(od -c "$file" | head -5)"

# Saved, the program opens again without a question and shows the edited text.
take_screen
box_image editor_saved "${editor_box[@]}"
open_program
take_screen
box_image editor_reopened "${editor_box[@]}"
(($(dark_pixels "${editor_box[@]}") > 500)) || fail "the reopened program is not shown"
cmp -s "$file" "$work/expected.NC" || fail "reopening changed the file"
stop_program

echo "PASS: an NC program opened, run to its end with the labels following, edited, saved and reopened with its bytes"
