#!/usr/bin/env bash
# The program started from a program folder its user may not write (installed for all users, or started
# by another user), as it is after installation: no DRAW/ and the other folders, no settings file. Every
# file it cannot write there is told in Japanese with the file and the system's reason while the window
# is there to act in: the folders at start-up, the transfer file WORP.DAT of the outline text and of
# Copy, the missing transfer file of Paste, and the settings file at the end, where the user may stay;
# nothing is shown once the window has gone.
#
# Permission bits stop no write of root: as in save_refused_reason.sh, the program is started through
# setpriv without the capabilities that override file permissions when the scenario runs as root. Drives
# the program like a user (session.sh): the Tools menu's outline text and its OK (Return), Ctrl+C and
# Ctrl+V with clicks, File > Exit (Alt+F X); each message's text is selected with the mouse and read from
# the primary selection. Exit status 0 when every check holds.
set -euo pipefail

scenario=locked_program_folder
((EUID != 0)) || program_launcher=(setpriv --bounding-set -dac_override,-dac_read_search)
source "$(dirname "$0")/session.sh"

prog=$work/prog
denied="書き込む権限がありません。"
# The session's first start made the folders: the program folder is made as installed, then locked.
stop_program
rm -rf "$prog"/{DRAW,DXF,SYMBOL,TITLE,NC,Lorvex2.ini,WORP.DAT}
chmod 555 "$prog"
trap 'chmod 755 "$prog"; cleanup' EXIT
start_program

told_in_box "the folders at start-up" "^Lorvex$" "$(lang_text 003a)" "$prog/DRAW"$'\n'"$denied" \
    "$prog/NC"$'\n'"$denied"
[[ ! -e $prog/DRAW ]] || fail "a DRAW folder appeared"

# The outline text: its OK cannot write the transfer file, and the dialog stays for another try.
open_outline_text
xdotool key Return
told_in_box "the outline text" "^オペレーションエラー$" "$(lang_text 0a51)" "$prog/WORP.DAT"$'\n'"$denied"
[[ -n $(xdotool search --onlyvisible --name "^袋文字作成" 2>/dev/null) ]] || fail "the outline-text dialog closed"
xdotool windowfocus "$dialog"
xdotool key Escape
gone "^袋文字作成" || fail "Escape did not close the outline-text dialog"

# Copy of a line drawn with the line command: the program asks whether to take the whole layer, Return
# answers yes.
xdotool windowfocus "$window"
click 500 250
click 580 250
xdotool key ctrl+c
sleep 0.5
click 540 250
xdotool key Return
told_in_box "Copy" "^オペレーションエラー$" "$(lang_text 0a51)" "$prog/WORP.DAT"$'\n'"$denied"

# Paste finds no transfer file, and waits for another point; Escape ends it.
xdotool windowfocus "$window"
xdotool key ctrl+v
click 600 400
told_in_box "Paste" "^オペレーションエラー$" "$(lang_text 0a61)" "$prog/WORP.DAT"$'\n'"ファイルがありません。"
xdotool windowfocus "$window"
xdotool key Escape

# File > Exit: the changes are let go (Return), then the settings cannot be written. Escape (No) stays.
settings_told() {
    xdotool windowfocus "$window"
    xdotool key alt+f x
    answer_box Return "the question about the changes" "System Message"
    box=$(window_named "^Lorvex$")
    [[ -n $box ]] || fail "nothing said that the settings could not be written"
    local text
    text=$(whole_box_text) || fail "no text could be selected in the settings message"
    for part in "$(lang_text 054b)" "$prog/Lorvex2.ini"$'\n'"$denied" "$(lang_text 0039)"; do
        [[ $text == *"$part"* ]] || fail "the settings message does not say \"$part\": $text"
    done
}
settings_told
xdotool key Escape
window_gone "$box" || fail "Escape did not close the settings message"
sleep 1
kill -0 "$program_pid" 2>/dev/null || fail "the program ended though the user chose to stay"
[[ -n $(xdotool search --onlyvisible --name "^Lorvex Ver" 2>/dev/null) ]] || fail "the main window went"

settings_told
xdotool key Return
for _ in $(seq 100); do kill -0 "$program_pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$program_pid" 2>/dev/null; then fail "the program did not end: a message stayed after its window"; fi
program_pid=
[[ ! -e $prog/Lorvex2.ini && ! -e $prog/WORP.DAT ]] || fail "a file was written into the locked folder"

echo "PASS: the locked program folder's folders, transfer file and settings file each told with the file and why"
