# What every end-to-end scenario shares, sourced by the scenario scripts after they set `scenario` to
# their name: a program folder of its own, a virtual X display (Xvfb), the program started there and its
# main window found (in $window, 1024 x 768 at the top left), clicks as a user makes them, and the screen
# read back with ImageMagick; a scenario can end the program and start it again. Needs Xvfb, xdotool and
# ImageMagick; the program is build/test/bin/lorvex unless LORVEX_BIN names another. Everything is taken
# down when the scenario ends. tests/e2e/run.sh runs every scenario.

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
program=${LORVEX_BIN:-$root/build/test/bin/lorvex}
work=$(mktemp -d)
display=
xvfb_pid=
program_pid=
editor_pitch=
reported= # set once the failure is told

# A command that fails outside a check ends the scenario too (set -e): it is named, and the screen kept.
cleanup() {
    local status=$?
    if ((status != 0 && status != 77)) && [[ -z $reported ]]; then
        echo "FAIL: a command ended with status $status: $BASH_COMMAND" >&2
        keep_evidence
    fi
    [[ -n $program_pid ]] && kill "$program_pid" 2>/dev/null || true
    [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# Ends the scenario as failed, with the screen and the program's output kept.
fail() {
    echo "FAIL: $*" >&2
    sketch
    keep_evidence
    exit 1
}
# The drawing view of the checked screen on the output, coarsely, for a failure where the kept screen
# cannot be had: a cell of 8 x 12 pixels shows # where a pixel of it differs from the view's background.
sketch() {
    [[ -f $work/screen.png ]] || return 0
    [[ -n ${background:-} ]] || read_background
    echo "the drawing view as checked (# where it is not $background):" >&2
    convert "$work/screen.png" -crop 776x600+248+84 +repage -fill white +opaque "$background" \
        -fill black -opaque "$background" -scale 97x50! -threshold 0 -depth 8 txt:- |
        awk -F'[ ,:]+' 'NR > 1 { row[$2] = row[$2] (index($0, "#FFFFFF") ? "#" : ".") }
            END { for (y = 0; y < 50; ++y) print row[y] }' >&2
}
# Keeps the screen as it is now and the program's output in E2E_SHOTS.
keep_evidence() {
    reported=1
    [[ -n $display ]] && { grab 2>/dev/null || true; }
    [[ -f $work/screen.png ]] && cp "$work/screen.png" "${E2E_SHOTS:-/tmp}/$scenario.png" &&
        echo "screen kept in ${E2E_SHOTS:-/tmp}/$scenario.png" >&2
    [[ -f $work/program.log ]] && cp "$work/program.log" "${E2E_SHOTS:-/tmp}/$scenario.log"
    return 0
}

# Sets `fixture` to a drawing file of another program, kept beside the checkout in ../shared/fixtures.
# A clone of the project alone has no such folder: there the scenario ends as skipped (exit status 77);
# CI has the folder, so there a missing file fails the scenario.
need_fixture() { # path below ../shared/fixtures
    fixture=$root/../shared/fixtures/$1
    [[ -f $fixture ]] && return
    [[ -d $root/../shared/fixtures || -n ${CI:-} ]] && fail "the sample file $fixture is missing"
    echo "skipped: $root/../shared/fixtures is missing, and this scenario reads $1 there" >&2
    exit 77
}

# The program folder: the program, its language file, stroke font and the DWG helper (whose packages
# stay linked), settings written beside it.
mkdir -p "$work/prog"
cp "$program" "$work/prog/lorvex"
cp -r "$(dirname "$program")/Lang" "$work/prog/Lang"
cp -r "$(dirname "$program")/Font" "$work/prog/Font"
[[ ! -d $(dirname "$program")/dwg2dxf ]] || cp -r "$(dirname "$program")/dwg2dxf" "$work/prog/dwg2dxf"

# The server takes a free display number itself and writes it once it listens, so that scenarios
# started at the same time (by several developers on one machine) never share a display. It does not
# reset when its last client goes (the probe below, a program that ends), which would refuse the next
# one for a moment. It does not repeat keys: on a loaded machine a typed key can stay down past the
# repeat delay, and its character would be typed twice.
Xvfb -displayfd 3 -noreset -r -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 200); do [[ -s $work/display ]] && break; sleep 0.1; done
[[ -s $work/display ]] || fail "no virtual display started"
display=:$(cat "$work/display")
export DISPLAY=$display
# A loaded machine can take seconds to bring the display up; the program must not start before it.
for _ in $(seq 200); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
xdotool getmouselocation >/dev/null 2>&1 || fail "the virtual display $display did not start"

# Starts the program with the given arguments and waits for its main window; the session starts it
# without any. A scenario that sets the array program_launcher before it sources this file has the
# program started through those words (env with a variable, setpriv with fewer privileges), which
# end by running it in its own process.
start_program() {
    (cd "$work/prog" && HOME=$work XDG_RUNTIME_DIR=$work exec ${program_launcher[@]+"${program_launcher[@]}"} \
        ./lorvex "$@" >>"$work/program.log" 2>&1) &
    program_pid=$!
    window=
    # As the display, the program can take long to come up on a loaded machine (a sanitizer build beside
    # the scenarios, other scenarios starting): a stop says something is wrong, not slow.
    for _ in $(seq 1200); do
        window=$(xdotool search --name "^Lorvex Ver" 2>/dev/null | head -1) && [[ -n $window ]] && break
        sleep 0.1
    done
    [[ -n $window ]] || fail "the main window did not appear"
    sleep 1
}

# Ends the program as the system would, without its close question.
stop_program() {
    kill "$program_pid" 2>/dev/null || true
    wait "$program_pid" 2>/dev/null || true
    program_pid=
}

# A scenario that defines the function before_start has it run here, with the display up, before the
# program's first start (a session of services the program is to find).
if declare -F before_start >/dev/null; then before_start; fi
start_program

# The pointer arrives in two steps, so that the drawing view follows it (and a rubber band too). The
# program takes the first step before the second is made: two moves it finds waiting together count
# as one, and one back to where it was last clicked as none, so a click there would find nothing to take.
point() {
    xdotool mousemove $(($1 - 3)) $(($2 - 3))
    answered
    sleep 0.2
    xdotool mousemove "$1" "$2"
    sleep 0.3
}
# A click as a user makes it: the pointer arrives, then the button goes down and up. Without a window
# manager the main window gets the focus by hand, so that the drawing view follows the pointer.
click() {
    point "$1" "$2"
    xdotool click 1
    sleep 0.4
}

# Lines drawn with the line command already chosen: each argument is one line, "x1 y1 x2 y2" in window
# pixels, clicked from its first end to its second.
click_lines() {
    local x1 y1 x2 y2
    for segment in "$@"; do
        read -r x1 y1 x2 y2 <<<"$segment"
        click "$x1" "$y1"
        click "$x2" "$y2"
    done
}

# A rectangle of four lines drawn with the two-point line command (the first button of the line group),
# side by side from the top left corner, clockwise on the screen.
draw_rectangle() { # left top right bottom
    click 15 136
    xdotool windowfocus "$window"
    click_lines "$1 $2 $3 $2" "$3 $2 $3 $4" "$3 $4 $1 $4" "$1 $4 $1 $2"
}

# The main window's title names the text, waited for up to five seconds.
title_names() { # text
    [[ $(xdotool getwindowname "$window") == *"$1"* ]]
}
wait_for_title() { # text
    for _ in $(seq 50); do title_names "$1" && return 0; sleep 0.1; done
    fail "the window title does not name $1: $(xdotool getwindowname "$window")"
}

# A value typed into the main window's typed-input box and entered with Return.
typed() {
    click 110 724
    xdotool type --delay 50 -- "$1"
    xdotool key Return
    sleep 0.6
}

# The whole screen into $work/screen.png once the program shows what it was given. A screen taken
# while the program is between two frames (a loaded machine can stretch that moment) is taken again:
# the screen counts once two captures a moment of idleness apart agree.
capture() {
    if [[ -n $program_pid ]] && kill -0 "$program_pid" 2>/dev/null; then
        wait_idle
        grab
        local before
        for _ in 1 2 3 4 5; do
            before=$(screen_sum)
            wait_idle
            grab
            [[ $(screen_sum) != "$before" ]] || break
        done
    else
        grab
    fi
    editor_pitch=
}
grab() { import -window root "$work/screen.png"; }
screen_sum() { convert "$work/screen.png" rgb:- | md5sum; }
read_background() {
    background=$(convert "$work/screen.png" -crop 1x1+300+120 txt:- | tail -1 | grep -o '#[0-9A-F]\{6\}')
}
# Moves the pointer off the drawing, then captures the screen and reads its background.
take_screen() {
    xdotool mousemove 900 650
    sleep 0.5
    capture
    read_background
}
# Waits, up to ten seconds, until the program has answered a ping sent behind the input it was given,
# and so has taken that input in.
answered() { "$(dirname "$program")/program_ping" "$window" || true; }
# Waits until the program has read the input sent to it (a loaded X server can hold it back for
# seconds), then, up to ten seconds, until it has slept (waiting for input) for a fifth of a second on
# end: on a loaded machine what it was given can take longer than any fixed pause to be handled and drawn.
wait_idle() {
    answered
    local asleep=0
    for _ in $(seq 200); do
        if [[ $(awk '{ print $3 }' "/proc/$program_pid/stat" 2>/dev/null) == S ]]; then
            ((++asleep < 4)) || return 0
        else
            asleep=0
        fi
        sleep 0.05
    done
}
# Pixels of the last capture that differ from the view's background, as "x y" lines, within a box, and
# whether there are any within 5 of a point.
marked() { # x y width height
    convert "$work/screen.png" -crop "${3}x${4}+${1}+${2}" +repage txt:- |
        awk -v x0="$1" -v y0="$2" -v bg="$background" -F'[ ,:]+' \
            'NR > 1 && index($0, bg) == 0 { print $1 + x0, $2 + y0 }'
}
drawn_near() { (($(marked $(($1 - 5)) $(($2 - 5)) 11 11 | wc -l) > 0)); }

# Waits for a window of the program whose name holds the text, and prints its id.
window_named() { # text
    local found=
    for _ in $(seq 100); do
        found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1) && [[ -n $found ]] && break
        sleep 0.1
    done
    echo "$found"
}

# The windows of the program besides the main window that are shown, menus and tooltips included.
shown_windows() {
    xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null | grep -vx "$window"
}
# A box or dialog of the program besides the main window, if one is shown. Menus and tooltips, which X
# shows without asking a window manager (override-redirect), are passed over: the menu an item was just
# chosen from may still be on the screen, and a tooltip may come up under the pointer.
other_window() {
    local found
    for found in $(shown_windows); do
        if xwininfo -id "$found" 2>/dev/null | grep -q 'Override Redirect State: no'; then
            echo "$found"
            return 0
        fi
    done
}
# Waits up to five seconds for a window of the program besides the main window (a dialog, a message, a
# tooltip), and prints its id.
next_window() {
    local found=
    for _ in $(seq 50); do
        found=$(shown_windows | head -1) && [[ -n $found ]] && break
        sleep 0.1
    done
    echo "$found"
}
# Waits up to ten seconds for the windows whose name holds the text to go; false when one stays.
gone() { # text
    for _ in $(seq 100); do
        xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || return 0
        sleep 0.1
    done
    return 1
}

# Waits for a second window of the program (its id in $dialog) and gives it the keyboard, as there is
# no window manager. A window that goes while it is being found (one closing on a busy machine) is
# passed over, and the search goes on for five seconds.
focus_dialog() {
    for _ in $(seq 50); do
        dialog=$(other_window) && [[ -n $dialog ]] && xdotool windowfocus "$dialog" 2>/dev/null && sleep 0.3 &&
            return 0
        sleep 0.1
    done
    fail "no dialog opened"
}
# Waits up to ten seconds for a window to be hidden or closed.
window_gone() { # id
    for _ in $(seq 100); do
        xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null | grep -qx "$1" || return 0
        sleep 0.1
    done
    return 1
}
# Waits for a message box of the program (named after its caption, "Lorvex" unless another is given),
# answers it with the key and waits for that box to go; another box of the same name may follow it. The
# text says what the box is about.
answer_box() { # key text [caption]
    local box
    box=$(window_named "${3:-^Lorvex$}")
    [[ -n $box ]] || fail "$2: no box came"
    xdotool windowfocus "$box"
    xdotool key "$1"
    window_gone "$box" || fail "$2: the box did not close"
}
# The Tools menu's first item: the outline-text dialog, in front with the keyboard; its id in $dialog.
open_outline_text() {
    xdotool windowfocus "$window"
    xdotool key alt+t
    sleep 0.5
    xdotool key Return
    dialog=$(window_named "^袋文字作成")
    [[ -n $dialog ]] || fail "the outline-text dialog did not open"
    xdotool windowfocus "$dialog"
    sleep 0.3
}
# Ctrl+P in the main window, then the print preview in front; its id in $preview.
open_preview() {
    xdotool windowfocus "$window"
    xdotool key ctrl+p
    preview=$(window_named "印刷プレビュー")
    [[ -n $preview ]] || fail "Ctrl+P opened no print preview"
    xdotool windowfocus "$preview"
    sleep 1
}
# Types a file name into the file dialog in front and closes the message that refuses the file; the
# drawing must still be the one named.
refused_with_message() { # file drawing
    focus_dialog
    local chooser=$dialog
    xdotool type --delay 30 "$1"
    xdotool key Return
    window_gone "$chooser" || fail "the file dialog did not close"
    focus_dialog
    take_screen
    xdotool key Return
    sleep 0.5
    [[ -z $(other_window) ]] || fail "the message did not close"
    title_names "$2" || fail "the drawing was replaced: $(xdotool getwindowname "$window")"
}
# Ctrl+S on the drawing opened from another program's file, and what drawing_dump reads of the file it
# wrote, a line an entity.
saved_entities() { # lv1
    xdotool windowfocus "$window"
    xdotool key ctrl+s
    for _ in $(seq 50); do [[ -s $1 ]] && break; sleep 0.1; done
    [[ -s $1 ]] || fail "Ctrl+S did not write $1"
    "$(dirname "$program")/drawing_dump" "$1" | grep -v '^pages ' || fail "$1 cannot be read"
}
# Ctrl+O with the file's name typed into the open dialog.
open_file() { # path
    xdotool windowfocus "$window"
    xdotool key ctrl+o
    focus_dialog
    local chooser=$dialog
    xdotool type --delay 30 "$1"
    xdotool key Return
    window_gone "$chooser" || fail "the open dialog did not close"
}

# Pixels of the last capture within a box that are not white.
inked() { # x y width height
    convert "$work/screen.png" -crop "${3}x${4}+${1}+${2}" +repage -threshold 90% -negate \
        -format "%[fx:round(mean*w*h)]" info:
}
# The drawing view of the main window at 1024 x 768, from x 259 to 1023 and from y 85 to 678.
view_left=259 view_top=85 view_width=764 view_height=593
# The rows of the last capture's drawing view that hold more than 100 black pixels, as "y count" lines.
black_rows() {
    convert "$work/screen.png" -crop "${view_width}x${view_height}+${view_left}+${view_top}" +repage txt:- |
        awk -F'[ ,:]+' 'NR > 1 && /#000000/ { n[$2]++ } END { for (y in n) if (n[y] > 100) print y + '"$view_top"', n[y] }' |
        sort -n
}
# The box round the black pixels of the last capture's drawing view, as "left top right bottom" in window
# pixels; nothing where there are none.
black_box() {
    convert "$work/screen.png" -crop "${view_width}x${view_height}+${view_left}+${view_top}" +repage txt:- |
        awk -F'[ ,:]+' 'NR > 1 && /#000000/ {
            if (l == "" || $1 < l) l = $1; if ($1 > r) r = $1; if (t == "" || $2 < t) t = $2; if ($2 > b) b = $2 }
            END { if (l != "") print l + '"$view_left"', t + '"$view_top"', r + '"$view_left"', b + '"$view_top"' }'
}
# Lines typed into the input box with the two-point line command already chosen: each argument is one
# line, "x1,y1 x2,y2" in drawing units.
typed_lines() {
    local from to
    for line in "$@"; do
        read -r from to <<<"$line"
        typed "$from"
        typed "$to"
    done
}
# The window pixel of a point of a drawing fitted into the view, which spans width x height units from the
# origin and $left..$right, $bottom..$top on the screen (as black_box reads it).
drawing_at() { # x y width height
    awk -v x="$1" -v y="$2" -v w="$3" -v h="$4" -v l="$left" -v t="$top" -v r="$right" -v b="$bottom" \
        'BEGIN { printf "%d %d\n", l + x * (r - l) / w + 0.5, b - y * (b - t) / h + 0.5 }'
}
# Ctrl+S saves the new drawing as DRAW/NoName.lv1, and $content holds what drawing_dump reads of it.
saved_drawing() { # what was saved
    local drawing=$work/prog/DRAW/NoName.lv1
    rm -f "$drawing"
    content=$(saved_entities "$drawing") || fail "Ctrl+S did not save $1"
}
# The text of the message id (hexadecimal, as the language file writes it) in data/lang/Japanese.txt.
lang_text() { # id
    iconv -f CP932 -t UTF-8 "$root/data/lang/Japanese.txt" | sed -n "s/^($1)\(.*\)\r\$/\1/p"
}
# A 40 x 20 rectangle from the origin typed into the input box with the two-point line command (the
# first button of the line group); its box on the screen in $left, $top, $right and $bottom.
typed_rectangle() {
    click 15 136
    xdotool windowfocus "$window"
    typed_lines "0,0 40,0" "40,0 40,20" "40,20 0,20" "0,20 0,0"
    take_screen
    read -r left top right bottom < <(black_box) || true
    [[ -n ${bottom:-} ]] || fail "no rectangle on the screen"
}
# The tool diameter and the depths typed over the edits of the CAM tab's MILL page, and the panel's OK.
mill_parameters() { # tool-diameter end-depth depth-per-level
    set_edit 158 278 "$1"
    set_edit 158 393 "$2"
    set_edit 158 416 "$3"
    click 178 577
    xdotool windowfocus "$window"
}
# The refusal of the message id (as lang_text takes it) shown for `what`: its box is waited for, its
# text, which wraps into two lines beside the icon, selected by a drag from beyond the end of the second
# line to before the start of the first and matched on its first words, and Enter closes it.
refusal_shown() { # id what
    local message refusal
    wait_for_box || fail "no refusal appeared for $2"
    message=$(box_text 70 42 46 14) || fail "no text could be selected in the refusal"
    refusal=$(lang_text "$1")
    [[ -n $refusal && $message == *"${refusal:0:20}"* ]] || fail "the refusal does not say \"$refusal\": $message"
    xdotool key Return
    sleep 0.5
    [[ -z $(other_window) ]] || fail "the refusal stayed open"
}
# Waits up to five seconds for a box of the program besides the main window; its id in $box.
wait_for_box() {
    for _ in $(seq 50); do
        box=$(other_window)
        [[ -z $box ]] || return 0
        sleep 0.1
    done
    return 1
}
# The text of the box in $box, which the mouse can select: a drag from a point `inset` left of the box's
# right edge at height y1 to (x2, y2) in the box puts it into the primary selection, read from there.
box_text() { # inset y1 x2 y2
    local geometry
    geometry=$(xdotool getwindowgeometry --shell "$box") || return 1
    eval "$geometry"
    local x1=$((X + WIDTH - $1)) y1=$((Y + $2)) x2=$((X + $3)) y2=$((Y + $4))
    xdotool mousemove "$x1" "$y1" mousedown 1
    sleep 0.2
    xdotool mousemove $(((x1 + x2) / 2)) $(((y1 + y2) / 2))
    sleep 0.2
    xdotool mousemove "$x2" "$y2"
    sleep 0.2
    xdotool mouseup 1
    sleep 0.3
    "$(dirname "$program")/selection_text"
}
# The whole text of the box in $box, however many lines it wraps into: its text is found on the screen,
# right of the icon and above the buttons, and dragged over from the left edge of its first character to
# below the end of its last line.
whole_box_text() {
    capture
    local geometry left top bottom
    geometry=$(xdotool getwindowgeometry --shell "$box") || return 1
    eval "$geometry"
    read -r left top bottom < <(convert "$work/screen.png" -crop "$((WIDTH - 50))x$((HEIGHT - 45))+$((X + 50))+$Y" \
        +repage -colorspace Gray -threshold 50% -negate txt:- |
        awk -F'[ ,:]+' 'NR > 1 && /#FFFFFF/ {
            if (l == "" || $1 < l) l = $1; if (t == "" || $2 < t) t = $2; if ($2 > b) b = $2 }
            END { print l + 0, t + 0, b + 0 }')
    ((bottom > 0)) || return 1
    box_text $((WIDTH - 50 - left)) $((top + 4)) $((WIDTH - 4)) $((bottom + 3))
}
# Waits for the box whose name matches the caption (a regular expression), reads its whole text and
# checks that it holds each of the texts given; Return closes it. The first argument says what the box
# is about.
told_in_box() { # what caption text...
    local what=$1 caption=$2 text part
    shift 2
    box=$(window_named "$caption")
    [[ -n $box ]] || fail "$what: no message came"
    text=$(whole_box_text) || fail "$what: no text could be selected in the message"
    for part in "$@"; do [[ $text == *"$part"* ]] || fail "$what: the message does not say \"$part\": $text"; done
    xdotool key Return
    window_gone "$box" || fail "$what: Return did not close the message"
}
# Where the step just given shows a message box, fails with its text, refusing what is named; else the
# stage it wrote is to be listed in the first row of the stage list.
expect_stage_listed() { # what
    sleep 0.5
    box=$(other_window) || true
    [[ -z $box ]] || fail "$1 was refused: $(box_text 70 42 46 14 || true)"
    take_screen
    (( $(inked 42 598 160 12) > 10 )) || fail "no stage listed" # the name cell of the first row
}
# A value typed over an edit of the CAM tab's parameter panel.
set_edit() { # x y value
    click "$1" "$2"
    xdotool key ctrl+a
    xdotool type --delay 50 -- "$3"
    xdotool key Tab
    sleep 0.3
}
# The CAM tab's contour machining started: its button, the end depth and the depth per level typed
# into the parameter panel, and the panel's OK; the command then waits for a contour to be picked.
start_contour_machining() { # end-depth depth-per-level
    click 75 71 # the CAM tab
    click 172 163 # the contour machining button
    set_edit 158 393 "$1"
    set_edit 158 416 "$2"
    click 178 577
    xdotool windowfocus "$window"
}
# The contour of the rectangle from draw_rectangle machined with the parameters the panel accepted: its
# bottom side clicked and the start point below it; the stage is to be listed, then the machining end
# writes it into the VIEW tab's editor.
machine_bottom_side() { # what
    click 600 $((bottom + 2))
    click 600 $((bottom + 60))
    expect_stage_listed "$1"
    end_machining
}
# The machining-end button and OK in its question: the stages are written into the VIEW tab's editor.
end_machining() {
    click 79 129
    sleep 0.5
    xdotool key Return
    sleep 1
}
# The whole text of the VIEW tab's NC editor, selected with Ctrl+A and read from the primary selection.
nc_editor_text() {
    click 200 300
    xdotool key ctrl+a
    sleep 0.3
    "$(dirname "$program")/selection_text"
}
# The VIEW tab's NC editor on the last capture, its gutter and text without frame and scroll bars, and
# where its lines and characters lie there (editor_geometry.awk), measured once for each capture.
nc_editor=(1 85 400 620)
measure_editor() {
    [[ -z $editor_pitch ]] || return 0
    eval "$(convert "$work/screen.png" -alpha off -depth 8 \
        -crop "${nc_editor[2]}x${nc_editor[3]}+${nc_editor[0]}+${nc_editor[1]}" +repage txt:- |
        awk -v x0="${nc_editor[0]}" -v y0="${nc_editor[1]}" -f "$root/tests/e2e/editor_geometry.awk")"
    [[ -n $editor_pitch ]] || fail "the NC editor shows no numbered lines of text"
}
# The text of an editor line as pixels: line n (from 1) of the VIEW tab's editor, `chars` characters
# of it, into $work/line-n.png.
editor_line() { # n chars
    measure_editor
    local right=$(((editor_cells_left + $2 * editor_cell + 50) / 100))
    local top=$((editor_top + ($1 - 1) * editor_pitch))
    convert "$work/screen.png" -crop "$((right - editor_left + 1))x$editor_pitch+$editor_left+$top" +repage \
        "$work/line-$1.png"
}
# Whether the text of the editor's first lines, right of the gutter, has more pixels of ink than a least.
editor_text_inked() { # lines least
    measure_editor
    local width=$((nc_editor[0] + nc_editor[2] - editor_left)) height=$(($1 * editor_pitch))
    (($(convert "$work/screen.png" -crop "${width}x$height+$editor_left+$editor_top" +repage \
        -colorspace Gray -threshold 50% -negate -format "%[fx:round(mean*w*h)]" info:) > $2))
}
# Whether two editor lines taken by editor_line show the same text.
same_text() { # line line
    [[ $(compare -metric AE "$work/line-$1.png" "$work/line-$2.png" null: 2>&1) == 0 ]]
}

# Gives each character (X keysyms such as U65E5, at most twelve) a key of its own, so that xdotool types
# it with that key. Without them xdotool lends one spare key code to every character in turn, and on a
# loaded machine the program can read a key after the code has gone on to the next character or back to
# nothing.
bind_characters() { # keysym ...
    local spare_keys=(FK13 FK14 FK15 FK16 FK17 FK18 FK19 FK20 FK21 FK22 FK23 FK24) keysyms=("$@") i
    xkbcomp -xkb "$DISPLAY" "$work/keymap.xkb" 2>/dev/null
    for i in "${!keysyms[@]}"; do printf '    key <%s> { [ %s ] };\n' "${spare_keys[i]}" "${keysyms[i]}"; done \
        >"$work/character-keys"
    awk -v keys="$work/character-keys" '/^xkb_symbols/ { symbols = 1 }
        symbols && /^};/ { while ((getline line < keys) > 0) print line; symbols = 0 } { print }' \
        "$work/keymap.xkb" >"$work/character-keymap.xkb"
    xkbcomp -w 0 "$work/character-keymap.xkb" "$DISPLAY" 2>/dev/null
}
