#!/usr/bin/env bash
# Saving into a folder the user may not write says why: the drawing's Save As and the DXF export into a
# read-only folder each bring up the failure with the file's name and "書き込む権限がありません。", as
# the NC program's save does; nothing is written, and the drawing keeps its name.
#
# Permission bits stop no write of root, and the scenarios run as root in CI: there the program is
# started through setpriv without the capabilities that override file permissions (dac_override and
# dac_read_search taken out of its bounding set), so that the folder's bits refuse it as they refuse any
# user. Drives the program like a user (session.sh): a line typed into the input box, File > Save As
# (Alt+F A) and Convert > the DXF export (Alt+C, the fifth item), the file typed into each save dialog,
# the message's text selected with the mouse and read from the primary selection. Exit status 0 when
# every check holds.
set -euo pipefail

scenario=save_refused_reason
((EUID != 0)) || program_launcher=(setpriv --bounding-set -dac_override,-dac_read_search)
source "$(dirname "$0")/session.sh"

locked=$work/locked
mkdir "$locked"
chmod 555 "$locked"
drawing=$work/prog/DRAW/NoName.lv1

# Types the file into the save dialog in front; the message that follows must name the file and why.
refused_because() { # file what
    focus_dialog
    local chooser=$dialog message
    xdotool type --delay 30 "$1"
    xdotool key Return
    window_gone "$chooser" || fail "$2: the save dialog did not close"
    wait_for_box || fail "$2: no message said the save failed"
    message=$(whole_box_text) || fail "$2: no text could be selected in the message"
    [[ $message == *"保存に失敗しました！"* ]] || fail "$2: the message does not say the save failed: $message"
    [[ $message == *"$1"* ]] || fail "$2: the message does not name the file: $message"
    [[ $message == *"書き込む権限がありません。"* ]] || fail "$2: the message does not say why: $message"
    xdotool key Return
    window_gone "$box" || fail "$2: Return did not close the message"
    [[ ! -e $1 ]] || fail "$2: the file was written"
}

xdotool windowfocus "$window"
typed "0,0"
typed "100,50"

xdotool key alt+f a
refused_because "$locked/part.lv1" "Save As"
title_names "$drawing" || fail "the failed Save As renamed the drawing: $(xdotool getwindowname "$window")"

xdotool windowfocus "$window"
xdotool key alt+c
sleep 0.5
xdotool key Down Down Down Down Return
refused_because "$locked/part.dxf" "the DXF export"

echo "PASS: the drawing's save and the DXF export into a read-only folder say why they failed"
