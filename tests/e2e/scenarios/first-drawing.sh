# shellcheck shell=bash
# A new user's first drawing: a line by two clicks of the line command, a second one by coordinates
# typed into the input box, F3 to fit, Save As, and the file opened again by a new start.

title_names() {
    [[ "$(window_title)" == *"$1"* ]]
}

scenario() {
    new_program_folder
    start_program
    find_view

    # The line command is current at start: two clicks make a line.
    click_view $((VIEW_W * 4 / 10)) $((VIEW_H * 3 / 10))
    click_view $((VIEW_W * 5 / 10)) $((VIEW_H * 2 / 10))

    # Typing starts in the input box; each Enter gives the command its point.
    type_text "0,0"
    press Return
    type_text "100,50"
    press Return

    # F3 fits the view to the drawing: zoomed in and fitted again, the view shows what it showed.
    pointer_away
    press F3
    local fitted zoomed refitted
    fitted=$(view_image fitted) || fail "no image of the view"
    [ "$(pixels_of_colour "$fitted" black)" -gt 0 ] || fail "no line on the screen"
    wheel_up_in_view 10 10 4
    pointer_away
    zoomed=$(view_image zoomed) || fail "no image of the view"
    [ "$(pixels_differing "$fitted" "$zoomed")" -gt 0 ] || fail "the wheel did not zoom"
    press F3
    refitted=$(view_image refitted) || fail "no image of the view"
    [ "$(pixels_differing "$fitted" "$refitted")" -eq 0 ] || fail "F3 did not fit the view to the drawing"

    # Save As offers the drawing folder.
    local file="$PROGRAM_DIR/DRAW/first.lv1"
    press alt+f a
    wait_for_dialog
    type_text "first.lv1"
    press Return
    wait_until title_names "$file" || fail "the title does not name the saved file: $(window_title)"
    quit_program

    # A new start on the file names it in the title; the file holds both lines.
    start_program "$file"
    wait_until title_names "$file" || fail "the title does not name the opened file: $(window_title)"
    local content
    content=$("$E2E_BIN/drawing_dump" "$file") || fail "the saved file cannot be read: $content"
    [ "$(grep -c '^line ' <<<"$content")" -eq 2 ] || fail "the file does not hold two lines: $content"
    grep -qx 'line 0 0 100 50' <<<"$content" || fail "the typed line is missing: $content"
    quit_program
}
