#!/usr/bin/env bash
# The Engine dialog in a tmux pane of 80 x 25: a torque typed gives its row's horsepower,
# one point gives the fit's message once, Cancel leaves the profile's bytes as they were,
# OK stores a table that recalculates to what it shows and changes only the engine's
# fields, a manual clutch short of the peak torque is raised with its message, and Graph
# shows the curve; behind the notice of a pane too small the Graph key does nothing.
set -euo pipefail
exe=$1
build=$2
. "$(dirname "$0")/app_lib.sh"
. "$(dirname "$0")/profile_dialog_lib.sh"

open_engine() {  # the Engine button of the window at (k,k), k given or 0, by the mouse
    local k=${1:-0}
    click $((25 + k)) $((5 + k))
    wait_for "Corrected Engine Peaks"
}
# The dialog stands at screen column 17, row 1: table row r on screen row r + 2.
table_row() { wait_row $(($1 + 2)) "^.{17}║ +$2"; }

# The screen comes back to the one kept in $dir/dialog.
back_as_it_was() {
    for _ in $(seq 1 100); do
        pane | cmp -s - "$dir/dialog" && return 0
        sleep 0.05
    done
    fail "$1: the dialog is not back as it was"
}
graph_on_screen() {
    wait_for "Press a key or click the mouse to Exit."
    wait_match "0[^0-9]+600[^0-9]+1200[^0-9].*[^0-9]6000[^0-9]"  # speed labels up to 6583 rpm
    pane | grep -qE "^ +300 " || fail "no value label 300"
    pane | grep -qF "Engine Speed (rpm)." || fail "no axis title"
    pane | grep -qF "Torque (lb.ft.)" || fail "no legend"
    pane | LC_ALL=C grep -q -e $'\xe2\xa0' -e $'\xe2\xa1' -e $'\xe2\xa2' -e $'\xe2\xa3' || fail "no braille dots"
    pane | grep -qF "Corrected Engine Peaks" && fail "the dialog shows through the graph"
    return 0
}

start_with_new_window
save_as CAR
cp "$work/CAR.PRO" "$dir/before.pro"

# 250 lb.ft typed at 4000 rpm shows 190 hp as the field is left; Cancel keeps every byte.
open_engine
keys Down
keys Down
text "4000"
keys Tab
text "250"
keys Tab
table_row 3 "4000 +250 +190 "
keys Escape
wait_gone "Corrected Engine Peaks"
save_as CAR
cmp -s "$work/CAR.PRO" "$dir/before.pro" || fail "Cancel changed the profile: $(cmp -l "$work/CAR.PRO" "$dir/before.pro" | head -3)"

# Graph: the braille curves and the axis labels over the whole screen; a mouse move
# does not end it, a key does and so does a click; the dialog is back as it was.
open_engine
sleep 0.3
pane > "$dir/dialog"
keys M-p
graph_on_screen
tm send-keys -t t -l "$(printf '\033[<35;30;10M')"  # moves without a button
tm send-keys -t t -l "$(printf '\033[<35;31;11M')"
stays_away "Corrected Engine Peaks"
pane | grep -qF "Engine Speed (rpm)." || fail "a mouse move ended the graph"
keys x
wait_gone "Engine Speed (rpm)."
back_as_it_was "after a key"
keys M-p
graph_on_screen
click 40 12
wait_gone "Engine Speed (rpm)."
back_as_it_was "after a click"
[ -e "$work/kv1temp.tmp" ] && fail "the display file was left"
# Shrunk below 80 x 25 while the dialog is open: Alt+P behind the notice does nothing;
# large again, the dialog is as it was.
tm resize-window -t t -x 70 -y 20
wait_for "Please enlarge the terminal to at least 80 x 25."
keys M-p
sleep 0.5
tm resize-window -t t -x 80 -y 25
back_as_it_was "after a key behind the notice"
keys Escape
wait_gone "Corrected Engine Peaks"

# One point: the fit's message once, after every prior has failed.
open_engine
keys M-z
text "4000"
keys Tab
text "250"
keys M-c
wait_for "Not enough torque points"
keys Enter
wait_gone "Not enough torque points"
stays_away "Not enough torque points"
keys Escape
wait_gone "Corrected Engine Peaks"

# OK with a third point: only the engine's fields change, and the table stored
# recalculates to the very table and peaks it shows.
open_engine
keys Down
keys Down
text "5200"
keys Tab
text "230"
keys Enter
wait_gone "Corrected Engine Peaks"
save_as CAR
cmp -s "$dir/before.pro" "$work/CAR.PRO" && fail "OK stored nothing"
changed_only_in "$dir/before.pro" "$work/CAR.PRO" 0x1FD:215 0x386:24 0x3C2:2 0x3C8:1
[ "$(hex_at "$work/CAR.PRO" $((0x3C2)) 2)" = "03 00" ] || fail "three torque points"
open_engine
table_row 3 "5200 +230 +228 "
shown=$(pane | sed -n 3,20p)
keys M-c
sleep 0.5
[ "$(pane | sed -n 3,20p)" = "$shown" ] || fail "ReCalculate changed what OK stored"
keys Escape
wait_gone "Corrected Engine Peaks"

# A manual clutch of 450 lb.ft under a peak of 400: raised to 500 with the message.
put_bytes "$work/CAR.PRO" 0x113 89 00 00 00 00 61  # 450
put_bytes "$work/CAR.PRO" 0x2A 81 00 00 00 00 00   # a power factor of 1
keys M-F3
wait_gone "Notes"
open_profile CAR
open_engine 1  # the second window of the run stands at (1,1)
keys M-z
for point in "3000 380" "4000 400" "5000 380"; do
    text "${point% *}"
    keys Tab
    text "${point#* }"
    keys Tab
    keys Tab
done
click 50 13  # Interpolate Data
keys M-k
wait_for "Clutch Capacity increased to"
pane | grep -qF "  500 lb.ft." || fail "the message's last line"
keys Enter
wait_gone "Clutch Capacity increased to"
save_as CAR
[ "$(hex_at "$work/CAR.PRO" $((0x113)) 6)" = "89 00 00 00 00 7a" ] || fail "clutch capacity: $(hex_at "$work/CAR.PRO" $((0x113)) 6)"
[ "$(hex_at "$work/CAR.PRO" $((0x2B1)) 6)" = "89 00 00 00 00 48" ] || fail "peak torque: $(hex_at "$work/CAR.PRO" $((0x2B1)) 6)"
quit
echo "engine dialog: ok"
