#!/usr/bin/env bash
# Suspend (SIGTSTP) and fg in a tmux pane of 80 x 25, the program started from a shell
# with job control (dash, which leaves the terminal's modes as it finds them): stopped
# within a tick in every wait (the keys, real-time playback, Print's wait on lp, the
# graph), with every mode the program set off and the line modes as before the start;
# after fg every mode back, the whole screen drawn again, Ctrl+Z and Ctrl+C still keys, a
# drag and a click working, the time stopped not counted by the playback. Under tmux's
# own TERM too, where the terminal library leaves mode 1006 to the program, also after
# the end. Suspends timed against resizes are neither lost nor harmful. After a suspend
# the wait at rest still waits. A stop the program did not make (SIGSTOP from outside),
# under bash, which sets its own line modes when a job stops: at fg the terminal is taken
# again as after a suspend, also after a continue from outside first, and an end signal
# is acted on at once.
set -euo pipefail
exe=$1
build=$2
. "$(dirname "$0")/app_lib.sh"
. "$(dirname "$0")/job_shell_lib.sh"

# An lp that waits until the test lets it go, with a child of its own.
cat > "$fake/bin/lp" <<EOF
#!/bin/sh
PATH=/usr/bin:/bin
cat > /dev/null
echo \$\$ > "$fake/log/pid"
while [ ! -e "$fake/log/go" ]; do sleep 0.05; done
EOF
chmod 755 "$fake/bin/lp"
# lp runs in a session of its own: its pid is its process group's.
before_cleanup() { kill_lp_groups $(cat "$fake/log/pid" 2>/dev/null); }
wait_row() {  # 0-based row, pattern
    for _ in $(seq 1 100); do
        row "$1" | grep -qE -- "$2" && return 0
        sleep 0.05
    done
    fail "row $1: $(row "$1")"
}

# The keys' wait, under a description with SGR reports.
in_shell xterm-256color
keys M-f
keys n
wait_for "Notes"
[ "$(modes)" = 1011110 ] || fail "modes while running: $(modes)"
suspend_and_resume "the keys"
# At rest after the suspend (no key since), the program waits: the signals' wake is
# taken out of the way, not left to end every wait at once (a core kept busy).
cpu_ticks() {
    local line fields
    read -r line < "/proc/$program/stat"
    read -r -a fields <<< "${line##*) }"
    echo $((fields[11] + fields[12]))  # utime and stime
}
ticks=$(cpu_ticks)
sleep 2
ticks=$(($(cpu_ticks) - ticks))
[ "$ticks" -lt 20 ] || fail "2 s at rest after a suspend took $ticks CPU ticks of $(getconf CLK_TCK) a second"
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
print_report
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

# SIGSTOP from outside under bash. fg: the screen drawn whole, every mode and the line
# modes the program's again (Ctrl+C a key, Alt+X acted on at once, not a line's text).
# Continued from outside first (kill -CONT), in the background: the take stops it there
# (SIGTTOU) until fg, as for any full-screen program; SIGTERM ends it at once after fg.
job_shell=bash
for how in fg "kill -CONT, then fg"; do
    what="SIGSTOP from outside, $how"
    in_shell xterm-256color
    keys M-f
    keys n
    wait_for "Notes"
    screen=$(pane)
    mode=$(modes)
    kill -STOP "$program"
    eventually in_state T || fail "$what: not stopped"
    wait_for "Stopped"
    if [ "$how" != fg ]; then
        kill -CONT "$program"
        sleep 0.5
        [ "$(state)" != gone ] || fail "$what: ended at the continue"
    fi
    resume "$screen" "$mode" "$what"
    if [ "$how" = fg ]; then
        tm send-keys -t t C-c
        sleep 0.3
        [ "$(state)" != gone ] || fail "$what: Ctrl+C ended the program"
        keys M-x
        ends_with 0
    else
        kill -TERM "$program"
        ends_at_once "$what"
        ends_with 143
    fi
    line_modes_given_back "$what"
done
echo "app suspend: ok"
