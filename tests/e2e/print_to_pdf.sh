#!/usr/bin/env bash
# Printing through the print preview and the printer setup dialog writes PDF files with the drawn page.
#
# Drives the program like a user (session.sh): a line typed into the input box, Ctrl+P opens the preview;
# printed at once, the page goes to the drawing's name with .pdf beside the drawing; in the setup dialog
# (Alt+S) another file is typed and confirmed, and the print goes there, and again on the next print
# without the dialog; a file whose folder went away brings up a message instead of nothing. A box says
# where each PDF went. Each PDF is rasterised with pdftoppm and must show the line on white paper. Exit
# status 0 when every check holds.
set -euo pipefail

scenario=print_to_pdf
source "$(dirname "$0")/session.sh"

default_file=$work/prog/DRAW/NoName.pdf
chosen_file=$work/chosen.pdf

# The preview's print command: a box says where the PDF went, Return closes it, and the preview closes.
print_page() {
    xdotool windowfocus "$preview"
    xdotool key alt+p
    answer_box Return "the box that says where the PDF went"
    gone "印刷プレビュー" || fail "printing left the preview open"
}
# The printer setup dialog from the preview, with a file typed over the offered one, confirmed.
choose_file() { # file
    xdotool windowfocus "$preview"
    xdotool key alt+s
    local setup
    setup=$(window_named "^印刷$")
    [[ -n $setup ]] || fail "Alt+S opened no printer setup dialog"
    xdotool windowfocus "$setup"
    sleep 0.5
    xdotool key alt+f ctrl+a
    xdotool type --delay 30 "$1"
    # On a loaded machine the field may still be taking the typed name, and completing it from the folder.
    wait_idle
    xdotool key Return
    gone "^印刷$" || fail "the printer setup dialog did not close"
}
# The PDF's page as one pixel per millimetre: A4 upright, white, with the line from the page origin
# (its lower left corner) 200 mm right and 100 mm up: dark pixels along it, none away from it.
shows_the_line() { # file label
    [[ -s $1 ]] || fail "$2: no PDF file was written at $1"
    rm -f "$work/page.pgm"
    pdftoppm -r 25.4 -gray -singlefile "$1" "$work/page" || fail "$2: pdftoppm cannot read $1"
    read -r width height < <(identify -format '%w %h\n' "$work/page.pgm")
    ((width >= 209 && width <= 211 && height >= 296 && height <= 298)) ||
        fail "$2: the page is ${width} x ${height} mm, not A4 upright"
    local x y on=0 off=0
    for x in 20 60 100 140 180; do
        y=$((height - 1 - x / 2))
        (($(convert "$work/page.pgm" -crop 5x5+$((x - 2))+$((y - 2)) +repage -threshold 90% -negate \
            -format '%[fx:round(mean*w*h)]' info:) > 0)) && on=$((on + 1))
        (($(convert "$work/page.pgm" -crop 5x5+$((x - 2))+$((y - 60)) +repage -threshold 90% -negate \
            -format '%[fx:round(mean*w*h)]' info:) > 0)) && off=$((off + 1))
    done
    ((on == 5 && off == 0)) || fail "$2: the line is not on the page ($on of 5 points on it, $off off it)"
}

xdotool windowfocus "$window"
typed "0,0"
typed "200,100"

# No file chosen: the drawing's name beside the drawing.
open_preview
print_page
shows_the_line "$default_file" "printed without choosing a file"

# A file chosen in the setup dialog takes the print, and stays chosen for the next one.
open_preview
choose_file "$chosen_file"
print_page
shows_the_line "$chosen_file" "printed to the chosen file"
rm -f "$chosen_file" "$default_file"
open_preview
print_page
shows_the_line "$chosen_file" "printed again without the dialog"
[[ ! -e $default_file ]] || fail "the second print went to the default file instead of the chosen one"

# A file whose folder went away after it was chosen (a removed stick): a message says so, and closes
# with Return.
mkdir "$work/stick"
open_preview
choose_file "$work/stick/page.pdf"
rmdir "$work/stick"
xdotool windowfocus "$preview"
xdotool key alt+p
answer_box Return "a print that could not start"
gone "印刷プレビュー" || fail "the preview stayed open after the message"
[[ ! -e $work/stick ]] || fail "a folder was made for the failed print"

echo "PASS: prints go to the drawing's PDF, to the chosen file twice, and a failed one says so"
