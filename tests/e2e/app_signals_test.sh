#!/usr/bin/env bash
# Signals at the moments that slip past a look at the flags, in a tmux pane of 80 x 25,
# the program started from a shell with job control. A library preloaded into the
# program sends them where no one outside can every time: just before a wait for input
# (SIGTSTP and SIGTERM at "Press any key" and at the graph: acted on within a tick), and
# right after lp starts (two end signals: lp stopped with its process group). An end
# while the program is stopped in Print's wait (a kill and a continue, or the terminal
# closed) stops lp first. After a suspend and fg, the second end signal's own path still
# gives back every mode and the line modes, stops lp and deletes the print file. After an
# lp that the system cannot run, an end signal still ends the program. Two end signals
# during a save leave neither the save's temporary file nor a target. A stop from
# outside after a wait found input and before it is read, under bash: after fg the read
# does not wait for a line, the terminal is taken again and SIGTERM acted on.
set -euo pipefail
exe=$1
build=$2
preload=$(realpath "$3")
. "$(dirname "$0")/app_lib.sh"
. "$(dirname "$0")/job_shell_lib.sh"

race="$dir/race"  # what the preloaded library reads and writes
mkdir -p "$race"
[ ${#as_user[@]} -gt 0 ] && chown 65534:65534 "$race"
tick_us=54925
# The environment that loads the library, with its settings; the sanitizers' runtime
# takes it after its own.
race_env() { echo "LD_PRELOAD=$preload ASAN_OPTIONS=verify_asan_link_order=0 $*"; }

# An lp that refuses the job.
refusing_lp() {
    cat > "$fake/bin/lp" <<EOF
#!/bin/sh
cat > /dev/null
echo "lp: Error - Scheduler Not Responding." >&2
exit 1
EOF
    chmod 755 "$fake/bin/lp"
}
before_cleanup() { kill_lp_groups $(cat "$race/spawned" 2>/dev/null); }
# No process but a zombie is left in the process group.
group_gone() {
    local f line fields
    for f in /proc/[0-9]*/stat; do
        { read -r line < "$f"; } 2>/dev/null || continue
        read -r -a fields <<< "${line##*) }"
        if [ "${fields[2]}" = "$1" ] && [ "${fields[0]}" != Z ] && [ "${fields[0]}" != X ]; then return 1; fi
    done
    return 0
}
no_print_file() {  # what it checks
    if ls "$work" | grep -q '^~KV'; then fail "$1: left behind: $(ls "$work" | grep '^~KV')"; fi
    return 0
}
new_vehicle_run() {
    keys M-f
    keys n
    wait_for "Notes"
    keys F9
    wait_for "Finish Line"
}

# A signal just before the wait begins, at "Press any key" after a refused print and at
# the engine graph: the wait ends within a tick, and the program stops or ends.
refusing_lp
for sig in TSTP TERM; do
    for at in "Press any key" graph; do
        what="SIG$sig just before the wait at $at"
        rm -f "$race"/*
        in_shell xterm-256color 80 25 "$(race_env KV_RACE_BEFORE_WAIT="$(kill -l $sig)" \
            KV_RACE_ARM="$race/arm" KV_RACE_REPORT="$race/report")"
        if [ "$at" = graph ]; then
            keys M-f
            keys n
            wait_for "Notes"
            click 25 5
            wait_for "Corrected Engine Peaks"
            keys M-p
            wait_for "Press a key or click the mouse to Exit."
        else
            new_vehicle_run
            print_report
            wait_for "Press any key to continue"
        fi
        sleep 0.3
        screen=$(pane)
        mode=$(modes)
        touch "$race/arm"
        [ ${#as_user[@]} -gt 0 ] && chown 65534:65534 "$race/arm"
        eventually test -s "$race/report" || fail "$what: the library sent no signal"
        took=$(cat "$race/report")
        [ "$took" -lt "$tick_us" ] || fail "$what: the wait went on for $took us"
        if [ "$sig" = TERM ]; then
            ends_with 143
            pane | grep -qF "Kestrelvane for DOS" && fail "$what: the screen was not restored"
            continue
        fi
        stopped "$what"
        resume "$screen" "$mode" "$what"
        keys Enter
        if [ "$at" = graph ]; then wait_gone "Engine Speed (rpm)."; else wait_for "RUN CHRONOLOGY"; fi
        keys Escape
        keys M-x
        ends_with 0
    done
done

# An end while stopped in Print's wait, by a kill and a continue, or by the hang-up and
# the continue of a closed terminal: the program ends, lp and its child before it.
lp_with_a_child
for how in TERM HUP "the terminal closed"; do
    what="SIGTSTP in Print's wait, then $how"
    in_shell xterm-256color
    new_vehicle_run
    print_report
    eventually test -s "$fake/log/pid" || fail "$what: lp did not start"
    suspend "$what"
    case "$how" in
        TERM | HUP) kill -"$how" "$program"; kill -CONT "$program" ;;
        *) tm kill-session -t t ;;
    esac
    eventually gone "$program" || fail "$what: the program did not end"
    case "$how" in  # its status, as the shell reports the job
        TERM) shell_line "echo"; wait_for "+ Terminated" ;;
        HUP) shell_line "echo"; wait_for "+ Hangup" ;;
    esac
    eventually group_gone "$(cat "$fake/log/pid")" || fail "$what: lp still runs"
    eventually gone "$(cat "$fake/log/child")" || fail "$what: lp's child still runs"
    no_print_file "$what"
done

# Two end signals as soon as lp starts, before the program has noted lp's pid: lp is
# stopped with its process group all the same, the program ends with the first
# signal's status, the print file deleted and the terminal given back.
lp_with_a_child
rm -f "$race"/*
in_shell xterm-256color 80 25 "$(race_env KV_RACE_AFTER_SPAWN="'15 1'" KV_RACE_SPAWNED="$race/spawned")"
new_vehicle_run
print_report
ends_with 143
line_modes_given_back "two ends as lp starts"
eventually test -s "$race/spawned" || fail "two ends as lp starts: lp did not start"
eventually group_gone "$(cat "$race/spawned")" || fail "two ends as lp starts: lp still runs"
no_print_file "two ends as lp starts"
pane | grep -qF "Kestrelvane for DOS" && fail "two ends as lp starts: the screen was not restored"

# After a suspend and fg, two end signals that come together (sent while the program is
# stopped by SIGSTOP, which it cannot catch, and taken at the next fg): the second one's handler gives back every mode and
# the line modes, stops lp with its child and deletes the print file.
lp_with_a_child
in_shell xterm-256color
new_vehicle_run
print_report
eventually test -s "$fake/log/pid" || fail "lp did not start"
suspend_and_resume "Print's wait"
kill -STOP "$program"
eventually in_state T || fail "SIGSTOP did not stop the program"
kill -TERM "$program"
kill -HUP "$program"
# The line modes are still the program's: a line feed, not a return, ends the line.
tm send-keys -t t -l fg
tm send-keys -t t C-j
eventually in_state gone || fail "two ends after fg: the program did not end"
[ "$(modes)" = "$given_back" ] || fail "two ends after fg: modes after the end: $(modes)"
# The status of the signal handled first: which one that is, is the system's choice.
shell_line 'echo EXIT=$?'
eventually eval 'pane | grep -qE "EXIT=(129|143)"' || fail "two ends after fg: not the status of either signal"
line_modes_given_back "two ends after fg"
eventually group_gone "$(cat "$fake/log/pid")" || fail "two ends after fg: lp still runs"
eventually gone "$(cat "$fake/log/child")" || fail "two ends after fg: lp's child still runs"
no_print_file "two ends after fg"

# An lp with its run bit set but in no format the system runs: Print reports the error
# (DOS's "bad format", 11) and keeps the report; the end signals, held back while lp
# was being started, are not left so.
printf 'not a program\n' > "$fake/bin/lp"
chmod 755 "$fake/bin/lp"
in_shell xterm-256color
new_vehicle_run
print_report
wait_for "Regsiter AL = 11"
wait_for "Press any key to continue"
kill -TERM "$program"
ends_with 143
line_modes_given_back "an lp that cannot run"

# Two end signals at a save's fsync, before its rename: the program ends with the first
# one's status, the terminal given back, and the folder holds what it held before.
for what in "the profile's Save" "Save Output"; do
    rm -f "$race"/*
    in_shell xterm-256color 80 25 "$(race_env KV_RACE_AT_FSYNC="'15 1'")"
    before=$(ls -A "$work")
    if [ "$what" = "Save Output" ]; then
        new_vehicle_run
        keys M-f
        keys u
        wait_for "Save Output"
    else
        keys M-f
        keys n
        wait_for "Notes"
        keys F2
        wait_for "Save Profile"
    fi
    text "P1"
    keys Enter
    ends_with 143
    line_modes_given_back "two ends in $what"
    [ "$(ls -A "$work")" = "$before" ] || fail "two ends in $what: the folder holds $(ls -A "$work" | tr '\n' ' ')"
done

# SIGSTOP, as from outside, just before the program reads a key that its wait found;
# bash, which sets its own line modes when a job stops, takes the key meanwhile. After fg
# the read finds nothing and returns, the terminal is taken again (the screen drawn
# whole, every mode back) and SIGTERM ends the program within a second.
job_shell=bash
what="SIGSTOP before a read"
rm -f "$race"/*
in_shell xterm-256color 80 25 "$(race_env KV_RACE_STOP_BEFORE_READ=1 KV_RACE_ARM="$race/arm")"
screen=$(pane)
mode=$(modes)
touch "$race/arm"
[ ${#as_user[@]} -gt 0 ] && chown 65534:65534 "$race/arm"
keys x
eventually in_state T || fail "$what: the library did not stop the program"
wait_for "Stopped"
tm send-keys -t t C-u  # the key, on bash's line
resume "$screen" "$mode" "$what"
kill -TERM "$program"
ends_at_once "$what"
ends_with 143
line_modes_given_back "$what"
job_shell=dash
echo "app signals: ok"
