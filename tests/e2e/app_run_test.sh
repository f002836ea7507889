#!/usr/bin/env bash
# Runs in a tmux pane of 80 x 25: the menu items of the vehicle and run windows greyed
# while no such window is in front, the default quarter mile (chronology and time slip),
# the notes typed just before Run reach the run, the Run Parameters dialog (its first
# values, a refused time step and the range box's help, the cursor shape of overwriting,
# values kept on OK and not on Cancel), a top-speed run played back in real time with its status text, a
# playback going on after a middle press, and Escape aborting a playback run at once, also the long wait
# of a slow vehicle behind a paste;
# SIGTERM during the pre-launch tone; the title of a report saved in a folder of a long
# path.
set -euo pipefail
exe=$1
build=$2
. "$(dirname "$0")/app_lib.sh"

# True when a menu item is drawn greyed: dark grey, its hot key not lit.
greyed() { tm capture-pane -e -p -t t | grep -qE $'\e\\[90m(\e\\[[0-9;]*m)* '"$1 "; }
# Opens a menu with its Alt key and checks each item named: + lit, - greyed.
menu_items() {
    keys "$1"
    shift
    wait_for "${1#?}"
    for item in "$@"; do
        if [ "${item:0:1}" = "-" ]; then
            greyed "${item#-}" || fail "'${item#-}' is not greyed"
        else
            greyed "${item#+}" && fail "'${item#+}' is greyed"
        fi
    done
    keys Escape  # back on the menu bar
    keys Escape
}
vehicle_items() { menu_items M-v "$1Conditions..." "$1Tires..." "$1Advanced Options..."; }

launch
wait_for "Version v3.0f"
keys Enter
wait_for "F3 opens a profile"
# No window: the vehicle's commands and the run's Save Output and Print are greyed.
menu_items M-f "+Open..." "-Save Output..." "-Print"
vehicle_items -
keys M-f
keys n
wait_for "Notes"
vehicle_items +
menu_items M-f "+Save..." "-Save Output..." "-Print"

# Notes typed, then Run at once: the run window's copy has them (its report shows them).
keys M-n  # the window opens on its second button once the buttons are enabled
text "Track day notes"
keys F9
wait_for "Finish Line      15.164   1320     95.00   0.12  5417"
for line in "60FT. ...  2.321" "330FT. ...  6.267" "660FT. ...  9.575" "MPH. ...  74.09" \
            "1000FT. ... 12.407" "E.T. ... 14.791"; do
    pane | grep -qF -- "$line" || fail "time slip: no '$line'"
done
pane | grep -qF "Kestrelvane(tm)" || fail "status banner"
# The run window in front: its commands lit, the vehicle's greyed.
menu_items M-f "+Save..." "+Save Output..." "+Print"
vehicle_items -
keys M-f
keys u
wait_for "Save Output"
text "RUN1"
keys Enter
eventually grep -qF "Track day notes" "$work/RUN1.OUT" 2>/dev/null || fail "the notes did not reach the run"
# Closed, it leaves the vehicle window in front again.
keys M-F3
wait_gone "RUN CHRONOLOGY"
vehicle_items +
menu_items M-f "-Save Output..." "-Print"

# Run Parameters: Disabled, quarter mile, 0.0100, 0 and 0 at first.
keys M-r
keys p
wait_for "Run Parameters"
pane | grep -qF "(•) Disabled" || fail "sound not disabled at first"
pane | grep -qF "(•) Quarter Mile run" || fail "not a quarter mile at first"
pane | grep -qF "0.0100" || fail "time step"
row 15 | grep -qE "║ +0 +0 +║" || fail "interval speeds: $(row 15)"
# A time step of 0 is refused with the range message; the dialog stays.
keys M-i
text "0"
keys Enter
wait_for "The input is out of range."
# F1 in the range box opens its own topic.
keys F1
wait_for "Every number field accepts values"
keys Escape
wait_gone "Every number field accepts"
keys Enter
wait_gone "The input is out of range."
keys M-i
text "0.01"
# Ins switches the field to overwriting, shown by a block cursor, and back to inserting
# with the underline (the shapes as the terminal is told them).
tm pipe-pane -t t "cat > $dir/cursor.log"
keys IC
eventually grep -qaF $'\e[2 q' "$dir/cursor.log" || fail "no block cursor for overwriting"
keys IC
eventually grep -qaF $'\e[4 q' "$dir/cursor.log" || fail "no underline cursor back for inserting"
tm pipe-pane -t t
keys M-s
text "30"
keys M-f
text "60"
keys Enter
wait_gone "Run Parameters"
# The speeds come back; Cancel keeps them.
keys M-r
keys p
wait_for "Run Parameters"
row 15 | grep -qE "║ +30 +60 +║" || fail "interval speeds not kept: $(row 15)"
keys M-s
text "45"
keys Escape
wait_gone "Run Parameters"
keys M-r
keys p
wait_for "Run Parameters"
row 15 | grep -qE "║ +30 +60 +║" || fail "Cancel changed the speeds: $(row 15)"

# A top-speed run in real time: the quarter mile played back, then "Calculating" /
# "Top Speed" while the top speed is looked for (drawn, if only for a moment: the pane's
# output is recorded), and the banner back at the end.
keys M-t
keys M-e
keys Enter
wait_gone "Run Parameters"
tm pipe-pane -t t "cat > $dir/output.log"
keys F9
sleep 2
pane | grep -qF "Finish Line" && fail "the run was not played back in real time"
for _ in $(seq 1 600); do pane | grep -qF "Top Speed        84.5" && break; sleep 0.1; done
pane | grep -qF "Top Speed        84.5" || fail "no top speed"
tm pipe-pane -t t
grep -qF "Calculating" "$dir/output.log" || fail "'Calculating' never shown"
grep -qF "Top Speed" "$dir/output.log" || fail "'Top Speed' never shown"
pane | grep -qF "Kestrelvane(tm)" || fail "the banner is not back"
pane | grep -qF "Calculating" && fail "'Calculating' left on the screen"

# Escape right after "Clutch Engaged" in a playback run of the default quarter mile: the
# run stops before its next event but one (the 60 ft line, 1.3 s later); no finish line,
# no time slip.
keys M-r
keys p
wait_for "Run Parameters"
keys M-q
keys Enter
wait_gone "Run Parameters"
# First a middle press and a mouse report cut short: the playback goes on to the 60 ft
# line all the same, and Escape still stops it.
keys F9
wait_for "Clutch Engaged"
tm send-keys -t t -l "$(printf '\033[<1;10;5M')"
tm send-keys -t t -l "$(printf '\033[<')"
eventually_within() { for _ in $(seq 1 $(($1 * 20))); do pane | grep -qE -- "$2" && return 0; sleep 0.05; done; return 1; }
eventually_within 4 "2\.694 +60 " || fail "the playback stopped moving after a middle press"
keys Escape
sleep 0.5
keys F9
wait_for "Clutch Engaged"
keys Escape
sleep 2  # nothing else typed meanwhile: the Escape alone must stop the run
pane | grep -qE "2\.694 +60 " && fail "the run went on past its next event after Escape"
# While a run goes on it reads the keys itself: the menu opens only once it has ended.
keys M-r
wait_for "Run Parameters..."
keys Escape
keys Escape
pane | grep -qF "Finish Line" && fail "the run went on after Escape"
pane | grep -qF "60FT." && fail "an aborted run shows a time slip"
pane | grep -qF "Kestrelvane(tm)" || fail "the banner is not back after Escape"

# A slow vehicle (Torque Multiplier 0.05) waits many seconds for its next event: Escape
# stops its playback all the same, also behind a paste of 300 characters that overfills
# the key queue (256 keys), and Alt+X is answered within a second. Were the Escape lost,
# Alt+X would be too, and the run would go on.
keys M-1
click 25 5
wait_for "Corrected Engine Peaks"
keys M-t
text "0.05"
keys Enter
wait_gone "Corrected Engine Peaks"
keys F9
wait_for "Rollout           1.660"
sleep 0.5
text "$(printf 'k%.0s' $(seq 1 300))"
keys Escape
tm send-keys -t t M-x
for _ in $(seq 1 20); do pane | grep -qF "EXIT=0" && break; sleep 0.05; done
pane | grep -qF "EXIT=0" || fail "Alt+X not answered within a second of Escape in a slow run"
pane | grep -qF "Kestrelvane for DOS" && fail "the screen was not restored"

# SIGTERM 0.2 s after F9 with sound, during the pre-launch tone: the program ends within
# 0.2 s, with the screen given back.
launch_with_new_window
sound_on
pid=$(pgrep -P "$(tm display-message -p -t t '#{pane_pid}')")
tm send-keys -t t F9
sleep 0.2
kill -TERM "$pid"
sent=$(date +%s%N)
while kill -0 "$pid" 2>/dev/null; do
    [ $(($(date +%s%N) - sent)) -lt 200000000 ] || fail "SIGTERM during the pre-launch tone not acted on within 0.2 s"
    sleep 0.01
done
ended_with 143
pane | grep -qF "Kestrelvane for DOS" && fail "the screen was not restored after SIGTERM"
# Run and Save Output in a folder whose path is 135 characters long: the run window's
# title gives up the path's start behind "...", and the report's name stays in view.
long="$dir/a_folder_for_reports_a_rather_"
while [ ${#long} -lt 135 ]; do long+=l; done
mkdir "$long"
cp "$build/KESTRELV.TVR" "$long/"
[ ${#as_user[@]} -gt 0 ] && chown -R 65534:65534 "$long"
launch_with_new_window "$long"
keys F9
wait_for "Finish Line"
keys M-f
keys u
wait_for "Save Output"
text "RUN"
keys Enter
report="$long/RUN.OUT"
wait_for "...${report: -65}"
row 1 | grep -qF " ...${report: -65} " || fail "the title does not end with the report's name: $(row 1)"
quit
echo "app run: ok"
