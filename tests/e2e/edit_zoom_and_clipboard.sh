#!/usr/bin/env bash
# End-to-end scenarios of the editing commands, in the running program under Xvfb:
#   1. F2 and a box dragged over a line zoom the real view onto the box.
#   2. Ctrl+C (answering yes to copying the whole layer) and a click on the base point write the
#      transfer file; Ctrl+V and a click paste a copy of the line there.
# Usage: tests/e2e/edit_zoom_and_clipboard.sh [folder of the built program, default build/test/bin]
# Needs Xvfb, openbox, xdotool and ImageMagick. Screenshots stay in the work folder it names.
set -euo pipefail

root="$(cd "$(dirname "$0")/../.." && pwd)"
bin="$(cd "${1:-$root/build/test/bin}" && pwd)"
work="$(mktemp -d /tmp/lorvex-e2e-edit.XXXXXX)"
mkdir "$work/prog"
cp "$bin/lorvex" "$work/prog/"
cp -r "$bin/Lang" "$work/prog/"

display=""
for n in $(seq 40 99); do
    if [ ! -e "/tmp/.X$n-lock" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || { echo "no free display"; exit 1; }

pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
}
trap cleanup EXIT

Xvfb "$display" -screen 0 1280x900x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
sleep 1
export DISPLAY="$display"
openbox >"$work/openbox.log" 2>&1 &
pids+=($!)
sleep 1
(cd "$work/prog" && exec ./lorvex) >"$work/lorvex.log" 2>&1 &
pids+=($!)

win=""
for _ in $(seq 1 50); do
    win="$(xdotool search --onlyvisible --name 'Lorvex' 2>/dev/null | head -n1 || true)"
    [ -n "$win" ] && break
    sleep 0.2
done
[ -n "$win" ] || { echo "FAIL: the main window did not show"; exit 1; }
xdotool windowmove --sync "$win" 0 0
xdotool windowsize --sync "$win" 1280 860
xdotool windowactivate --sync "$win"
sleep 1

fails=0
check() { # check <what> <command...>
    local what="$1"; shift
    if "$@"; then echo "ok   $what"; else echo "FAIL $what"; fails=$((fails + 1)); fi
}
# Mouse actions in the window's client coordinates; a move in two steps so that the view tracks it.
at() { xdotool mousemove --window "$win" "$(($1 - 2))" "$(($2 - 1))"; sleep 0.2; xdotool mousemove --window "$win" "$1" "$2"; sleep 0.3; }
click() { at "$1" "$2"; xdotool click 1; sleep 0.4; }
key() { xdotool key --window "$win" "$1"; sleep 0.6; }
shot() { # the window's client area as a PNG
    import -window "$win" "$work/$1.png"
}
# Whether the column x from y0 to y1 of a screenshot holds a pixel of another colour than the view's
# background (the colour at the given background point).
ink() { # ink <shot> <x> <y0> <y1> <bg x> <bg y>
    local bg colours
    bg="$(convert "$work/$1.png" -format "%[pixel:p{$5,$6}]" info:)"
    colours="$(convert "$work/$1.png" -crop "1x$(($4 - $3 + 1))+$2+$3" +repage -unique-colors txt:- | tail -n +2 |
        grep -c -v -F "$(convert xc:"$bg" -depth 8 txt:- | tail -n1 | awk '{print $3}')" || true)"
    [ "$colours" -gt 0 ]
}
no_ink() { ! ink "$@"; }
differ() { ! compare -metric AE "$work/$1.png" "$work/$2.png" null: >/dev/null 2>&1; }

# The view: client x 259 .. 1279, y 85 .. 771, its centre at (769, 428).

# A line from (600, 300) to (700, 300) with the two-point line command (the command at start-up).
click 600 300
click 700 300
at 1200 700
shot line
check "the line is drawn" ink line 650 296 304 1200 700
check "nothing is drawn at x 1000 yet" no_ink line 1000 420 436 1200 700

# 1. Box zoom with F2: the box from (560, 250) to (740, 350) fills the view, centred.
key F2
click 560 250
at 650 300
at 740 350
shot band
check "the box's band follows the pointer" ink band 650 245 255 1200 700
click 740 350
at 1200 700
shot zoomed
check "the view changed" differ line zoomed
# The line's middle (650, 300) moves to the view centre (769, 428); the line is now about 560 pixels
# long, so it reaches x = 1000.
check "the line passes the view centre" ink zoomed 769 420 436 1200 700
check "the line reaches x 1000 after the zoom" ink zoomed 1000 420 436 1200 700

# 2. Copy the line with Ctrl+C and a click on the base point: nothing is selected, so the program asks
# whether to take the whole layer; Return answers yes.
rm -f "$work/prog/WORP.DAT"
key ctrl+c
shot copy_base
click 769 428
key Return
check "the transfer file holds one line record (24 + 32 bytes)" test "$(stat -c %s "$work/prog/WORP.DAT" 2>/dev/null || echo 0)" -eq 56

# Paste with Ctrl+V and a click 150 pixels lower: a second line appears there.
key ctrl+v
at 769 560
shot paste_band
check "the paste preview follows the pointer" ink paste_band 900 552 568 1200 700
check "nothing is drawn there before the click" no_ink copy_base 900 552 606 1200 700
click 769 598
at 1200 700
shot pasted
check "the pasted line is drawn" ink pasted 900 590 606 1200 700
check "the original line is still drawn" ink pasted 900 420 436 1200 700

echo "screenshots in $work"
[ "$fails" -eq 0 ] && echo "PASS" || { echo "$fails check(s) failed"; exit 1; }
