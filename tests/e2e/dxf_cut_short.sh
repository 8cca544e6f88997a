#!/usr/bin/env bash
# A DXF file cut short says so: the first 27,000 of the 55,414 bytes of a real panel drawing (cut inside
# its ENTITIES section) open with a message that the file ends early, and the drawing holds the entities
# read before the cut, the same as the whole file's first ones. A file cut inside its layer table, before
# any entity, is refused with a message that names the file, and the drawing stays; so is a file cut where
# only smooth curves had been read, which the drawing does not take.
#
# Drives the program like a user (session.sh): the session's first start is ended, the program started on
# cut.dxf; Enter closes the message; Ctrl+S saves cut.lv1 beside it, which drawing_dump reads. Ctrl+O with
# the name of the whole file, whole.dxf, typed into the open dialog, Ctrl+S; Ctrl+O with tables.dxf and
# with splines.dxf.
# Exit status 0 when every check holds.
set -euo pipefail

scenario=dxf_cut_short
source "$(dirname "$0")/session.sh"

need_fixture parts/morecad-icp-panel.dxf
whole=$work/whole.dxf
cut=$work/cut.dxf
tables=$work/tables.dxf
cp "$fixture" "$whole"
head -c 27000 "$whole" >"$cut"
head -c $(($(grep -abo TABLES "$whole" | head -1 | cut -d: -f1) + 400)) "$whole" >"$tables"
need_fixture sets/w10/clock-minute-wheel.dxf
splines=$work/splines.dxf
head -c 2192 "$fixture" >"$splines"

stop_program
start_program "$cut"
refusal_shown 031b "the file cut inside its entities"
wait_for_title "$work/cut.lv1"
saved_entities "$work/cut.lv1" >"$work/cut.txt"

open_file "$whole"
wait_for_title "$work/whole.lv1"
sleep 1
[[ -z $(other_window) ]] || fail "the whole file opened with a message"
saved_entities "$work/whole.lv1" >"$work/whole.txt"

kept=$(wc -l <"$work/cut.txt")
all=$(wc -l <"$work/whole.txt")
((kept > 0 && kept < all)) || fail "the cut file gave $kept entities, the whole one $all"
head -n "$kept" "$work/whole.txt" | cmp -s - "$work/cut.txt" ||
    fail "the cut file's entities are not the whole file's first $kept: $(diff "$work/cut.txt" <(head -n "$kept" "$work/whole.txt") | head -5)"

open_file "$tables"
told_in_box "the file cut inside its layer table" "^オペレーションエラー$" "$(lang_text 031d)" "$tables" \
    "$(lang_text 031c)"
title_names "$work/whole.lv1" || fail "the drawing was replaced: $(xdotool getwindowname "$window")"

open_file "$splines"
told_in_box "the file cut where only splines were read" "^オペレーションエラー$" "$(lang_text 031d)" "$splines" \
    "$(lang_text 031c)"
title_names "$work/whole.lv1" || fail "the drawing was replaced: $(xdotool getwindowname "$window")"

echo "PASS: a DXF file cut short opens what was read before the cut with a message; one cut before anything the drawing takes is refused"
