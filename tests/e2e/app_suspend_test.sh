#!/usr/bin/env bash
# Suspend (SIGTSTP) and fg in a tmux pane of 80 x 25, the program started from a shell
# with job control (dash, which leaves the terminal's modes as it finds them): stopped
# within a tick in every wait (the keys, real-time playback, Print's wait on lp, the
# graph), with every mode the program set off and the line modes as before the start;
# after fg every mode back, the whole screen drawn again, Ctrl+Z and Ctrl+C still keys, a
# drag and a click working, the time stopped not counted by the playback. Under tmux's
# own TERM too, where the terminal library leaves mode 1006 to the program, also after
# the end. Suspends timed against resizes are neither lost nor harmful.
set -euo pipefail
exe=$1
build=$2
. "$(dirname "$0")/app_lib.sh"

# Written by the shell in the pane, which runs as the program's user.
tty_dir="$dir/tty"
fake="$dir/fake"
mkdir -p "$tty_dir" "$fake/bin" "$fake/log"
chmod 755 "$fake" "$fake/bin"
# An lp that waits until the test lets it go, with a child of its own.
cat > "$fake/bin/lp" <<EOF
#!/bin/sh
PATH=/usr/bin:/bin
cat > /dev/null
echo \$\$ > "$fake/log/pid"
while [ ! -e "$fake/log/go" ]; do sleep 0.05; done
EOF
chmod 755 "$fake/bin/lp"
[ ${#as_user[@]} -gt 0 ] && chown -R 65534:65534 "$tty_dir" "$fake/log"

# The program in $work under the terminal type, started by an interactive dash in the
# pane with $fake/bin first on PATH; the About box (on the first starts) closed.
# $program is its pid.
in_shell() {  # terminal type, pane width and height (default 80 x 25)
    tm has-session -t keep 2>/dev/null || tm new-session -d -s keep -x 80 -y 25 "sleep 3600"
    tm kill-session -t t >/dev/null 2>&1 || true
    rm -f "$tty_dir"/*
    tm new-session -d -s t -x "${2:-80}" -y "${3:-25}" -c "$work" \
        "env -i PATH=/usr/bin:/bin HOME=$work LC_ALL=C.UTF-8 TERM=screen PS1='$ ' ${as_user[*]} dash -i"
    wait_for '$'
    tm send-keys -t t -l "stty -g > $tty_dir/before; PATH=$fake/bin:/usr/bin:/bin TERM=$1 $exe_q"
    tm send-keys -t t Enter
    wait_for "F3 opens a profile"
    sleep 0.3
    if pane | grep -qF "Version v3.0f"; then
        keys Enter
        wait_gone "Version v3.0f"
    fi
    program=$(pgrep -P "$(tm display-message -p -t t '#{pane_pid}')")
}
wait_row() {  # 0-based row, pattern
    for _ in $(seq 1 100); do
        row "$1" | grep -qE -- "$2" && return 0
        sleep 0.05
    done
    fail "row $1: $(row "$1")"
}
state() { awk '{print $3}' "/proc/$program/stat" 2>/dev/null || echo gone; }
# The pane's modes: alternate screen, mouse modes 1000, 1002 and 1006, application
# keypad and cursor keys, cursor shown.
modes() { tm display -p -t t '#{alternate_on}#{mouse_standard_flag}#{mouse_button_flag}#{mouse_sgr_flag}#{keypad_flag}#{keypad_cursor_flag}#{cursor_flag}'; }
given_back=0000001
shell_line() {  # typed to dash
    tm send-keys -t t -l "$1"
    tm send-keys -t t Enter
}
# SIGTSTP: stopped within a second, the terminal given back as it was found.
suspend() {  # what it waited on, for the messages
    kill -TSTP "$program"
    for _ in $(seq 1 100); do
        [ "$(state)" = T ] && break
        sleep 0.01
    done
    [ "$(state)" = T ] || fail "$1: not stopped within a second of SIGTSTP (state $(state))"
    [ "$(modes)" = "$given_back" ] || fail "$1: modes while stopped: $(modes)"
    shell_line "stty -g > $tty_dir/during"
    eventually test -s "$tty_dir/during" || fail "$1: the shell did not answer"
    cmp -s "$tty_dir/before" "$tty_dir/during" ||
        fail "$1: line modes while stopped: $(cat "$tty_dir/during") not $(cat "$tty_dir/before")"
    rm -f "$tty_dir/during"
}
# fg: the modes as before the stop and the screen drawn whole again.
resume() {  # the screen and the modes before the stop, what it waited on
    shell_line fg
    for _ in $(seq 1 100); do
        [ "$(state)" != T ] && break
        sleep 0.01
    done
    for _ in $(seq 1 100); do
        [ "$(pane)" = "$1" ] && break
        sleep 0.05
    done
    [ "$(pane)" = "$1" ] || { echo "--- before the stop:"; printf '%s\n' "$1"; fail "$3: the screen is not drawn again"; }
    [ "$(modes)" = "$2" ] || fail "$3: modes after fg: $(modes), before the stop $2"
}
suspend_and_resume() {  # what it waits on
    local screen mode
    screen=$(pane)
    mode=$(modes)
    suspend "$1"
    resume "$screen" "$mode" "$1"
}
# The program ends with the code; no mode it set is left on. Its status is the shell's
# last one, of the program or of the last fg (the shell went on to its next command
# when the program first stopped).
ends_with() {
    eventually test "$(state)" = gone || fail "the program did not end"
    [ "$(modes)" = "$given_back" ] || fail "modes after the end: $(modes)"
    shell_line 'echo EXIT=$?'
    ended_with "$1"
}

# The keys' wait, under a description with SGR reports.
in_shell xterm-256color
keys M-f
keys n
wait_for "Notes"
[ "$(modes)" = 1011110 ] || fail "modes while running: $(modes)"
suspend_and_resume "the keys"
# The line modes are the program's again: Ctrl+Z and Ctrl+C are keys.
tm send-keys -t t C-z C-c
sleep 0.3
[ "$(state)" != T ] || fail "Ctrl+Z stopped the program"
[ "$(state)" != gone ] || fail "Ctrl+C ended the program"
# A drag moves the window by its frame: motion with the button held is reported.
tm send-keys -t t -l "$(printf '\033[<0;20;2M')"
sleep 0.1
tm send-keys -t t -l "$(printf '\033[<32;30;5M')"
sleep 0.1
tm send-keys -t t -l "$(printf '\033[<0;30;5m')"
wait_row 4 "^░{10}╔═\[■\]═"
suspend_and_resume "the keys, the window moved"

# Real-time playback: stopped for 2 s 3 s into the default quarter mile, which then
# goes on where it was: the finish line 2 s later than the 16.7 s it takes.
sound_on
started=$(date +%s%N)
tm send-keys -t t F9
wait_for "Clutch Engaged"
sleep 0.3
suspend "the playback"
sleep 2
shell_line fg
wait_for "Finish Line      15.164   1320     95.00   0.12  5417" 40
took=$((($(date +%s%N) - started) / 1000000))
[ "$took" -ge 18400 ] || fail "the playback took $took ms: the time stopped was counted"
wait_for "Kestrelvane(tm)"

# Print's wait on lp: lp goes on while the program is stopped; let go after fg, the
# print ends as usual.
keys M-f
keys p
eventually test -s "$fake/log/pid" || fail "lp did not start"
suspend_and_resume "Print's wait"
kill -0 "$(cat "$fake/log/pid")" 2>/dev/null || fail "lp did not go on"
touch "$fake/log/go"
stays_away "Press any key"
keys M-F3
wait_gone "RUN CHRONOLOGY"
rm -f "$fake/log/"*

# The graph's wait: the picture drawn whole again after fg; a key still leaves it. The
# Engine button of the window moved above.
click 35 8
wait_for "Corrected Engine Peaks"
keys M-p
wait_for "Press a key or click the mouse to Exit."
sleep 0.3
suspend_and_resume "the graph"
keys x
wait_gone "Engine Speed (rpm)."
keys Escape
wait_gone "Corrected Engine Peaks"
keys M-x
ends_with 0

# Under tmux's own description, which knows only X10 reports: mode 1006, which the
# program asks for itself, is off while stopped and after the end; a click works after fg.
in_shell tmux-256color
[ "$(modes)" = 1011110 ] || fail "tmux-256color: modes while running: $(modes)"
suspend_and_resume "tmux-256color"
tm send-keys -t t -H 1b 5b 4d 20 23 21 1b 5b 4d 23 23 21  # a click on "File"
wait_for "Save Output..."
keys Escape
keys M-x
ends_with 0

# Suspends 0 to 4 ms after a resize between 40 x 12 and 250 x 100, each continued by fg:
# none lost, the program unharmed (under the sanitizers a damaged heap would end it).
in_shell tmux-256color 120 30
lost=0
for i in $(seq 1 150); do
    tm resize-window -t t -x $((40 + RANDOM % 211)) -y $((12 + RANDOM % 89))
    sleep "0.00$((RANDOM % 5))"
    kill -TSTP "$program" 2>/dev/null || fail "gone before suspend $i"
    for _ in $(seq 1 100); do
        case "$(state)" in T | gone) break ;; esac
        sleep 0.01
    done
    case "$(state)" in
        gone) fail "ended at suspend $i" ;;
        T) shell_line fg ;;
        *) lost=$((lost + 1)) ;;
    esac
    for _ in $(seq 1 100); do
        [ "$(state)" != T ] && break
        sleep 0.01
    done
done
[ "$lost" = 0 ] || fail "$lost of 150 suspends lost"
tm resize-window -t t -x 80 -y 25
wait_row 0 "^  File  Vehicle  Run  Window  Help "
wait_row 24 "^ F1 Help  Alt\+X Exit .*F3 opens a profile"
keys M-x
ends_with 0
echo "app suspend: ok"
