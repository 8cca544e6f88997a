#!/usr/bin/env bash
# A circle is drawn with two clicks, its centre and a point on it, and Ctrl+Z takes it back.
#
# Runs the program on a virtual X display (Xvfb) in a program folder of its own and drives it with
# xdotool like a user: the circle button, a click for the centre and one 50 pixels to its right in the
# drawing view, then Ctrl+Z. The screen is read back with ImageMagick. Needs Xvfb, xdotool and
# ImageMagick; the program is build/test/bin/lorvex unless LORVEX_BIN names another. Exit status 0 when
# every check holds.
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
    [[ -f $work/screen.png ]] && cp "$work/screen.png" "${E2E_SHOTS:-/tmp}/circle_undo.png" &&
        echo "screen kept in ${E2E_SHOTS:-/tmp}/circle_undo.png" >&2
    exit 1
}

# The program folder: the program and its language file, settings written beside it.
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

# A click as a user makes it: the pointer arrives, then the button goes down and up. Without a window
# manager the main window gets the focus by hand, so that the drawing view follows the pointer.
click() {
    xdotool mousemove $(($1 - 3)) $(($2 - 3))
    sleep 0.2
    xdotool mousemove "$1" "$2"
    sleep 0.3
    xdotool click 1
    sleep 0.4
}
# Window pixels of the main window at 1024 x 768: the first button of the circle group of the CAD tab,
# and the circle in the drawing view, clear of the paper outline.
circle_button=(15 202)
cx=650 cy=380 r=50

screen() {
    xdotool mousemove 900 650
    sleep 0.5
    import -window root "$work/screen.png"
}
# Pixels that differ from the view's background, as "x y" lines, within a box.
marked() { # x y width height
    convert "$work/screen.png" -crop "${3}x${4}+${1}+${2}" +repage txt:- |
        awk -v x0="$1" -v y0="$2" -v bg="$background" -F'[ ,:]+' \
            'NR > 1 && index($0, bg) == 0 { print $1 + x0, $2 + y0 }'
}
# The box around the circle, with a margin.
around() { marked $((cx - r - 10)) $((cy - r - 10)) $((2 * r + 21)) $((2 * r + 21)); }

click "${circle_button[@]}"
xdotool windowfocus "$window"
screen
background=$(convert "$work/screen.png" -crop 1x1+300+120 txt:- | tail -1 | grep -o '#[0-9A-F]\{6\}')
(( $(around | wc -l) == 0 )) || fail "the view is not empty where the circle goes"

click "$cx" "$cy"
click $((cx + r)) "$cy"
screen
# A ring: every drawn pixel lies about r from the centre (the clicks go to the nearest grid points), and
# it reaches all four sides.
around >"$work/ring"
(( $(wc -l <"$work/ring") >= 150 )) || fail "no circle drawn ($(wc -l <"$work/ring") pixels)"
off=$(awk -v cx="$cx" -v cy="$cy" -v r="$r" \
    '{ d = sqrt(($1 - cx) ^ 2 + ($2 - cy) ^ 2) - r; if (d > 5 || d < -5) n++ } END { print n + 0 }' "$work/ring")
((off == 0)) || fail "$off drawn pixels lie off the circle"
for side in '$1 < cx - r + 5' '$1 > cx + r - 5' '$2 < cy - r + 5' '$2 > cy + r - 5'; do
    (( $(awk -v cx="$cx" -v cy="$cy" -v r="$r" "$side" "$work/ring" | wc -l) > 0 )) ||
        fail "the circle does not reach the side where $side"
done

xdotool key ctrl+z
screen
(( $(around | wc -l) == 0 )) || fail "$(around | wc -l) pixels of the circle are left after Ctrl+Z"

echo "PASS: circle drawn with two clicks and taken back with Ctrl+Z"
