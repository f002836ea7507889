#!/usr/bin/env bash
# The terminal backend in a real tmux pane: drawing, keys, mouse reports in both forms
# (X10 ones read as bytes), the notice while the pane is smaller than 80 x 25 with the
# keys and clicks behind it dropped, the redraw when it grows again, and the terminal
# restored after a normal exit, an uncaught exception and the signals that end it.
set -euo pipefail
probe=$1
run=0
dir=$(mktemp -d /tmp/kvterm.XXXXXX)
. "$(dirname "$0")/tmux_lib.sh"
expect_key() {  # tmux key name, the key code the probe must show
    tm send-keys -t t "$1"
    wait_for "key $2"
}

start() {  # probe argument, terminal type
    # A server of its own each time: a new one on a socket being shut down may fail.
    stop_server
    run=$((run + 1))
    sock="$dir/tmux-$run.sock"
    rm -f "$dir"/before "$dir"/after "$dir"/rc
    tm new-session -d -s t -x 80 -y 25 \
        "sh -c 'ulimit -c 0; stty -g > $dir/before; TERM=${2:-screen} $(printf %q "$probe") $1; echo rc=\$? > $dir/rc; stty -g > $dir/after; echo SHELL-BACK; sleep 60'"
    wait_for "PROBE BOTTOM"
}
keys() {
    expect_key F1 3B00
    expect_key M-a 1E00
    expect_key Escape 011B
    expect_key C-c 2E03
    expect_key Up 4800
    expect_key C-Left 7300
    expect_key C-F8 6500
    expect_key S-F1 5400
    expect_key M-F10 7100
    expect_key BTab 0F00
    expect_key Enter 1C0D
    expect_key BSpace 0E08
    expect_key DC 5300
    expect_key NPage 5100
    expect_key C-Home 7700
}
restored() {
    wait_for "SHELL-BACK"
    cmp -s "$dir/before" "$dir/after" || fail "terminal modes not restored: $(cat "$dir/before") vs $(cat "$dir/after")"
    pane | grep -qF "PROBE TOP" && fail "the program's screen is still shown"
    return 0
}

# Keys as the terminal library decodes them from an xterm description, with its mouse
# reports in the SGR form.
start "" xterm-256color
keys
# The keypad in application mode types its digits and signs, whatever names the
# description gives the keys.
expect_key KP1 4F31
expect_key KP5 4C35
expect_key KP0 5230
expect_key KP7 4737
expect_key KP+ 4E2B
tm send-keys -t t -l "$(printf '\033[<0;21;4M')"
wait_for "mouse 0001 20,3"
# A press and its release that arrive in one read come in the order they happened.
tm send-keys -t t -l "$(printf '\033[<0;31;4m\033[<0;41;4M\033[<0;41;4m')"
wait_for "mouse 0002 40,3"
# In a larger pane a click beside the screen hits nothing (not the nearest edge cell).
tm resize-window -t t -x 120 -y 40
wait_for "PROBE BOTTOM"
sgr_click() { tm send-keys -t t -l "$(printf '\033[<0;%d;%dM\033[<0;%d;%dm' "$1" "$2" "$1" "$2")"; }
sgr_click 21 4
wait_for "mouse 0002 20,3"
sgr_click 14 36
sgr_click 101 5
sleep 0.5
row 22 | grep -qF "mouse 0002 20,3" || fail "a click beside the screen: $(row 22)"
sgr_click 31 5
wait_for "mouse 0002 30,4"
tm resize-window -t t -x 80 -y 25
tm send-keys -t t q
restored

# Drawing and keys with the pane's own description, which lacks the modified keys.
start ""
pane | grep -qF "╔═══" || fail "double line frame"
pane | grep -qF "Box │─┌┐ and ß▓ and ♥" || fail "code page 437 glyphs"
[ "$(pane | sed -n 25p | cut -c80)" = "#" ] || fail "bottom-right cell"
keys

# The mouse (the pane's terminal reports it in the X10 form: button, column, row + 32, 1-based).
mouse() { tm send-keys -t t -l "$(printf '\033[M%s' "$1")"; }
mouse ' +&'
wait_for "mouse 0001 10,5"
mouse '#+&'
wait_for "mouse 0002 10,5"
mouse ' +&'
wait_for "mouse 0001 10,5 double"

# The terminal given back and taken again.
tm send-keys -t t s
wait_for "probe away"
wait_for "PROBE TOP"
pane | grep -qF "probe away" && fail "screen not redrawn after the terminal came back"
expect_key F2 3C00

# Too small, then large enough again. Keys and clicks behind the notice reach nothing.
tm resize-window -t t -x 60 -y 20
wait_for "Please enlarge the terminal to at least 80 x 25."
pane | grep -qF "PROBE TOP" && fail "screen drawn in a small pane"
tm send-keys -t t F5 z M-x
mouse ' ?+'
mouse '#?+'
sleep 0.5
tm resize-window -t t -x 80 -y 25
wait_for "PROBE TOP"
wait_for "PROBE BOTTOM"
pane | grep -qF "Please enlarge" && fail "notice left after the redraw"
expect_key F6 4000
pane | grep -qE "key (3F00|2C7A|2D00)" && fail "a key behind the notice came through"
pane | grep -qF "30,10" && fail "a click behind the notice came through"

tm send-keys -t t q
restored
grep -qx "rc=0" "$dir/rc" || fail "exit code $(cat "$dir/rc")"
pane | grep -qF "probe done" || fail "console text after DoneVideo"

# The pane's description knows only X10 reports; SGR reports are asked for as well, but
# X10 still works. Its three bytes are read as bytes, whatever their value: 127 is no
# Backspace, 128 and above no text. A press beside the screen hits nothing, a release
# there ends the press at the nearest cell. A key that interrupts a report still comes.
start ""
[ "$(tm display -p -t t '#{mouse_sgr_flag}')" = 1 ] || fail "SGR mouse reports not asked for"
x10() { tm send-keys -t t -H 1b 5b 4d "$@"; }
x10 20 2b 26
wait_for "mouse 0001 10,5"
x10 23 7f 26
wait_for "mouse 0002 79,5"
x10 20 2b 27
wait_for "mouse 0001 10,6"
x10 23 84 27
wait_for "mouse 0002 79,6"
x10 20 7f 27
x10 20 80 27
x10 20 ff 27
x10 20 2b 1b 4f 41  # cut short by Up
wait_for "key 4800"
expect_key a 1E61
row 22 | grep -qF "mouse 0002 79,6" || fail "a press beside the screen: $(row 22)"
[ "$(pane | grep -o 'key [0-9A-F]*' | sort -u | tr '\n' ' ')" = "key 1E61 key 4800 " ] ||
    fail "a byte of a report was typed"
tm send-keys -t t q
restored

# Home and End where the description calls them Find and Select; Shift+Tab where it
# knows the back-tab under a second name.
start "" vt220
expect_key Home 4700
expect_key End 4F00
tm send-keys -t t q
restored
start "" linux
expect_key BTab 0F00
tm send-keys -t t q
restored

# No mouse reports asked for where the terminal library cannot decode them: they would
# be typed as text.
start "" vt100
[ "$(tm display -p -t t '#{mouse_button_flag}#{mouse_any_flag}')" = 00 ] || fail "mouse reporting on"
tm send-keys -t t q
restored

# An exception nobody catches.
start throw
tm send-keys -t t q
restored

# Signals that end the program, with their exit status.
for sig in TERM INT HUP QUIT; do
    start ""
    shell=$(tm display-message -p -t t '#{pane_pid}')
    kill -"$sig" "$(pgrep -P "$shell")"
    restored
    grep -qx "rc=$((128 + $(kill -l "$sig")))" "$dir/rc" || fail "SIG$sig: exit status $(cat "$dir/rc")"
done

# A report of a button nothing uses, or one cut short, never holds up the input: an end
# signal or a resize right after it is acted on at once, and a key after it is typed.
probe_pid() { pgrep -P "$(tm display-message -p -t t '#{pane_pid}')"; }
report() { tm send-keys -t t -l "$(printf "$1")"; sleep 0.2; }
ends_by_itself() {  # what was sent, for the message
    for _ in $(seq 1 20); do
        [ -s "$dir/rc" ] && break
        sleep 0.05
    done
    [ -s "$dir/rc" ] || fail "SIGTERM after $1: still running"
    restored
    grep -qx "rc=143" "$dir/rc" || fail "SIGTERM after $1: exit status $(cat "$dir/rc")"
}
while read -r type sent; do
    start "" "$type"
    report "$sent"
    kill -TERM "$(probe_pid)"
    ends_by_itself "$sent ($type)"
done <<'REPORTS'
xterm-256color \033[<1;10;5M
xterm-256color \033[<9;10;5M
xterm-256color \033[<
screen \033[M!+&
screen \033[M
REPORTS
start "" xterm-256color
report '\033[<1;10;5M'
expect_key a 1E61
report '\033[<1;10;5M'
tm resize-window -t t -x 60 -y 20
wait_for "Please enlarge the terminal to at least 80 x 25." 1
tm resize-window -t t -x 80 -y 25
wait_for "PROBE TOP"
report '\033[<'
expect_key b 3062
tm send-keys -t t q
restored

echo "terminal checks passed"
