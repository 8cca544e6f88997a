#!/usr/bin/env bash
# Typing with a real Japanese input method left on (fcitx5 with mozc, as a Japanese user types): every
# character goes through composition, conversion and commit. Typed straight into the drawing view, a
# conversion ended by the next key keeps that key: 材料：A5052 (ended by Shift+A, which begins mozc's
# half-width mode) and 材料です (ended by the d of desu) are written as the notes, whose CP932 bytes the
# saved drawing holds; the line command takes -5,10, which mozc commits as −５，１０. In the VIEW tab's
# NC editor `(ana` Space `6)` and `G01X` `50`, `G01Z` `-3` are written as (穴6), G01X50 and G01Z-3.
#
# mozc's server does not run as root: where the scenario runs as root, the session bus, fcitx5 and the
# program run as a user of their own (made once, kept), which is given the scenario's folder. Drives
# the program like a user (session.sh): the note button, a click for the note's place, the keys typed
# into the view and Return; the line button and the points typed; the save button, and what
# drawing_dump reads of the drawing; the VIEW tab, a click into the editor, the blocks typed and the NC
# save button. Between the steps it waits for what the program and the input method show: fcitx5's
# state, mozc's window, the prompt, the note drawn, the editor's lines. Exit status 0 when every check
# holds.
set -euo pipefail

scenario=typed_with_input_method
ime_user=lorvex-ime

# The input method is installed by scripts/deps.sh test; a machine without it skips, CI fails.
if ! command -v fcitx5 >/dev/null || [[ ! -x /usr/lib/mozc/mozc_server ]]; then
    [[ -z ${CI:-} ]] || { echo "FAIL: fcitx5 with mozc is not installed" >&2; exit 1; }
    echo "skipped: fcitx5 with mozc is not installed (scripts/deps.sh test installs it)" >&2
    exit 77
fi

as_user=()
if ((EUID == 0)); then
    id -u "$ime_user" >/dev/null 2>&1 ||
        useradd --system --no-create-home --shell /usr/sbin/nologin "$ime_user" 2>/dev/null ||
        id -u "$ime_user" >/dev/null # made at the same moment by another run
    as_user=(setpriv --reuid="$ime_user" --regid="$(id -g "$ime_user")" --init-groups)
fi
# The session's bus and fcitx5, which the scenario ends; fcitx5 starts mozc's server as its child.
session_pids=()
# The words that run a command of the input method's session, as its user, with its home, bus and
# display (set once the session's folder is there).
session_env=()
in_session() { "${session_env[@]}" "$@"; }
im_state() { in_session fcitx5-remote 2>/dev/null || true; }

# The user's session: its bus and fcitx5, with keyboard-us (off) and mozc (on) in one group, Ctrl+Space
# switching, the state shared by all windows.
before_start() {
    # The session's end keeps the status for the session's cleanup, which tells a failure.
    trap 'status=$?; set +e; end_session; (exit $status); cleanup' EXIT
    session_env=(env HOME="$work" XDG_RUNTIME_DIR="$work" DBUS_SESSION_BUS_ADDRESS="unix:path=$work/bus"
                 ${as_user[@]+"${as_user[@]}"})
    mkdir -p "$work/.config/fcitx5"
    cat >"$work/.config/fcitx5/profile" <<'EOF'
[Groups/0]
Name=Default
Default Layout=us
DefaultIM=mozc
[Groups/0/Items/0]
Name=keyboard-us
Layout=
[Groups/0/Items/1]
Name=mozc
Layout=
[GroupOrder]
0=Default
EOF
    cat >"$work/.config/fcitx5/config" <<'EOF'
[Hotkey/TriggerKeys]
0=Control+space
1=Zenkaku_Hankaku
[Behavior]
ActiveByDefault=False
ShareInputState=All
EOF
    ((EUID != 0)) || chown -R "$ime_user:" "$work"
    "${session_env[@]}" dbus-daemon --session --nofork --address="unix:path=$work/bus" >"$work/bus.log" 2>&1 &
    session_pids+=($!)
    for _ in $(seq 100); do [[ -S $work/bus ]] && break; sleep 0.1; done
    [[ -S $work/bus ]] || fail "the session bus did not start"
    "${session_env[@]}" fcitx5 --replace --disable=all --enable=dbus,dbusfrontend,xcb,classicui,keyboard,mozc \
        >"$work/fcitx5.log" 2>&1 &
    session_pids+=($!)
    for _ in $(seq 100); do [[ $(im_state) == 1 ]] && break; sleep 0.1; done
    [[ $(im_state) == 1 ]] || fail "fcitx5 did not start: $(tail -3 "$work/fcitx5.log")"
    program_launcher=(env QT_IM_MODULE=fcitx XMODIFIERS=@im=fcitx DBUS_SESSION_BUS_ADDRESS="unix:path=$work/bus"
                      ${as_user[@]+"${as_user[@]}"})
}
# Ends the processes of the session and waits for them to go, so that the folder can go after them.
end_session() {
    local pids=() pid
    for pid in ${session_pids[@]+"${session_pids[@]}"}; do pids+=("$pid" $(pgrep -P "$pid" || true)); done
    ((${#pids[@]} > 0)) || return 0
    kill "${pids[@]}" 2>/dev/null || true
    # Gone, or a zombie that nothing has reaped.
    alive() {
        for pid in "${pids[@]}"; do
            [[ $(awk '{ print $3 }' "/proc/$pid/stat" 2>/dev/null) == [^Z]* ]] && return 0
        done
        return 1
    }
    for _ in $(seq 50); do alive || return 0; sleep 0.1; done
}

source "$(dirname "$0")/session.sh"

# Window pixels of the main window at 1024 x 768: the save button, the first buttons of the line and note
# groups of the CAD tab, the prompt pane of the status bar, two places for notes inside the paper
# outline; the VIEW tab, the NC editor and the NC tool bar's save button.
save_button=(46 40)
line_button=(15 136)
note_button=(15 425)
prompt_pane=(208 748 250 14)
notes=("560 400" "560 480")
view_tab=(128 71)
editor=(200 300)
nc_save_button=(75 40)

# Waits up to thirty seconds (a loaded machine starts mozc's server slowly) for a state of the input
# method or the program; false when it does not come.
wait_until() { # command...
    for _ in $(seq 300); do "$@" && return 0; sleep 0.1; done
    return 1
}
# fcitx5 has the program's input context with the focus, and then mozc on.
program_focused() {
    in_session dbus-send --session --print-reply --dest=org.fcitx.Fcitx5 /controller \
        org.fcitx.Fcitx.Controller1.DebugInfo 2>/dev/null | grep -q 'program:lorvex .*focus:1'
}
im_on() { [[ $(im_state) == 2 ]]; }
input_method_on() {
    wait_until program_focused || fail "fcitx5 has no input context of the program with the focus"
    im_on || xdotool key ctrl+space
    wait_until im_on || fail "Ctrl+Space did not turn the input method on (state $(im_state))"
}
# mozc shows its window of candidates beside what it composes.
candidates_shown() { [[ -n $(xdotool search --onlyvisible --name '^Fcitx5 Input Window$' 2>/dev/null) ]]; }
# The prompt pane of the status bar as an image kept under a name, once the program has shown what it
# was given; and whether the pane shows the prompt kept under a name.
prompt_image() { # name
    wait_idle
    grab_prompt "$1"
}
grab_prompt() { # name
    grab
    convert "$work/screen.png" -crop "${prompt_pane[2]}x${prompt_pane[3]}+${prompt_pane[0]}+${prompt_pane[1]}" \
        +repage "$work/prompt-$1.png"
}
prompt_is() { # name
    grab_prompt now
    [[ $(compare -metric AE "$work/prompt-$1.png" "$work/prompt-now.png" null: 2>&1) == 0 ]]
}
prompt_is_not() { ! prompt_is "$1"; }
# Ink to the right of and above a note's place, where its text stands.
note_drawn() { # x y
    grab
    read_background
    (($(marked "$1" $(($2 - 30)) 200 40 | wc -l) > 20))
}
# The number of lines the NC editor shows: the runs of rows with ink across its gutter and text, each
# line's number and text standing on the same rows.
editor_lines() {
    grab
    convert "$work/screen.png" -crop "${nc_editor[2]}x${nc_editor[3]}+${nc_editor[0]}+${nc_editor[1]}" +repage \
        -colorspace Gray -threshold 50% -negate txt:- |
        awk -F'[ ,:]+' 'NR > 1 && /#FFFFFF/ { ink[$2] = 1 } END {
            for (y in ink) if (!((y - 1) in ink)) n++; print n + 0 }'
}
has_lines() { (($(editor_lines) >= $1)); }
cp932_hex() { printf '%s' "$1" | iconv -f UTF-8 -t CP932 | od -An -tx1 | tr -d ' \n'; }

# A note typed into the view: its place clicked, the keys typed with the input method on, and Return
# twice (mozc's commit, then the note's); the note is then drawn.
typed_note() { # x y first-keys [then-keys]
    local x=$1 y=$2
    ! note_drawn "$x" "$y" || fail "the view is not empty where the note goes"
    click "${note_button[@]}"
    xdotool windowfocus "$window"
    prompt_image place
    click "$x" "$y"
    wait_until prompt_is_not place || fail "the note command did not take the click for its place"
    input_method_on
    xdotool type --delay 50 "$3"
    wait_until candidates_shown || fail "mozc shows no candidates for $3: the input method composes nothing"
    xdotool key space
    xdotool type --delay 50 "$4"
    xdotool key Return Return
    wait_until note_drawn "$x" "$y" || fail "no note drawn: the text typed with $3 $4 did not reach the note command"
}

# 材料：A5052: the conversion of zairyou: ended by Shift+A; 材料です: by the d of desu.
read -r x1 y1 <<<"${notes[0]}"
typed_note "$x1" "$y1" 'zairyou:' 'A5052'
read -r x2 y2 <<<"${notes[1]}"
typed_note "$x2" "$y2" 'zairyou' 'desu'

# The line from -5,10 to 20,10, each point typed into the view: mozc commits −５，１０ and ２０，１０.
click "${line_button[@]}"
xdotool windowfocus "$window"
point 700 300 # over the view, which has the focus, without a click
prompt_image start
input_method_on
xdotool type --delay 50 -- '-5,10'
xdotool key Return Return
wait_until prompt_is_not start || fail "the line command did not take -5,10 typed with the input method on"
xdotool type --delay 50 '20,10'
xdotool key Return Return
wait_until prompt_is start || fail "the line command did not take 20,10 typed with the input method on"

drawing=$work/prog/DRAW/NoName.lv1
rm -f "$drawing"
click "${save_button[@]}"
wait_until test -s "$drawing" || fail "the save button saved no drawing"
content=$("$(dirname "$program")/drawing_dump" "$drawing") || fail "the saved drawing cannot be read"
for note in '材料：A5052' '材料です'; do
    grep -q "^note .* $(cp932_hex "$note")\$" <<<"$content" ||
        fail "the drawing holds no note $note ($(cp932_hex "$note")): $(grep '^note' <<<"$content" || true)"
done
(($(grep -c '^note ' <<<"$content") == 2)) || fail "the drawing holds other notes: $(grep '^note' <<<"$content")"
[[ $(grep '^line ' <<<"$content" || true) == 'line -5 10 20 10' ]] ||
    fail "the line typed as -5,10 to 20,10 is not drawn so: $(grep '^line ' <<<"$content" || echo no line)"

# The NC editor: a comment and two blocks, each line ended by mozc's commit and a Return of the editor.
xdotool windowfocus "$window"
click "${view_tab[@]}"
click "${editor[@]}"
wait_until im_on || fail "the input method went off in the NC editor"
xdotool type --delay 50 '(ana'
xdotool key space
xdotool type --delay 50 '6)'
xdotool key Return Return
xdotool type --delay 50 'G01X'
xdotool key Return
xdotool type --delay 50 '50'
xdotool key Return Return
xdotool type --delay 50 'G01Z'
xdotool key Return
xdotool type --delay 50 -- '-3'
xdotool key Return Return
wait_until has_lines 4 || fail "the NC editor does not show the three lines typed and an empty one"
nc_file=$work/prog/NC/noname.NC
rm -f "$nc_file"
click "${nc_save_button[@]}"
wait_until test -s "$nc_file" || fail "the NC save button wrote no NC/noname.NC"
expected=$(printf '(穴6)\nG01X50\nG01Z-3\n' | iconv -f UTF-8 -t CP932 | od -An -tx1)
[[ $(tr -d '\r' <"$nc_file" | od -An -tx1) == "$expected" ]] ||
    fail "the NC program is not (穴6), G01X50, G01Z-3 in ASCII but for the kanji: $(iconv -f CP932 -t UTF-8 "$nc_file" | od -c | head -5)"

echo "PASS: notes, a point and NC code typed through fcitx5 with mozc arrive as typed"
