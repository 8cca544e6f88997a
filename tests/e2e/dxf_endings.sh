#!/usr/bin/env bash
# DXF files as editors and broken copies leave them, and a title frame that cannot be written: a real
# panel drawing whose first line follows a UTF-8 byte order mark and whose end marker is written "eof"
# with the DOS end byte after it opens without a word, with the entities of the file as it was written,
# and so does the drawing with classic line ends (CR alone); the same drawing cut just after the minus
# sign of a number opens the entities read before the cut and says the file was cut (not a syntax error);
# registering the title frame A3 where a file stands in place of the title-frame folder says which file
# could not be made and why. A newer file (UTF-8) named ⌀6プレート.dxf, whose text "Ø6 ✓" holds a
# character the drawing cannot, opens with its diameter marks as φ and a message that names ✓.
#
# Drives the program like a user (session.sh): the program started on marked.dxf; Ctrl+S saves the
# drawing beside it, which drawing_dump reads; Ctrl+O with the names of the whole file, of the one with
# classic line ends and of the cut one typed into the open dialog, Ctrl+S after each; then the title-frame
# registration button (the last but one of the edit group) with A3 typed into the input box, the settings
# file naming a file as the title-frame folder; last the program started again on the newer file, and
# Ctrl+S. The message texts are selected with the mouse. Exit status 0 when every check holds.
set -euo pipefail

scenario=dxf_endings
source "$(dirname "$0")/session.sh"

need_fixture parts/morecad-icp-panel.dxf
whole=$work/whole.dxf
marked=$work/marked.dxf
classic=$work/classic.dxf
cut=$work/cut.dxf
cp "$fixture" "$whole"
[[ $(tail -c 4 "$whole") == EOF ]] || fail "the sample does not end with EOF and a line end"
{
    printf '\xef\xbb\xbf'
    head -c -4 "$whole"
    printf 'eof\x1a'
} >"$marked"
tr -d '\r' <"$whole" | tr '\n' '\r' >"$classic"
# Byte 27,036 begins the line "-0.414213562373095" inside a light polyline: the cut leaves its "-".
[[ $(head -c 27040 "$whole" | tail -c 4) == "-0.4" ]] || fail "the sample has changed"
head -c 27037 "$whole" >"$cut"
title_button=(45 545)
plain=$work/plain

# The title-frame folder is a file: the settings name it.
stop_program
printf 'not a folder' >"$plain"
printf '[FOLDER]\r\nTitleFolder=%s\r\n' "$plain" >"$work/prog/Lorvex2.ini"
start_program "$marked"
wait_for_title "$work/marked.lv1"
sleep 1
[[ -z $(other_window) ]] || fail "the file with a byte order mark and \"eof\" opened with a message"
saved_entities "$work/marked.lv1" >"$work/marked.txt"

# Ctrl+O with the file, which opens without a message, the same drawing as the marked one.
opens_as_marked() { # name what
    open_file "$work/$1.dxf"
    wait_for_title "$work/$1.lv1"
    sleep 1
    [[ -z $(other_window) ]] || fail "$2 opened with a message"
    saved_entities "$work/$1.lv1" >"$work/$1.txt"
    cmp -s "$work/marked.txt" "$work/$1.txt" ||
        fail "the entities of $2 are not the marked file's: $(diff "$work/marked.txt" "$work/$1.txt" | head -5)"
}
opens_as_marked whole "the whole file"
opens_as_marked classic "the file with classic line ends"

open_file "$cut"
refusal_shown 031b "the file cut after a minus sign"
wait_for_title "$work/cut.lv1"
saved_entities "$work/cut.lv1" >"$work/cut.txt"
kept=$(wc -l <"$work/cut.txt")
all=$(wc -l <"$work/whole.txt")
((kept > 0 && kept < all)) || fail "the cut file gave $kept entities, the whole one $all"
head -n "$kept" "$work/whole.txt" | cmp -s - "$work/cut.txt" ||
    fail "the cut file's entities are not the whole file's first $kept"

click "${title_button[@]}"
xdotool windowfocus "$window"
typed A3
wait_for_box || fail "registering the title frame A3 brought no message"
message=$(whole_box_text) || fail "no text could be selected in the message"
[[ $message == *"$(lang_text 7174)"* ]] || fail "the message does not say the title frame was not made: $message"
[[ $message == *"$plain/A3.lvw"* ]] || fail "the message does not name the file: $message"
[[ $message == *"保存先の途中に、フォルダではなくファイルがあります。"* ]] ||
    fail "the message does not say why: $message"
xdotool key Return
window_gone "$box" || fail "Return did not close the message"

newer=$work/⌀6プレート.dxf
printf '%s\r\n' 0 SECTION 2 HEADER 9 '$ACADVER' 1 AC1027 0 ENDSEC 0 SECTION 2 ENTITIES \
    0 LINE 8 0 10 0 20 0 11 40 21 0 0 TEXT 8 0 10 0 20 5 40 3 1 'Ø6 ✓' 0 ENDSEC 0 EOF >"$newer"
stop_program
start_program "$newer"
told_in_box "the newer file" "^オペレーションエラー$" "$(lang_text 0324)" "「✓」" "$(lang_text 0325)1"
wait_for_title "$work/⌀6プレート.lv1"
saved_entities "$work/⌀6プレート.lv1" >/dev/null
# The text as the drawing holds it, in CP932: φ6 and the question mark in place of ✓.
LC_ALL=C grep -q $'\x83\xd3''6 ?' "$work/⌀6プレート.lv1" || fail "the saved drawing does not hold the text φ6 ?"

echo "PASS: DXF files with a byte order mark, a lower-case end marker or classic line ends open silently, one cut inside a number opens what was read and says so; a title frame that cannot be written says which file and why; a newer file's diameter marks become φ and a character the drawing lacks is named"
