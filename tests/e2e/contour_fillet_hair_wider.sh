#!/usr/bin/env bash
# Contour machining inside a rounded rectangle whose fillets a drawing gives as 2.3813 for a 3/16" tool
# (2.38125): the tool's centre turns there on arcs of 0.00005, whose words at four decimals a control does
# not run ("Zero-radius arc" for I0.0001J0.0001). The rectangle (50 x 32.575 from (-26.4425, -16.49754))
# written to a DXF file and opened on the command line, the contour machining button, on the SETTING page
# four decimals and arcs written with I and J, a tool of 4.7625 and the depths typed on the MILL page and
# OK, a click on the bottom side from inside, then the start point typed in the middle; the machining-end
# button and OK, and the NC tool bar's save button. The saved program turns each corner by the straight
# move to its written end, and holds no arc of the corners' size.
#
# Drives the program like a user (session.sh). Exit status 0 when every check holds.
set -euo pipefail

scenario=contour_fillet_hair_wider
source "$(dirname "$0")/session.sh"

# Window pixels of the main window at 1024 x 768: the CAM tab, its contour machining button, the panel's
# MILL and SETTING pages, the decimals and the box for arcs written with R on the SETTING page, and the NC
# tool bar's save button.
cam_tab=(75 71)
contour_button=(172 163)
mill_page=(32 96)
setting_page=(169 97)
decimals_spin=(172 546)
r_arcs_box=(13 576)
save_button=(75 40)

# The rounded rectangle as LINE and ARC entities (the arcs counter-clockwise, in degrees).
outline=$work/rounded.dxf
awk -v out="$outline" '
    BEGIN { printf "0\r\nSECTION\r\n2\r\nENTITIES\r\n" > out }
    $1 == "L" { printf "0\r\nLINE\r\n8\r\n0\r\n10\r\n%s\r\n20\r\n%s\r\n11\r\n%s\r\n21\r\n%s\r\n", $2, $3, $4, $5 > out }
    $1 == "A" { printf "0\r\nARC\r\n8\r\n0\r\n10\r\n%s\r\n20\r\n%s\r\n40\r\n%s\r\n50\r\n%s\r\n51\r\n%s\r\n", $2, $3, $4, $5, $6 > out }
    END { printf "0\r\nENDSEC\r\n0\r\nEOF\r\n" > out }' <<'RECTANGLE'
L -24.0612 -16.49754 21.1762 -16.49754
A 21.1762 -14.11624 2.3813 270 360
L 23.5575 -14.11624 23.5575 13.69616
A 21.1762 13.69616 2.3813 0 90
L 21.1762 16.07746 -24.0612 16.07746
A -24.0612 13.69616 2.3813 90 180
L -26.4425 13.69616 -26.4425 -14.11624
A -24.0612 -14.11624 2.3813 180 270
RECTANGLE

stop_program
start_program "$outline"
wait_for_title "$work/rounded.lv1"
take_screen
read -r left top right bottom < <(black_box) || true
[[ -n ${bottom:-} ]] || fail "no rectangle on the screen"
# The screen point of a drawing point of the rectangle, whose box fills the black box; the screen's y
# runs down.
at() { # x y
    awk -v l="$left" -v r="$right" -v t="$top" -v b="$bottom" -v x="$1" -v y="$2" \
        'BEGIN { printf "%d %d\n", l + (r - l) * (x + 26.4425) / 50 + 0.5, b - (b - t) * (y + 16.49754) / 32.575 + 0.5 }'
}

click "${cam_tab[@]}"
click "${contour_button[@]}"
click "${setting_page[@]}"
set_edit "${decimals_spin[@]}" 4
click "${r_arcs_box[@]}"
click "${mill_page[@]}"
mill_parameters 4.7625 -3 3
read -r x y < <(at 0 -16.49754)
click "$x" $((y - 2))  # the bottom side, from inside
typed "-1.4425,-0.21004" # the start point in the middle
expect_stage_listed "the rounded rectangle"

end_machining
take_screen
editor_text_inked 10 500 || fail "the NC editor shows no program"
file=$work/prog/NC/noname.NC
xdotool windowfocus "$window"
click "${save_button[@]}"
for _ in $(seq 50); do [[ -s $file ]] && break; sleep 0.1; done
[[ -s $file ]] || fail "Save wrote no NC/noname.NC"

program=$(tr -d '\r' <"$file")
grep -q '^G01Z-3.0F' <<<"$program" || fail "the program does not go down to Z-3.0: $(head -20 "$file")"
# Each corner's arc of the tool centre, 0.00005 about the fillet's centre, as I and J of a unit or less.
! grep -Eq '^(G0[23])?X[-0-9.]+Y[-0-9.]+I-?0\.0(001)?J-?0\.0(001)?$' <<<"$program" ||
    fail "the program writes a corner as an arc a control does not run: $(grep -E 'I-?0\.0(001)?J' <<<"$program")"
# The corners at the bottom, as the straight moves along the tool's centre a unit up or down.
grep -q '^X21.1762Y-14.1162$' <<<"$program" || grep -q '^X-24.0612Y-14.1162$' <<<"$program" ||
    fail "no bottom corner of the rectangle as a straight move: $(head -30 "$file")"

echo "PASS: fillets a hair wider than the tool written as the corners they are, no arc a control does not run"
