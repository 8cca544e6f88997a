#!/usr/bin/env bash
# Names and comments with a character CP932 has no code for, where a Japanese user types them daily: the
# diameter mark ⌀. A tool named "⌀6 エンドミル" in the TOOLS table is refused as it is entered, with a
# message naming ⌀, and the cell's editor comes back holding the name as typed; the name typed over with
# φ is taken and is in the settings file after the program ends. An NC comment "(⌀6 ドリル 深さ10)"
# typed into the VIEW tab's editor: Save asks whether to write ⌀ as φ; No writes nothing, Yes writes the
# comment with φ.
#
# Drives the program like a user (session.sh): the CAM tab, its TOOLS page and a click on the first row's
# name cell, the name typed and entered; the VIEW tab, the comment typed into its editor and the NC tool
# bar's save button; back on the CAD tab File > Exit (Alt+F X). Each message's text is selected with the mouse and read from
# the primary selection, the cell's editor's with Ctrl+A. Exit status 0 when every check holds.
set -euo pipefail

scenario=names_cp932_lacks
source "$(dirname "$0")/session.sh"

refused_name='⌀6 エンドミル'
taken_name='φ6 エンドミル'
comment='(⌀6 ドリル 深さ10)'
# The characters of the three texts that are no ASCII.
bind_characters U2300 U03C6 U30A8 U30F3 U30C9 U30DF U30EB U30EA U6DF1 U3055 || fail "the characters got no keys"
# Window pixels of the main window at 1024 x 768: the CAM tab, its TOOLS page's tab and the name cell
# of the tool table's first row; the VIEW tab, the NC tool bar's save button and the editor; the CAD
# tab, whose menus hold File.
cam_tab=(75 71)
tools_tab=(95 93)
name_cell=(60 137)
view_tab=(128 71)
cad_tab=(25 71)
save_button=(75 40)
editor=(200 300)
file=$work/prog/NC/noname.NC
settings=$work/prog/Lorvex2.ini
named=$(lang_text 0050)

# The text of the widget with the keyboard, selected with Ctrl+A and read from the primary selection.
selected_text() {
    xdotool key ctrl+a
    sleep 0.3
    "$(dirname "$program")/selection_text"
}

click "${cam_tab[@]}"
click "${tools_tab[@]}"
click "${name_cell[@]}"
xdotool type --delay 150 "$refused_name"
xdotool key Return
told_in_box "the tool name with ⌀" "^オペレーションエラー$" "$named" "「⌀」"
xdotool windowfocus "$window"
sleep 0.5
kept=$(selected_text) || fail "no editor came back on the name cell"
[[ $kept == "$refused_name" ]] || fail "the name cell's editor holds \"$kept\", not the name as typed"
xdotool type --delay 150 "$taken_name"
xdotool key Return
sleep 0.5
[[ -z $(other_window) ]] || fail "the name written with φ was refused too"

click "${view_tab[@]}"
click "${editor[@]}"
xdotool type --delay 150 "$comment"
xdotool key Return
xdotool type --delay 40 "G81Z-10.R2.F100"
sleep 0.3

# The question names ⌀ and offers φ; Escape answers No, and nothing is written.
saved_question() {
    xdotool windowfocus "$window"
    click "${save_button[@]}"
    box=$(window_named "System Message")
    [[ -n $box ]] || fail "Save asked nothing about ⌀"
    local text part
    text=$(whole_box_text) || fail "no text could be selected in the question"
    for part in "$(lang_text 0052)" "「⌀」" "$(lang_text 0053)"; do
        [[ $text == *"$part"* ]] || fail "the question does not say \"$part\": $text"
    done
}
saved_question
xdotool key Escape
window_gone "$box" || fail "Escape did not close the question"
sleep 0.5
[[ ! -e $file ]] || fail "No wrote the program: $(iconv -f CP932 -t UTF-8 "$file")"

# Return answers Yes: the comment is written with φ, as the editor now shows it.
saved_question
xdotool key Return
window_gone "$box" || fail "Return did not close the question"
for _ in $(seq 50); do [[ -s $file ]] && break; sleep 0.1; done
[[ -s $file ]] || fail "Yes wrote no NC/noname.NC"
written=$(iconv -f CP932 -t UTF-8 "$file" | tr -d '\r')
[[ $written == "(φ6 ドリル 深さ10)"$'\n'"G81Z-10.R2.F100" ]] || fail "the program was written as: $written"
click "${editor[@]}"
shown=$(selected_text) || fail "the editor's text cannot be selected"
[[ $(tr -d '\r' <<<"$shown") == "$written" ]] || fail "the editor shows \"$shown\", not what was written"

click "${cad_tab[@]}"
xdotool key alt+f x
for _ in $(seq 100); do kill -0 "$program_pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$program_pid" 2>/dev/null; then fail "the program did not end"; fi
program_pid=
tools=$(iconv -f CP932 -t UTF-8 "$settings" | tr -d '\r' | sed -n '/^\[TOOLS\]/,/^\[/p')
grep -q -F "$taken_name" <<<"$tools" || fail "the settings file does not hold the tool's name: $tools"

echo "PASS: ⌀ in a tool name refused and kept as typed, φ taken and stored; ⌀ in an NC comment written as φ only on Yes"
