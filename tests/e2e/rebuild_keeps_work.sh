#!/usr/bin/env bash
# The user's work outlives a rebuild: the program started as the README says (scripts/run) builds and
# starts in ~/Lorvex, outside the build folder; a drawing saved there in DRAW/, an NC program in NC/ and
# a setting (the CAM tab's tool diameter) written at the end are all there after the build folder is
# removed and scripts/run builds into an empty one and starts the program again, which opens both and
# shows the setting.
#
# The scenario keeps its own home (so its ~/Lorvex) and its own build folder beside the test build, whose
# compiled objects scripts/run takes from the compiler cache: neither the developer's build folders nor
# their ~/Lorvex are touched. Drives the program like a user (session.sh): the session's first start is
# ended; a rectangle typed with the line command and Ctrl+S; the CAM tab's contour machining button and
# the diameter typed; the VIEW tab, a program typed into the editor and the save button; File > Exit on
# the CAD tab. Then Ctrl+O with the drawing's name, the VIEW tab's open button with the program's, and the
# diameter's edit selected with Ctrl+A and read from the primary selection. Exit status 0 when every check
# holds.
set -euo pipefail

scenario=rebuild_keeps_work
source "$(dirname "$0")/session.sh"

# Window pixels of the main window at 1024 x 768: the three tabs, the contour machining button and the
# tool diameter's edit of the CAM tab, the NC tool bar's open and save buttons and the editor.
cad_tab=(25 71)
cam_tab=(75 71)
view_tab=(128 71)
contour_button=(172 163)
diameter_edit=(158 278)
open_button=(46 40)
save_button=(75 40)
editor=(200 300)

home=$work/home
folder=$home/Lorvex
build=$root/build/e2e-rebuild-$$
# The compiler cache stays the developer's (CI's), though the home is the scenario's.
ccache_dir=$(ccache --get-config cache_dir)
mkdir -p "$home"
# The build folder goes with the scenario; cleanup still sees how the scenario ended.
trap 'ended=$?; rm -rf "$build"; (exit "$ended"); cleanup' EXIT
stop_program

# scripts/run as the README gives it, in the foreground of its own process, which becomes the program's;
# the main window is waited for as long as the build takes.
start_as_readme() {
    (cd "$home" && HOME=$home XDG_RUNTIME_DIR=$work CCACHE_DIR=$ccache_dir LORVEX_BUILD=$build \
        exec "$root/scripts/run" >>"$work/program.log" 2>&1) &
    program_pid=$!
    window=
    for _ in $(seq 1200); do
        window=$(xdotool search --name "^Lorvex Ver" 2>/dev/null | head -1) && [[ -n $window ]] && break
        kill -0 "$program_pid" 2>/dev/null || fail "scripts/run ended: $(tail -5 "$work/program.log")"
        sleep 0.2
    done
    [[ -n $window ]] || fail "the main window did not appear within four minutes of scripts/run"
    sleep 1
}
# The text of a control (an editor, an edit) after a click into it and Ctrl+A.
selected_text() { # x y
    click "$1" "$2"
    xdotool key ctrl+a
    sleep 0.3
    "$(dirname "$program")/selection_text"
}

start_as_readme
[[ -x $folder/lorvex && -f $folder/Lang/Japanese.txt && -d $folder/DRAW/BackUp ]] ||
    fail "scripts/run did not start the program in $folder: $(ls "$folder")"
[[ ! -e $build/bin/DRAW ]] || fail "the program made its folders in the build folder"

typed_rectangle
saved_entities "$folder/DRAW/NoName.lv1" >"$work/drawing.txt"
(($(wc -l <"$work/drawing.txt") == 4)) || fail "the saved drawing does not hold the rectangle: $(cat "$work/drawing.txt")"

click "${cam_tab[@]}"
click "${contour_button[@]}"
set_edit "${diameter_edit[@]}" 7.5

program_text=$'G90G00X0.Y0.\nG01X40.F100\nM30'
click "${view_tab[@]}"
click "${editor[@]}"
while read -r block; do
    xdotool type --delay 40 "$block"
    xdotool key Return
done <<<"$program_text"
click "${save_button[@]}"
nc=$folder/NC/noname.NC
for _ in $(seq 50); do [[ -s $nc ]] && break; sleep 0.1; done
[[ $(tr -d '\r' <"$nc") == "$program_text" ]] || fail "the NC program was not saved as NC/noname.NC: $(ls "$folder/NC")"

# File > Exit writes the settings.
click "${cad_tab[@]}"
xdotool key alt+f x
for _ in $(seq 100); do kill -0 "$program_pid" 2>/dev/null || break; sleep 0.1; done
! kill -0 "$program_pid" 2>/dev/null || fail "File > Exit did not end the program"
program_pid=
grep -qx $'Diameter=7.5\r\\?' "$folder/Lorvex2.ini" || fail "the settings file does not hold the diameter"
cp -r "$folder" "$work/before"

# The rebuild from an empty build folder, and the program started again.
rm -rf "$build"
start_as_readme
for file in Lorvex2.ini DRAW/NoName.lv1 NC/noname.NC; do
    cmp -s "$work/before/$file" "$folder/$file" || fail "$file changed with the rebuild"
done
[[ -d $folder/DRAW/BackUp ]] || fail "the backup folder went with the rebuild"

xdotool windowfocus "$window"
xdotool key ctrl+o
focus_dialog
xdotool type --delay 50 "NoName.lv1"
xdotool key Return
xdotool windowfocus "$window"
wait_for_title "$folder/DRAW/NoName.lv1"
take_screen
[[ -n $(black_box) ]] || fail "the reopened drawing shows nothing"

click "${view_tab[@]}"
click "${open_button[@]}"
focus_dialog
xdotool type --delay 30 "$nc"
xdotool key Return
gone "ファイルを開く" || fail "the NC open dialog stayed"
xdotool windowfocus "$window"
[[ $(selected_text "${editor[@]}" | tr -d '\r') == "$program_text" ]] || fail "the reopened NC program is not the one saved"

click "${cam_tab[@]}"
click "${contour_button[@]}"
diameter=$(selected_text "${diameter_edit[@]}")
[[ $diameter == 7.5 ]] || fail "the tool diameter is $diameter after the rebuild, not 7.5"

echo "PASS: scripts/run starts the program in ~/Lorvex; the drawing, the NC program and the settings saved there outlive a rebuild from an empty build folder and open again"
