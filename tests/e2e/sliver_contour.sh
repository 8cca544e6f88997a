#!/usr/bin/env bash
# Contour machining outside a sliver, as a real drawing has one: two lines 0.0003 apart whose ends lie
# 0.000345 apart, typed into the input box with the two-point line command and zoomed into the view.
# The contour machining button, a tool of 1.2 and the depths typed on the MILL page and OK, a click on
# the sliver and the start point typed 2.4 left of it. The two lines chain into a closed contour; the
# stage is listed, "Machining end" writes the program into the VIEW tab's editor and the NC tool bar's
# save button writes it as NC/noname.NC. Run through rs274, the program takes the tool round both ends of
# the sliver, its centre a tool radius from both lines all the way, never across them.
#
# Drives the program like a user (session.sh). Exit status 0 when every check holds.
set -euo pipefail

scenario=sliver_contour
source "$(dirname "$0")/session.sh"

rs274=$root/build/oracle/linuxcnc/usr/bin/rs274
if [[ ! -x $rs274 ]]; then
    [[ -n ${CI:-} ]] && fail "rs274 is not unpacked in build/oracle; scripts/deps.sh test fetches it"
    echo "skipped: rs274 is not unpacked in build/oracle (scripts/deps.sh test fetches it)" >&2
    exit 77
fi

# Window pixels of the main window at 1024 x 768: the first button of the line group on the CAD tab, the
# CAM tab, its contour machining button, and the NC tool bar's save button.
line_button=(15 136)
cam_tab=(75 71)
contour_button=(172 163)
save_button=(75 40)
file=$work/prog/NC/noname.NC

click "${line_button[@]}"
xdotool windowfocus "$window"
typed_lines "15.942063,19.106787 15.942063,19.606787" "15.941772,19.606972 15.941772,19.106972"
# Fitted into the view with its page, the sliver is a dot: a box zoom (F2) about it, twice, makes it long
# enough to click.
xdotool key F3
sleep 0.6
for _ in 1 2; do
    take_screen
    read -r left top right bottom < <(black_box) || true
    [[ -n ${bottom:-} ]] || fail "no sliver on the screen"
    x=$(((left + right) / 2)) y=$(((top + bottom) / 2)) half=$(((bottom - top) / 2 + 6))
    xdotool key F2
    sleep 0.6
    click $((x - half)) $((y - half))
    click $((x + half)) $((y + half))
done
take_screen
read -r left top right bottom < <(black_box) || true
[[ -n ${bottom:-} ]] || fail "no sliver on the screen"
(( bottom - top > 40 )) || fail "the sliver is too short to click: $left $top $right $bottom"

click "${cam_tab[@]}"
click "${contour_button[@]}"
mill_parameters 1.2 -1.2 0.6
click "$(((left + right) / 2))" "$(((top + bottom) / 2))" # the sliver
typed "13.542,19.357"                                     # the start point left of it
expect_stage_listed "the sliver"
end_machining
take_screen
editor_text_inked 10 500 || fail "the NC editor shows no program"
xdotool windowfocus "$window"
click "${save_button[@]}"
for _ in $(seq 50); do [[ -s $file ]] && break; sleep 0.1; done
[[ -s $file ]] || fail "Save wrote no NC/noname.NC"

# The program through rs274, with the tool in its table (in inches), in a folder of its own.
mkdir -p "$work/rs274"
tr -d '\r' <"$file" >"$work/rs274/in.ngc"
echo "T1 P1 D$(awk 'BEGIN { printf "%.17g", 1.2 / 25.4 }') Z0 ;" >"$work/rs274/tools.tbl"
(cd "$work/rs274" && HOME=$work/rs274 \
    LD_LIBRARY_PATH=$root/build/oracle/linuxcnc/usr/lib:$root/build/oracle/linuxcnc/usr/lib/x86_64-linux-gnu \
    "$rs274" -t tools.tbl -g in.ngc >calls.txt 2>&1) || fail "rs274 refuses the program: $(tail -5 "$work/rs274/calls.txt")"
grep -q "PROGRAM_END()" "$work/rs274/calls.txt" || fail "rs274 stopped before the end: $(tail -5 "$work/rs274/calls.txt")"

# The tool centre below the top of the part, every move sampled a micrometre apart: how near it comes to
# the two drawn lines, and how far it reaches above and below them.
read -r nearest lowest highest < <(awk -F'[(),]+' '
    function segment(px, py, ax, ay, bx, by,    dx, dy, t) {
        dx = bx - ax; dy = by - ay
        t = ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)
        t = t < 0 ? 0 : t > 1 ? 1 : t
        return sqrt((px - ax - t * dx) ^ 2 + (py - ay - t * dy) ^ 2)
    }
    function at(px, py,    d) {
        d = segment(px, py, 15.942063, 19.106787, 15.942063, 19.606787)
        if (segment(px, py, 15.941772, 19.606972, 15.941772, 19.106972) < d)
            d = segment(px, py, 15.941772, 19.606972, 15.941772, 19.106972)
        if (d < nearest) nearest = d
        if (py < lowest) lowest = py
        if (py > highest) highest = py
    }
    BEGIN { nearest = 1e9; lowest = 1e9; highest = -1e9; pi = atan2(0, -1) }
    /STRAIGHT_TRAVERSE|STRAIGHT_FEED|ARC_FEED/ {
        for (i = 1; i <= NF; ++i) if ($i ~ /(STRAIGHT_TRAVERSE|STRAIGHT_FEED|ARC_FEED)$/) break
        if ($i ~ /ARC_FEED$/) { ex = $(i + 1); ey = $(i + 2); cx = $(i + 3); cy = $(i + 4); turn = $(i + 5); ez = $(i + 6) }
        else { ex = $(i + 1); ey = $(i + 2); ez = $(i + 3) }
        if (ez < 0 && z < 0 && $i !~ /TRAVERSE$/) {
            if ($i ~ /ARC_FEED$/) {
                r = sqrt((x - cx) ^ 2 + (y - cy) ^ 2)
                a = atan2(y - cy, x - cx); b = atan2(ey - cy, ex - cx)
                sweep = b - a
                if (turn > 0) { while (sweep <= 0) sweep += 2 * pi } else { while (sweep >= 0) sweep -= 2 * pi }
                n = int(r * (sweep < 0 ? -sweep : sweep) / 0.001) + 1
                for (k = 0; k <= n; ++k) at(cx + r * cos(a + sweep * k / n), cy + r * sin(a + sweep * k / n))
            } else {
                n = int(sqrt((ex - x) ^ 2 + (ey - y) ^ 2) / 0.001) + 1
                for (k = 0; k <= n; ++k) at(x + (ex - x) * k / n, y + (ey - y) * k / n)
            }
        }
        x = ex; y = ey; z = ez
    }
    END { printf "%.6f %.6f %.6f\n", nearest, lowest, highest }' "$work/rs274/calls.txt")
# A unit of the last written digit of slack.
awk -v d="$nearest" 'BEGIN { exit !(d >= 0.6 - 0.001) }' ||
    fail "the tool centre comes $nearest from the sliver, nearer than the tool radius 0.6: $(tr -d "\r" <"$file" | head -20 | tr "\n" " ")"
awk -v l="$lowest" -v h="$highest" 'BEGIN { exit !(l <= 19.107 - 0.6 + 0.001 && h >= 19.607 + 0.6 - 0.001) }' ||
    fail "the tool does not go round both ends of the sliver (its centre from y $lowest to $highest)"

echo "PASS: a sliver of two lines 0.0003 apart machined round both its ends, the program through rs274"
