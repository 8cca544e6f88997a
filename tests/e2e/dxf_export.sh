#!/usr/bin/env bash
# A line typed in by its two points is exported as DXF through the Convert menu: the save dialog takes
# the typed file name, and the written file holds the header with its version and code page, the layer
# table with the drawing's layer, and the line on that layer with its end points. When ezdxf is there
# (scripts/deps.sh test installs it), it audits the file too.
#
# Drives the program like a user (session.sh): the line command is current at start; "0,0" Enter and
# "100,50" Enter are typed into the input box; Alt+C opens the Convert menu, whose fifth item is the DXF
# export; the file name is typed into the save dialog. Exit status 0 when every check holds.
set -euo pipefail

scenario=dxf_export
source "$(dirname "$0")/session.sh"

file=$work/prog/DRAW/part.dxf

xdotool windowfocus "$window"
typed "0,0"
typed "100,50"

# Convert > the DXF export: QX7, QX8, DXF read, DXF read (compatible), DXF write.
xdotool key alt+c
sleep 0.5
xdotool key Down Down Down Down Return
focus_dialog
xdotool type --delay 50 "$file"
xdotool key Return
for _ in $(seq 50); do [[ -s $file ]] && break; sleep 0.1; done
[[ -s $file ]] || fail "no DXF file was written"

# The file's lines without their CR LF ends; every line must have one.
lines=$(tr -d '\r' <"$file")
(($(grep -c $'\r$' "$file") == $(wc -l <"$file"))) || fail "a line of the file does not end with CR LF"
grep -qx 'AC1009' <<<"$lines" || fail "the header names no version: $(head -20 <<<"$lines")"
grep -qx 'ANSI_932' <<<"$lines" || fail "the header names no code page"
grep -qx 'Layer0' <<<"$lines" || fail "the drawing's layer is missing"
[[ $(tail -2 <<<"$lines" | tr '\n' ' ') == "  0 EOF " ]] || fail "the file does not end with EOF"
expected='  0 LINE   8 Layer0   6 CONTINUOUS  62 8  10 0.000000000000  20 0.000000000000  11 100.000000000000  21 50.000000000000'
[[ $(grep -c '^LINE$' <<<"$lines") == 1 ]] || fail "not one line in the file"
[[ $(grep -A15 -x '  0' <<<"$lines" | grep -B1 -A14 -x 'LINE' | head -16 | tr '\n' ' ') == "$expected " ]] ||
    fail "the line is not as drawn: $(grep -A14 -x LINE <<<"$lines" | tr '\n' ' ')"

if /usr/bin/python3 -c 'import ezdxf' 2>/dev/null; then
    audit=$(/usr/bin/python3 -m ezdxf audit "$file" 2>&1) || fail "ezdxf cannot audit the file: $audit"
    grep -q 'No errors found' <<<"$audit" || fail "ezdxf finds errors: $audit"
fi

echo "PASS: a typed line exported through the Convert menu and the save dialog as a DXF file"
