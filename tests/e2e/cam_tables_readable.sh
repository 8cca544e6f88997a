#!/usr/bin/env bash
# The CAM tab's lists show their texts at the window's size of 1024 x 768. The stage list shows the
# depth at the end of a long stage name: two compensated contour stages of a 40 x 20 rectangle, 5 and
# 12.5 deep, are told apart by their names. The TOOLS page shows the whole tool table, all nine columns
# side by side, and a tool row typed cell by cell, clicked where the user sees each cell, lands where
# it was typed and shows whole (the name 6mmエンドミル uncut), with the table never scrolling sideways.
#
# Drives the program like a user (session.sh). Exit status 0 when every check holds.
set -euo pipefail

scenario=cam_tables_readable
source "$(dirname "$0")/session.sh"

keysyms=(U30A8 U30F3 U30C9 U30DF U30EB) # エ ン ド ミ ル
# Window pixels of the main window at 1024 x 768: the CAM tab, its compensated contour machining
# button, the name cells of the stage list's first two rows, the TOOLS page's tab, and rows of the tool
# table: the first, and four empty ones across which its grid lines are read.
cam_tab=(75 71)
comp_contour_button=(20 217)
name_cells=(42 598 42 616) # x y of each
name_size=(160 12)
tools_tab=(95 93)
tool_row_y=137
empty_rows=(190 60) # top height

bind_characters "${keysyms[@]}" || fail "the characters got no keys"

# The stage list: the name of each stage as the list shows it in a row not selected, the first row's
# while the new second stage is selected, then the second row's once a click has selected the first.
typed_rectangle
click "${cam_tab[@]}"
for depth in -5 -12.5; do
    click "${comp_contour_button[@]}"
    mill_parameters 6 "$depth" 2
    click $(((left + right) / 2)) "$bottom" # the bottom side
    typed "20,-10"                          # the start point below it
    sleep 0.5
    box=$(other_window) || true
    [[ -z $box ]] || fail "the contour $depth deep was refused: $(box_text 70 42 46 14 || true)"
done
for row in 0 1; do
    take_screen
    x=${name_cells[row * 2]} y=${name_cells[row * 2 + 1]}
    (($(inked "$x" "$y" "${name_size[@]}") > 10)) || fail "no stage listed in row $((row + 1))"
    convert "$work/screen.png" -crop "${name_size[0]}x${name_size[1]}+$x+$y" +repage "$work/name-$row.png"
    click $((name_cells[0] + 20)) $((name_cells[1] + 6))
done
[[ $(compare -metric AE "$work/name-0.png" "$work/name-1.png" null: 2>&1 || true) != 0 ]] ||
    fail "the stage list shows the stages 5 and 12.5 deep alike: their depths are cut off"

# The tool table: its vertical grid lines (the right edges of its columns) as x in window pixels, read
# on the last capture across empty rows.
grid_lines() {
    convert "$work/screen.png" -crop "600x${empty_rows[1]}+0+${empty_rows[0]}" +repage txt:- |
        awk -F'[ ,:]+' -v rows="${empty_rows[1]}" 'NR > 1 && /#C7C7C7/ { n[$1]++ }
            END { for (x in n) if (n[x] == rows) print x }' | sort -n
}
# The x of the middle of column n (from 0) of the table as the last capture shows it.
column_middle() { # n
    local lines
    mapfile -t lines < <(grid_lines)
    ((${#lines[@]} > $1)) || fail "the tool table shows no column $1: its right edges lie at ${lines[*]:-nowhere}"
    if (($1 == 0)); then echo $((lines[0] / 2)); else echo $(((lines[$1 - 1] + lines[$1]) / 2)); fi
}

click "${tools_tab[@]}"
take_screen
mapfile -t lines < <(grid_lines)
((${#lines[@]} == 9)) || fail "the tool table shows ${#lines[@]} of its 9 columns whole, their right edges at ${lines[*]}"
convert "$work/screen.png" -crop "${lines[0]}x300+0+$((tool_row_y - 8))" +repage "$work/numbers-before.png"

# Each cell clicked where the last look shows it, its value typed and entered.
values=('6mmエンドミル' 6 1200 1 100 300 1 3)
for c in "${!values[@]}"; do
    x=$(column_middle $((c + 1)))
    click "$x" "$tool_row_y"
    xdotool type --delay 100 "${values[c]}"
    xdotool key Return
    take_screen
done

mapfile -t lines < <(grid_lines)
((${#lines[@]} == 9)) || fail "with a row typed the tool table shows ${#lines[@]} of its 9 columns whole"
convert "$work/screen.png" -crop "${lines[0]}x300+0+$((tool_row_y - 8))" +repage "$work/numbers-after.png"
[[ $(compare -metric AE "$work/numbers-before.png" "$work/numbers-after.png" null: 2>&1) == 0 ]] ||
    fail "the tool table scrolled sideways while the row was typed"
# Every cell of the row shows its value; the name is not cut.
cells=$(convert "$work/screen.png" -crop "${lines[8]}x12+0+$((tool_row_y - 6))" +repage -colorspace Gray \
    -threshold 50% -negate txt:- | awk -F'[ ,:]+' 'NR > 1 && /#FFFFFF/ { print $1 }' | sort -n | uniq)
for c in $(seq 1 8); do
    inked_columns=$(awk -v l="${lines[c - 1]}" -v r="${lines[c]}" '$1 > l && $1 < r' <<<"$cells")
    [[ -n $inked_columns ]] || fail "the cell of column $c shows nothing of the value typed into it"
done
read -r name_left name_right < <(awk -v l="${lines[0]}" -v r="${lines[1]}" '$1 > l && $1 < r' <<<"$cells" |
    awk 'NR == 1 { first = $1 } { last = $1 } END { print first, last }')
name_width=$((name_right - name_left + 1))
((name_width >= 78)) || fail "the name 6mmエンドミル shows $name_width pixels wide: it is cut"

echo "PASS: the stage list shows the depths of long names, the tool table a typed row whole"
