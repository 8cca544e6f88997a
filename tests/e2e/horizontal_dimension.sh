#!/usr/bin/env bash
# A horizontal dimension between the ends of two slanted lines is drawn at once, with its extension
# lines, its dimension line, an arrow head at each end and its value text.
#
# Runs the program on a virtual X display (Xvfb) in a program folder of its own and drives it with
# xdotool like a user: two lines with the two-point line command, then the horizontal dimension command
# picks each line near its lower end and places the dimension line below them. The screen is read back
# with ImageMagick. Needs Xvfb, xdotool and ImageMagick; the program is build/test/bin/lorvex unless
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
    [[ -f $work/screen.png ]] && cp "$work/screen.png" "${E2E_SHOTS:-/tmp}/horizontal_dimension.png" &&
        echo "screen kept in ${E2E_SHOTS:-/tmp}/horizontal_dimension.png" >&2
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
# Window pixels of the main window at 1024 x 768: the first buttons of the line and dimension groups
# of the CAD tab, and points of the drawing view.
line_button=(15 136)
horizontal_dim_button=(15 332)

click "${line_button[@]}"
xdotool windowfocus "$window"
click 530 300
click 550 500
click 730 300
click 750 500

click "${horizontal_dim_button[@]}"
xdotool windowfocus "$window"
click 549 490 # the left line near its lower end
click 749 490 # the right line near its lower end
click 650 570 # the dimension line's height and the text point
xdotool mousemove 900 650
sleep 0.5
import -window root "$work/screen.png"

# Pixels that differ from the view's background, as "x y" lines, within a box.
marked() { # x y width height
    convert "$work/screen.png" -crop "${3}x${4}+${1}+${2}" +repage txt:- |
        awk -v x0="$1" -v y0="$2" -v bg="$background" -F'[ ,:]+' \
            'NR > 1 && index($0, bg) == 0 { print $1 + x0, $2 + y0 }'
}
background=$(convert "$work/screen.png" -crop 1x1+300+120 txt:- | tail -1 | grep -o '#[0-9A-F]\{6\}')

# The dimension line: the row near the text point where most pixels between the line ends are drawn.
read -r row count < <(marked 560 562 180 16 | awk '{ n[$2]++ } END { for (r in n) print r, n[r] }' |
    sort -k2 -n | tail -1) || true
row=${row:-570} count=${count:-0}
((count >= 150)) || fail "no dimension line below the lines (best row $row: $count pixels)"

# Both extension lines run down from the line ends to the dimension line.
for x in 545 745; do
    (( $(marked "$x" 510 12 $((row - 515)) | wc -l) >= row - 515 )) || fail "no extension line near x $x"
done

# An arrow head at each end widens the line there: pixels above and below the dimension line.
for x in 548 738; do
    (( $(marked "$x" $((row - 2)) 16 5 | awk -v r="$row" '$2 != r' | wc -l) >= 3 )) ||
        fail "no arrow head near x $x"
done

# The value text above the middle of the dimension line.
(( $(marked 620 $((row - 14)) 60 12 | wc -l) >= 10 )) || fail "no value text above the dimension line"

echo "PASS: horizontal dimension drawn with arrows and text"
