# What every end-to-end scenario shares, sourced by the scenario scripts after they set `scenario` to
# their name: a program folder of its own, a virtual X display (Xvfb), the program started there and its
# main window found (in $window, 1024 x 768 at the top left), clicks as a user makes them, and the screen
# read back with ImageMagick. Needs Xvfb, xdotool and ImageMagick; the program is build/test/bin/lorvex
# unless LORVEX_BIN names another. Everything is taken down when the scenario ends. tests/e2e/run.sh
# runs every scenario.

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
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

# Ends the scenario as failed, keeping the screen as it is now and the program's output.
fail() {
    echo "FAIL: $*" >&2
    [[ -n $display ]] && { capture 2>/dev/null || true; }
    [[ -f $work/screen.png ]] && cp "$work/screen.png" "${E2E_SHOTS:-/tmp}/$scenario.png" &&
        echo "screen kept in ${E2E_SHOTS:-/tmp}/$scenario.png" >&2
    [[ -f $work/program.log ]] && cp "$work/program.log" "${E2E_SHOTS:-/tmp}/$scenario.log"
    exit 1
}

# The program folder: the program and its language file, settings written beside it.
mkdir -p "$work/prog"
cp "$program" "$work/prog/lorvex"
cp -r "$(dirname "$program")/Lang" "$work/prog/Lang"

# Xvfb takes a free display number itself and writes it out once it accepts clients, so scenarios
# running at the same time never share a display.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
# A loaded machine can take seconds to bring the display up; the program must not start before it.
for _ in $(seq 200); do [[ -s $work/display ]] && break; sleep 0.1; done
[[ -s $work/display ]] || fail "the virtual display did not start"
display=:$(cat "$work/display")
export DISPLAY=$display

# Starts the program of the program folder with the arguments and finds its main window.
start_program() {
    (cd "$work/prog" && HOME=$work XDG_RUNTIME_DIR=$work exec ./lorvex "$@" >>"$work/program.log" 2>&1) &
    program_pid=$!
    window=
    for _ in $(seq 100); do
        window=$(xdotool search --name "^Lorvex Ver" 2>/dev/null | head -1) && [[ -n $window ]] && break
        sleep 0.1
    done
    [[ -n $window ]] || fail "the main window did not appear"
    sleep 1
}

# Ends the program as a user does, through File > Exit, and waits until it has gone.
quit_program() {
    xdotool windowfocus "$window"
    xdotool key alt+f x
    for _ in $(seq 100); do kill -0 "$program_pid" 2>/dev/null || break; sleep 0.1; done
    ! kill -0 "$program_pid" 2>/dev/null || fail "the program did not end after File > Exit"
    program_pid=
}

start_program

# The pointer arrives in two steps, so that the drawing view follows it (and a rubber band too).
point() {
    xdotool mousemove $(($1 - 3)) $(($2 - 3))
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

# The whole screen into $work/screen.png, and the drawing view's background colour read from it.
capture() {
    import -window root "$work/screen.png"
}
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
# Pixels of the last capture that differ from the view's background, as "x y" lines, within a box.
marked() { # x y width height
    convert "$work/screen.png" -crop "${3}x${4}+${1}+${2}" +repage txt:- |
        awk -v x0="$1" -v y0="$2" -v bg="$background" -F'[ ,:]+' \
            'NR > 1 && index($0, bg) == 0 { print $1 + x0, $2 + y0 }'
}
