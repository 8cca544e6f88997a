#!/usr/bin/env bash
# Tool rows of the CAM tab's TOOLS page are copied into the parameter panel whole or not at all. Row 1 is
# typed with its feed F emptied again (F2, Ctrl+A, BackSpace, Return); a click on its number names that
# cell (row, column and its empty text) and leaves every value of the panel as it was. Row 2 is typed
# in full width, as with the input method on; a click on its number copies it whole, and the contour
# machining of a rectangle then runs at its speed, feeds and depth step.
#
# Drives the program like a user (session.sh): cells clicked where the tool table shows them and typed
# with Return, row numbers clicked, the panel looked at before and after, the rectangle clicked with the
# line command, the contour machining with its final depth typed, a side and a start point clicked,
# machining end and OK; the NC editor's text is selected with Ctrl+A and read from the primary
# selection. Exit status 0 when every check holds.
set -euo pipefail

scenario=cam_tool_rows
source "$(dirname "$0")/session.sh"

keysyms=(UFF12 UFF13 UFF10 UFF11 UFF18 UFF15 UFF0E) # ２ ３ ０ １ ８ ５ ．
# Window pixels of the main window at 1024 x 768: the CAM tab, its MILL and TOOLS pages' tabs, the
# parameter panel, the y of the tool table's first two rows and of empty rows across which its grid lines
# are read, the contour machining button, the final depth's edit, the panel's OK; the rectangle's
# corners in the drawing view.
cam_tab=(75 71)
mill_tab=(32 93)
tools_tab=(95 93)
panel=(4 268 240 300) # x y width height
row_y=(137 155)
empty_rows=(190 60) # top height
contour_button=(172 163)
depth_edit=(158 393)
panel_ok=(178 577)
left=450 top=250 right=750 bottom=450

bind_characters "${keysyms[@]}" || fail "the characters got no keys"

# The tool table's vertical grid lines (the right edges of its columns) as x, read on the last capture.
grid_lines() {
    convert "$work/screen.png" -crop "600x${empty_rows[1]}+0+${empty_rows[0]}" +repage txt:- |
        awk -F'[ ,:]+' -v rows="${empty_rows[1]}" 'NR > 1 && /#C7C7C7/ { n[$1]++ }
            END { for (x in n) if (n[x] == rows) print x }' | sort -n
}
# The middle of column n (from 0) as the last look at the table showed it.
column_middle() { # n
    if (($1 == 0)); then echo $((lines[0] / 2)); else echo $(((lines[$1 - 1] + lines[$1]) / 2)); fi
}
# A tool row typed cell by cell: columns 1 to 8, each clicked, typed and entered; an empty value leaves
# its cell alone.
type_row() { # y value...
    local y=$1 c=1 value
    shift
    for value in "$@"; do
        if [[ -n $value ]]; then
            click "$(column_middle $c)" "$y"
            xdotool type --delay 150 "$value"
            xdotool key Return
            sleep 0.3
        fi
        ((++c))
    done
}
# The parameter panel of the MILL page as a picture, into $work/panel-name.png.
panel_picture() { # name
    click "${mill_tab[@]}"
    take_screen
    convert "$work/screen.png" -crop "${panel[2]}x${panel[3]}+${panel[0]}+${panel[1]}" +repage "$work/panel-$1.png"
}

draw_rectangle "$left" "$top" "$right" "$bottom"
click "${cam_tab[@]}"
panel_picture before
click "${tools_tab[@]}"
take_screen
mapfile -t lines < <(grid_lines)
((${#lines[@]} == 9)) || fail "the tool table shows ${#lines[@]} of its 9 columns, their right edges at ${lines[*]}"

# Row 1, its feed typed and then emptied with the editing keys.
type_row "${row_y[0]}" A 6 1200 1 100 400 1 3
click "$(column_middle 6)" "${row_y[0]}"
xdotool key F2 ctrl+a BackSpace Return
sleep 0.5
click "$(column_middle 0)" "${row_y[0]}"
told_in_box "the row with an empty feed" "^オペレーションエラー$" "$(lang_text bf11)" "1$(lang_text bf12) F「」"
panel_picture after
[[ $(compare -metric AE "$work/panel-before.png" "$work/panel-after.png" null: 2>&1) == 0 ]] ||
    fail "the refused row changed the parameter panel"

# Row 2 in full width: copied whole, the MILL page shown.
click "${tools_tab[@]}"
type_row "${row_y[1]}" B '２' '３０００' '１' '８０' '２５０' '０．５' '１'
click "$(column_middle 0)" "${row_y[1]}"
sleep 0.5
box=$(other_window) || true
[[ -z $box ]] || fail "the row typed in full width was refused: $(whole_box_text || true)"
panel_picture row-2
[[ $(compare -metric AE "$work/panel-before.png" "$work/panel-row-2.png" null: 2>&1) != 0 ]] ||
    fail "the row typed in full width did not reach the parameter panel"

# A contour machined with the panel as the row left it: the stage named after its diameter, its speed,
# plunge feed, feed and depth step.
click "${contour_button[@]}"
set_edit "${depth_edit[@]}" -1
click "${panel_ok[@]}"
xdotool windowfocus "$window"
machine_bottom_side "the contour machining with the tool of row 2"
nc_text=$(nc_editor_text) || fail "the editor's text cannot be selected"
for word in '^(MILL-2)$' '^M03S3000$' '^G01Z-0\.5F80$' '^G01Z-1\.0F80$' 'F250$'; do
    grep -q "$word" <<<"$nc_text" || fail "the program does not hold $word: $(head -20 <<<"$nc_text")"
done

echo "PASS: a tool row with an empty cell is named and copies nothing, one typed in full width is copied whole"
