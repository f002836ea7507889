#!/usr/bin/env bash
# The framework's demo in a real tmux pane of 80 x 25: menus by keys and mouse, status
# line hints, numbered windows, a modal dialog, the close box, and the terminal restored
# at the end.
set -euo pipefail
demo=$1
dir=$(mktemp -d /tmp/kvdemo.XXXXXX)
. "$(dirname "$0")/tmux_lib.sh"

tm new-session -d -s t -x 80 -y 25 \
    "sh -c 'stty -g > $dir/before; TERM=xterm-256color $(printf %q "$demo"); echo rc=\$? > $dir/rc; stty -g > $dir/after; echo SHELL-BACK; sleep 60'"
wait_for "Alt+X Exit"
row 0 | grep -qF "  File  Window" || fail "menu bar"
wait_for "Desktop: F3 opens a window"

# Two windows by the status-line key; the second covers the first's text.
tm send-keys -t t F3
wait_for "This is window 1"
wait_for "A numbered window"
tm send-keys -t t F3
wait_for "This is window 2"
row 4 | grep -qF "This is window 1" && fail "window 2 should cover window 1"
# Alt+1 brings window 1 to the front.
tm send-keys -t t M-1
for _ in $(seq 1 400); do row 4 | grep -qF "This is window 1" && break; sleep 0.05; done
row 4 | grep -qF "This is window 1" || fail "Alt+1 did not bring window 1 forward"

# The File menu by keys, its hint, then the dialog by its hot letter; Escape closes it.
tm send-keys -t t M-f
wait_for "New window"
wait_for "Opens a new window"
tm send-keys -t t d
wait_for "Press Esc to close this dialog"
wait_for "A dialog: Esc cancels"
tm send-keys -t t Escape
wait_gone "Press Esc to close this dialog"

# The close box of window 1 (frame at column 2, row 2 of the screen; icon 2 columns in).
click 5 2
wait_gone "This is window 1"
pane | grep -qF "This is window 2" || fail "window 2 should stay"

# A control of each kind: type a name, pick a colour and a fruit; Enter presses OK.
tm send-keys -t t F4
wait_for "Windows opened so far: 2"
tm send-keys -t t -l "Joe"
tm send-keys -t t Tab Down Tab Down Down
sleep 0.2
tm send-keys -t t Enter
wait_for "Name=Joe Colour=green Fruit=Cherry"
# The same by mouse: the dialog is centred (screen column 15, row 4); Blue, then OK.
tm send-keys -t t F4
wait_for "Press Esc to close this dialog"
click 20 14
click 30 17
wait_for "Colour=blue Fruit=Apple"
# Cancel leaves no result.
tm send-keys -t t F4
wait_for "Press Esc to close this dialog"
tm send-keys -t t -l "Zed"
click 42 17
wait_gone "Press Esc to close this dialog"
pane | grep -qF "Name=Zed" && fail "a cancelled dialog gave its data"

# Disabled commands: Toggle New disables F3 and its menu item.
tm send-keys -t t M-f
wait_for "Toggle New"
tm send-keys -t t t
tm send-keys -t t F3
sleep 0.3
pane | grep -qF "Window 3" && fail "a disabled command opened a window"

# Exit by the mouse: File on the menu bar, then its Exit item.
click 2 0
wait_for "Toggle New"
click 5 6
wait_for "SHELL-BACK"
grep -q "rc=0" "$dir/rc" || fail "exit status $(cat "$dir/rc")"
cmp -s "$dir/before" "$dir/after" || fail "terminal modes not restored"
pane | grep -qF "tvdemo done" || fail "no closing line"
pane | grep -qF "File  Window" && fail "the program's screen is still shown"
echo PASS
