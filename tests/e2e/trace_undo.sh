#!/usr/bin/env bash
# A picture is traced into the drawing through the trace dialog, and Ctrl+Z takes all of it back at once.
#
# Runs the program on a virtual X display (Xvfb) in a program folder of its own and drives it with
# xdotool like a user: the Tools menu's trace item, the dialog's open button, the picture's path typed
# into the file dialog, the transfer button, then Ctrl+Z. The picture is a black square, which traces
# into four lines. The screen is read back with ImageMagick. Needs Xvfb, xdotool and ImageMagick; the
# program is build/test/bin/lorvex unless LORVEX_BIN names another. Exit status 0 when every check holds.
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
program=${LORVEX_BIN:-$root/build/test/bin/lorvex}
work=$(mktemp -d)
display=
xvfb_pid=
program_pid=

cleanup() {
    [[ -n $program_pid ]] && kill "$program_pid" 2>/dev/null || true
    [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    [[ -f $work/screen.png ]] && cp "$work/screen.png" "${E2E_SHOTS:-/tmp}/trace_undo.png" &&
        echo "screen kept in ${E2E_SHOTS:-/tmp}/trace_undo.png" >&2
    exit 1
}

# The program folder: the program and its language file, settings written beside it.
mkdir -p "$work/prog"
cp "$program" "$work/prog/lorvex"
cp -r "$(dirname "$program")/Lang" "$work/prog/Lang"
# 600 x 600 pixels with a black square of 400: 40 drawing units a side.
picture=$work/square.png
convert -size 600x600 xc:white -fill black -draw "rectangle 100,100 499,499" "$picture"

for n in $(seq 90 150); do
    if [[ ! -e /tmp/.X11-unix/X$n && ! -e /tmp/.X$n-lock ]]; then
        display=:$n
        break
    fi
done
[[ -n $display ]] || fail "no free X display"
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
export DISPLAY=$display
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done

(cd "$work/prog" && HOME=$work XDG_RUNTIME_DIR=$work exec ./lorvex >"$work/program.log" 2>&1) &
program_pid=$!
window=
for _ in $(seq 100); do
    window=$(xdotool search --name "^Lorvex Ver" 2>/dev/null | head -1) && [[ -n $window ]] && break
    sleep 0.1
done
[[ -n $window ]] || fail "the main window did not appear"
sleep 1

# A window named name, waited for.
wait_window() {
    local found=
    for _ in $(seq 50); do
        found=$(xdotool search --name "$1" 2>/dev/null | head -1) && [[ -n $found ]] && break
        sleep 0.1
    done
    echo "$found"
}
click() {
    xdotool mousemove $(($1 - 3)) $(($2 - 3))
    sleep 0.2
    xdotool mousemove "$1" "$2"
    sleep 0.3
    xdotool click 1
    sleep 0.4
}
screen() {
    xdotool mousemove 1200 950
    sleep 0.5
    import -window root "$work/screen.png"
}
# Pixels of the drawing view (window pixels at 1024 x 768) that differ between two screens.
view_changes() {
    compare -metric AE -extract 740x560+270+95 "$1" "$2" null: 2>&1 || true
}

xdotool windowfocus "$window"
screen
cp "$work/screen.png" "$work/before.png"

# Tools menu, its third item.
xdotool key alt+t
sleep 0.5
xdotool key Down Down Return
dialog=$(wait_window "^画像のトレース")
[[ -n $dialog ]] || fail "the trace dialog did not open"
eval "$(xdotool getwindowgeometry --shell "$dialog")"
# The buttons sit in one row at the dialog's bottom: the open button first, the transfer button after
# the threshold, the track bar and the three mode buttons.
buttons_y=$((Y + HEIGHT - 25))
click $((X + 50)) "$buttons_y"
[[ -n $(wait_window "^トレースする画像を開く") ]] || fail "the picture's file dialog did not open"
sleep 0.5
xdotool type --delay 20 "$picture"
xdotool key Return
sleep 1.5
[[ -n $(wait_window "square.png$") ]] || fail "the dialog did not take the picture"

click $((X + 455)) "$buttons_y"
sleep 1
[[ -z $(xdotool search --name "square.png$" 2>/dev/null) ]] || fail "the dialog did not close after the transfer"
screen
cp "$work/screen.png" "$work/traced.png"
changed=$(view_changes "$work/before.png" "$work/traced.png")
((changed >= 200)) || fail "nothing traced into the view ($changed pixels changed)"

xdotool windowfocus "$window"
sleep 0.3
xdotool key ctrl+z
screen
left=$(view_changes "$work/before.png" "$work/screen.png")
((left == 0)) || fail "$left pixels of the traced picture are left after one Ctrl+Z"

echo "PASS: a picture traced into the drawing ($changed pixels drawn) and taken back whole with one Ctrl+Z"
