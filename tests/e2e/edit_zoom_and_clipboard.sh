#!/usr/bin/env bash
# Box zoom with F2 brings a box dragged over a line to fill the view; Ctrl+C with a click on a base point
# copies the line into the transfer file, and Ctrl+V with a click pastes a copy of it there.
#
# Runs the program on a virtual X display (Xvfb) in a program folder of its own and drives it with
# xdotool like a user: a line with the two-point line command, F2 and two clicks with the pointer moving
# between them, then Ctrl+C, a click on the line's middle and Return to the question whether the whole
# layer is to be copied (nothing is selected), then Ctrl+V and a click further down. The screen is read
# back with ImageMagick. Needs Xvfb, xdotool and ImageMagick; the program is build/test/bin/lorvex unless
# LORVEX_BIN names another. Exit status 0 when every check holds.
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
    [[ -f $work/screen.png ]] && cp "$work/screen.png" "${E2E_SHOTS:-/tmp}/edit_zoom_and_clipboard.png" &&
        echo "screen kept in ${E2E_SHOTS:-/tmp}/edit_zoom_and_clipboard.png" >&2
    exit 1
}

# The program folder: the program and its language file, settings and the transfer file beside it.
mkdir -p "$work/prog"
cp "$program" "$work/prog/lorvex"
cp -r "$(dirname "$program")/Lang" "$work/prog/Lang"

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

# The pointer arrives in two steps, so that the drawing view follows it and the rubber band too.
point() {
    xdotool mousemove $(($1 - 3)) $(($2 - 3))
    sleep 0.2
    xdotool mousemove "$1" "$2"
    sleep 0.3
}
# A click as a user makes it. Without a window manager the main window gets the focus by hand, so that
# the drawing view follows the pointer.
click() {
    point "$1" "$2"
    xdotool click 1
    sleep 0.4
}
key() {
    xdotool key "$1"
    sleep 0.6
}
# Window pixels of the main window at 1024 x 768: the first button of the line group of the CAD tab, and
# the drawing view's centre (the view runs from x 259 to 1023 and from y 85 to 678).
line_button=(15 136)
centre=(641 382)

screen() {
    import -window root "$work/screen.png"
}
# Whether some pixel of the column x from y0 to y1 differs from the view's background.
ink() { # x y0 y1
    convert "$work/screen.png" -crop "1x$(($3 - $2 + 1))+$1+$2" +repage txt:- |
        awk -v bg="$background" 'NR > 1 && index($0, bg) == 0 { found = 1 } END { exit !found }'
}

click "${line_button[@]}"
xdotool windowfocus "$window"
screen
background=$(convert "$work/screen.png" -crop 1x1+300+120 txt:- | tail -1 | grep -o '#[0-9A-F]\{6\}')

# A line of 80 pixels.
click 500 250
click 580 250
point 300 600
screen
ink 540 246 254 || fail "no line drawn"
ink 850 374 390 && fail "something is drawn where the zoomed line goes"

# F2, and the box from (480, 220) to (600, 280) around the line: the box follows the pointer, and the
# second click zooms the line's middle to the view's centre, about 6.4 times as long (the box's width
# decides).
key F2
click 480 220
point 540 250
point 600 280
screen
ink 540 216 224 || fail "no box band follows the pointer"
click 600 280
point 300 600
screen
ink "${centre[0]}" $((centre[1] - 8)) $((centre[1] + 8)) || fail "the zoomed line does not pass the view's centre"
ink 850 374 390 || fail "the line is not zoomed (nothing at x 850)"
ink 540 246 254 && fail "the line is still where it was before the zoom"

# Ctrl+C and the base point at the line's middle; nothing is selected, so the program asks whether to take
# the whole layer, and Return answers yes. One line record: a 24-byte head and a 32-byte payload.
key ctrl+c
click "${centre[@]}"
key Return
[[ -f $work/prog/WORP.DAT ]] || fail "no transfer file written"
size=$(stat -c %s "$work/prog/WORP.DAT")
((size == 56)) || fail "the transfer file holds $size bytes, not one line record"

# Ctrl+V: the copy follows the pointer; a click puts it 120 pixels below the line. The question box
# took the focus, which comes back by hand without a window manager.
xdotool windowfocus "$window"
key ctrl+v
point "${centre[0]}" 470
screen
ink 850 462 478 || fail "no paste preview follows the pointer"
click "${centre[0]}" 502
point 300 600
screen
ink 850 494 510 || fail "no pasted line"
ink 850 374 390 || fail "the copied line is gone"
ink 850 462 478 && fail "the paste preview is left on the view"

echo "PASS: box zoom with F2; copy with Ctrl+C and paste with Ctrl+V and a click"
