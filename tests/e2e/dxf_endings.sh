#!/usr/bin/env bash
# DXF files as editors and broken copies leave them, and a title frame that cannot be written: a real
# panel drawing whose first line follows a UTF-8 byte order mark and whose end marker is written "eof"
# with the DOS end byte after it opens without a word, with the entities of the file as it was written;
# the same drawing cut just after the minus sign of a number opens the entities read before the cut and
# says the file was cut (not a syntax error); registering the title frame A3 where a file stands in
# place of the title-frame folder says which file could not be made and why.
#
# Drives the program like a user (session.sh): the program started on marked.dxf; Ctrl+S saves the
# drawing beside it, which drawing_dump reads; Ctrl+O with the names of the whole file and of the cut one
# typed into the open dialog, Ctrl+S after each; then the title-frame registration button (the last but
# one of the edit group) with A3 typed into the input box, the settings file naming a file as the
# title-frame folder. The message texts are selected with the mouse. Exit status 0 when every check holds.
set -euo pipefail

scenario=dxf_endings
source "$(dirname "$0")/session.sh"

need_fixture parts/morecad-icp-panel.dxf
whole=$work/whole.dxf
marked=$work/marked.dxf
cut=$work/cut.dxf
cp "$fixture" "$whole"
[[ $(tail -c 4 "$whole") == EOF ]] || fail "the sample does not end with EOF and a line end"
{
    printf '\xef\xbb\xbf'
    head -c -4 "$whole"
    printf 'eof\x1a'
} >"$marked"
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

open_file "$whole"
wait_for_title "$work/whole.lv1"
sleep 1
[[ -z $(other_window) ]] || fail "the whole file opened with a message"
saved_entities "$work/whole.lv1" >"$work/whole.txt"
cmp -s "$work/marked.txt" "$work/whole.txt" ||
    fail "the marked file's entities are not the whole file's: $(diff "$work/marked.txt" "$work/whole.txt" | head -5)"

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

echo "PASS: DXF files with a byte order mark and a lower-case end marker open silently, one cut inside a number opens what was read and says so; a title frame that cannot be written says which file and why"
