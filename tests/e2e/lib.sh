# shellcheck shell=bash
# Helpers of the end-to-end scenarios, sourced by run.sh: a display with a window manager, the built
# program in a program folder of its own, and the user's clicks and keys through the X server.
#
# run.sh sets E2E_BIN (the folder of the built lorvex and drawing_dump) and E2E_OUT (where a failing
# scenario leaves its screenshot and the program's output), and SCENARIO, the running scenario's name.

# The view's background in the default settings: the drawing view is the region of this colour.
VIEW_BACKGROUND='#E6E6FA'
# Seconds a wait gives up after.
WAIT_SECONDS=${WAIT_SECONDS:-20}

# --- the display ---

# Xvfb on a free display number, with openbox so that windows take the focus as on a desktop.
start_display() {
    local numberFile
    numberFile=$(mktemp)
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$numberFile" 2>/dev/null &
    XVFB_PID=$!
    wait_until test -s "$numberFile" || { echo "Xvfb did not start" >&2; return 1; }
    DISPLAY=":$(cat "$numberFile")"
    export DISPLAY
    rm -f "$numberFile"
    openbox --sm-disable >/dev/null 2>&1 &
    WM_PID=$!
    # The window manager is up once its own window is there.
    wait_until xdotool search --class openbox >/dev/null 2>&1 || { echo "openbox did not start" >&2; return 1; }
}

stop_display() {
    [ -n "${WM_PID:-}" ] && kill "$WM_PID" 2>/dev/null
    [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null
    wait 2>/dev/null
    return 0
}

# --- waiting and failing ---

# Runs the command every tenth of a second until it succeeds; false after WAIT_SECONDS.
wait_until() {
    local tries=$((WAIT_SECONDS * 10))
    while ! "$@"; do
        tries=$((tries - 1))
        [ "$tries" -gt 0 ] || return 1
        sleep 0.1
    done
}

# Ends the scenario as failed, leaving a screenshot and the program's output in E2E_OUT.
fail() {
    echo "  $SCENARIO: $*" >&2
    screenshot failure >/dev/null 2>&1 || true
    [ -n "${PROGRAM_DIR:-}" ] && [ -f "$PROGRAM_DIR/output.log" ] &&
        cp "$PROGRAM_DIR/output.log" "$E2E_OUT/$SCENARIO-output.log"
    exit 1
}

# Saves the screen as E2E_OUT/<scenario>-<name>.png and prints the file's path.
screenshot() {
    local file="$E2E_OUT/$SCENARIO-$1.png"
    import -window root "$file" && echo "$file"
}

# --- the program ---

# A program folder of its own with the built program and its shipped data: settings, drawings and
# backups of a scenario go there. Sets PROGRAM_DIR.
new_program_folder() {
    PROGRAM_DIR=$(mktemp -d)
    cp "$E2E_BIN/lorvex" "$E2E_BIN/Lorvex2.html" "$PROGRAM_DIR/"
    cp -r "$E2E_BIN/Lang" "$PROGRAM_DIR/"
}

# Starts the program of PROGRAM_DIR with the arguments and waits for its main window, which it then
# activates. Sets PROGRAM_PID and WINDOW.
start_program() {
    "$PROGRAM_DIR/lorvex" "$@" >>"$PROGRAM_DIR/output.log" 2>&1 &
    PROGRAM_PID=$!
    wait_until main_window_shown || fail "the main window did not appear"
    xdotool windowactivate --sync "$WINDOW" || fail "the main window cannot be activated"
    wait_until window_is_active "$WINDOW" || fail "the main window did not take the focus"
}

main_window_shown() {
    WINDOW=$(xdotool search --onlyvisible --pid "$PROGRAM_PID" --name 'Lorvex' 2>/dev/null | head -n 1)
    [ -n "$WINDOW" ]
}

window_is_active() {
    [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]
}

# Waits until a window other than the main window is active (a dialog has opened); sets DIALOG.
wait_for_dialog() {
    wait_until other_window_active || fail "no dialog opened"
}

other_window_active() {
    DIALOG=$(xdotool getactivewindow 2>/dev/null) && [ "$DIALOG" != "$WINDOW" ]
}

# Ends the program as the user does, through File > Exit, and waits for the process to end.
quit_program() {
    press alt+f x
    wait_until program_ended || fail "the program did not end after File > Exit"
    PROGRAM_PID=
}

program_ended() {
    ! kill -0 "$PROGRAM_PID" 2>/dev/null
}

# Ends a program left running by a failed scenario.
stop_program() {
    [ -n "${PROGRAM_PID:-}" ] && kill "$PROGRAM_PID" 2>/dev/null
    PROGRAM_PID=
    return 0
}

window_title() {
    xdotool getwindowname "$WINDOW"
}

# --- the user's hands ---

# Keys by their X names, one after another: press Return F3 alt+f
press() {
    local key
    for key in "$@"; do
        xdotool key --clearmodifiers "$key"
        sleep 0.1
    done
}

# Types the text as key presses into whatever has the focus.
type_text() {
    xdotool type --delay 40 "$1"
    sleep 0.1
}

# Finds the drawing view on the screen: VIEW_X, VIEW_Y (its top left corner) and VIEW_W, VIEW_H.
find_view() {
    local shot box
    shot=$(screenshot view-search) || fail "no screenshot"
    box=$(convert "$shot" -fill black +opaque "$VIEW_BACKGROUND" -format '%@' info:)
    rm -f "$shot"
    # WxH+X+Y
    [[ "$box" =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] || fail "no drawing view on the screen"
    VIEW_W=${BASH_REMATCH[1]} VIEW_H=${BASH_REMATCH[2]} VIEW_X=${BASH_REMATCH[3]} VIEW_Y=${BASH_REMATCH[4]}
    if [ "$VIEW_W" -le 200 ] || [ "$VIEW_H" -le 200 ]; then fail "the drawing view is too small: $box"; fi
}

# Clicks with the left button at (x, y) in the drawing view's pixels (find_view first). The pointer
# travels there in two moves, as a hand moves it: the view tracks the pointer (snapping to the grid,
# hovering) from the second move after a click on.
click_view() {
    point_in_view $(($1 - 4)) $(($2 - 4))
    point_in_view "$1" "$2"
    xdotool click 1
    sleep 0.2
}

point_in_view() {
    xdotool mousemove --sync $((VIEW_X + $1)) $((VIEW_Y + $2))
    sleep 0.1
}

# Turns the mouse wheel up (zoom in) n times at (x, y) in the view.
wheel_up_in_view() {
    point_in_view "$1" "$2"
    xdotool click --repeat "$3" --delay 100 4
    sleep 0.2
}

# Moves the pointer out of the view, so that nothing is hovered.
pointer_away() {
    xdotool mousemove --sync 1 1
    sleep 0.2
}

# The drawing view's pixels as an image file E2E_OUT/<scenario>-<name>.png; prints its path.
view_image() {
    local shot file="$E2E_OUT/$SCENARIO-$1.png"
    shot=$(screenshot "$1-screen") || fail "no screenshot"
    convert "$shot" -crop "${VIEW_W}x${VIEW_H}+${VIEW_X}+${VIEW_Y}" +repage "$file"
    rm -f "$shot"
    echo "$file"
}

# How many pixels of two images of one size differ.
pixels_differing() {
    compare -metric AE "$1" "$2" null: 2>&1 || true
}

# How many pixels of the image have the colour.
pixels_of_colour() {
    convert "$1" -fill black +opaque "$2" -fill white -opaque "$2" -format '%[fx:round(mean*w*h)]' info:
}
