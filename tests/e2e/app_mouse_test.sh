#!/usr/bin/env bash
# The mouse of the program in a tmux pane, in both forms of report: X10 under tmux's own
# description (whose bytes may hold any value), SGR under xterm's. A click beside the
# screen does nothing and types nothing, and a release there still ends a press; Alt+O or
# Alt+[ cut short by a click is given up and the click is a click; a press whose release
# comes while the pane is too small ends, so the keys work at once when it is large again.
set -euo pipefail
exe=$1
build=$2
. "$(dirname "$0")/app_lib.sh"

# The bytes (hexadecimal) of a report of the left button: 0 a press, 3 a release, at a
# 0-based cell; X10 adds 33 to the cell (127 for column 94, 255 for column 222).
report() {  # 0|3 x y
    if [ "$term" = xterm-256color ]; then
        local final=M
        [ "$1" = 3 ] && final=m
        printf '\033[<0;%d;%d%s' $(($2 + 1)) $(($3 + 1)) "$final" | od -An -tx1
    else
        printf '1b 5b 4d %x %x %x' $((32 + $1)) $((33 + $2)) $((33 + $3))
    fi
}
send() { tm send-keys -t t -H "$@"; sleep 0.15; }
press() { send $(report 0 "$1" "$2"); }
release() { send $(report 3 "$1" "$2"); }
# Starts the program under $term in a pane of 120 x 30, past the About box.
start() {
    launch "$work" "env TERM=$term $exe_q"
    tm resize-window -t t -x 120 -y 30
    wait_for "Version v3.0f"
    keys Enter
    wait_for "F3 opens a profile"
}
# The text of the Open dialog's name line, the dialog's title on the row given.
name_line() {
    local line
    line=$(row "${1:-6}")
    printf '%s' "${line:19:26}" | sed 's/ *$//'
}
name_line_is() { [ "$(name_line)" = "$1" ]; }
title_on_row() { row "$1" | grep -qF "Open Profile"; }
file_menu_opens() {
    keys M-f
    wait_for "Open...     F3" 5
    keys Escape
    keys Escape
    wait_gone "Open...     F3"
}
# A press at a 0-based cell, the pane too small and large again, then the release.
held_while_too_small() {  # x y
    press "$1" "$2"
    tm resize-window -t t -x 60 -y 20
    wait_for "Please enlarge the terminal to at least 80 x 25."
    tm resize-window -t t -x 120 -y 30
    wait_gone "Please enlarge"
    release "$1" "$2"
}

for term in tmux-256color xterm-256color; do
    echo "--- $term"
    # In a pane of 120 x 30: clicks at columns 94, 95 and 222 hit nothing and type nothing;
    # a press on the status line released at column 94 ends, and the keys go on.
    start
    keys F3
    wait_for "Open Profile"
    text "ABC"
    for x in 94 95 222; do
        press "$x" 5
        release "$x" 5
    done
    sleep 0.3
    [ "$(name_line)" = ABC ] || fail "a click beside the screen: the name line reads '$(name_line)'"
    press 60 24
    release 94 24
    text "D"
    eventually name_line_is ABCD || fail "after a release beside the screen: '$(name_line)'"
    keys Escape
    wait_gone "Open Profile"
    file_menu_opens

    # Alt+O and Alt+[ cut short, in the same read, by a click. Alt+O does nothing in the
    # Open dialog; the click on the name line puts the cursor where it was made, so the
    # typed X goes there. Alt+[ is Escape and [, which would close the dialog; but the
    # press comes first, on the title, and drags the dialog down to where it is released.
    keys F3
    wait_for "Open Profile"
    [ "$(name_line)" = "*.pro" ] || fail "the name line reads '$(name_line)'"
    send 1b 4f $(report 0 21 6)
    release 21 6
    text "X"
    eventually name_line_is "*.Xpro" || fail "Alt+O and a click: the name line reads '$(name_line)'"
    send 1b 5b $(report 0 40 3)
    release 40 8
    eventually title_on_row 8 || fail "Alt+[ and a press on the title: the dialog was not dragged"
    [ "$(name_line 11)" = "*.Xpro" ] || fail "Alt+[ and a press: the name line reads '$(name_line 11)'"
    keys Escape
    wait_gone "Open Profile"

    # A press on the status line, and one on a window's frame, released after the pane
    # was too small and large again: the keys work at once.
    held_while_too_small 60 24
    file_menu_opens
    keys M-f
    keys n
    wait_for "Notes"
    held_while_too_small 30 1
    file_menu_opens
    quit
done
echo "mouse checks passed"
