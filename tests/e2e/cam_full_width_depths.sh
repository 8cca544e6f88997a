#!/usr/bin/env bash
# The CAM tab's parameter panel with the input method on: the final depth typed as －３ and the retract
# height as ５０ (the full-width characters an input method commits) are read as -3 and 50, so that the
# contour machining of a rectangle goes down to Z-3.0 and retracts to Z50.0. The depth then cleared and
# OK pressed again: the panel refuses it, naming the depth, where an empty field was taken as 0.
#
# Drives the program like a user (session.sh): the rectangle clicked with the line command, the CAM tab's
# contour machining with the depth, step and retract height typed over the panel's edits, a click on a
# side and one for the start point, the machining-end button and OK; the editor's text is selected with
# Ctrl+A and read from the primary selection. Exit status 0 when every check holds.
set -euo pipefail

scenario=cam_full_width_depths
source "$(dirname "$0")/session.sh"

keysyms=(UFF0D UFF13 UFF15 UFF10) # － ３ ５ ０
# Window pixels of the main window at 1024 x 768: the CAM tab, its contour machining button, the edits
# of the retract height, the final depth and the depth per level, the panel's OK; the rectangle's
# corners in the drawing view.
cam_tab=(75 71)
contour_button=(172 163)
retract_edit=(158 324)
depth_edit=(158 393)
step_edit=(158 416)
panel_ok=(178 577)
left=450 top=250 right=750 bottom=450

bind_characters "${keysyms[@]}" || fail "the characters got no keys"

# A value typed over an edit of the panel as a user replaces one: all of it selected, removed, the new
# one typed (none leaves the edit empty).
replace_edit() { # x y [value]
    click "$1" "$2"
    xdotool key ctrl+a BackSpace
    [[ -z ${3:-} ]] || xdotool type --delay 150 -- "$3"
    xdotool key Tab
    sleep 0.3
}

draw_rectangle "$left" "$top" "$right" "$bottom"
click "${cam_tab[@]}"
click "${contour_button[@]}"
replace_edit "${retract_edit[@]}" '５０'
replace_edit "${depth_edit[@]}" '－３'
replace_edit "${step_edit[@]}" 1.5
click "${panel_ok[@]}"
xdotool windowfocus "$window"
machine_bottom_side "the contour machining with the depth －３"

nc_text=$(nc_editor_text) || fail "the editor's text cannot be selected"
grep -q '^G01Z-1\.5F' <<<"$nc_text" || fail "the first level is not at Z-1.5: $(head -20 <<<"$nc_text")"
grep -q '^G01Z-3\.0F' <<<"$nc_text" || fail "the contour does not go down to Z-3.0: $(head -20 <<<"$nc_text")"
! grep -q 'Z-4\.5\|Z0\.0F' <<<"$nc_text" || fail "the contour is cut at a depth not asked for: $(head -30 <<<"$nc_text")"
grep -q '^G00Z50\.0' <<<"$nc_text" || fail "the tool does not retract to Z50.0: $(head -40 <<<"$nc_text")"

# The depth cleared: OK refuses it and names it; the panel stays for correcting.
click "${cam_tab[@]}"
click "${contour_button[@]}"
replace_edit "${depth_edit[@]}"
click "${panel_ok[@]}"
told_in_box "OK with the depth cleared" "^オペレーションエラー$" "$(lang_text bf10)" "$(lang_text a009)「」" # the depth's caption

echo "PASS: a depth and a retract height typed in full width machine at Z-3.0 and retract to Z50.0, and an empty depth is refused by name"
