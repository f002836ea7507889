#!/usr/bin/env bash
# The Driver Options dialog in a tmux pane of 80 x 25: a five-gear manual shows four
# shift rows and the quick starts; Generate ShiftPoints gives the new vehicle's points;
# each quick-start level fills in its values; OK changes only the driver's fields;
# an interpolated curve gives its message; an automatic hides the clutch and
# power-shift rows.
set -euo pipefail
exe=$1
build=$2
. "$(dirname "$0")/app_lib.sh"
. "$(dirname "$0")/profile_dialog_lib.sh"

open_driver() {  # the Driver Options button of the window at (k,k), k given or 0
    local k=${1:-0}
    click $((40 + k)) $((5 + k))
    wait_for "Rev Limit:"
}
# A gear's row: its label, shift point, PowerShift marks and duration.
gear_row() {
    local g=$1 rpm=$2 ps=$3 duration=$4 marks
    [ "$ps" = yes ] && marks='\(•\) +\( \)' || marks='\( \) +\(•\)'
    wait_row $((g + 4)) "$rpm +$marks +$duration"
}
launch_row() { wait_match "$1 +$2"; }  # "Rollout \(In\.\)" 14.0, "Start RPM" 2500 ...
yes_no() {  # the Yes/No row after a label: yes or no
    local marks
    [ "$2" = yes ] && marks='\(•\) +\( \)' || marks='\( \) +\(•\)'
    wait_match "$1 +$marks"
}

start_with_new_window
save_as CAR
cp "$work/CAR.PRO" "$dir/before.pro"

# Five gears: four shift rows, the clutch rows and the quick starts.
open_driver
pane | grep -qF "Fourth Gear" || fail "no fourth gear row"
pane | grep -qF "Fifth  Gear" && fail "a fifth gear row"
for t in "PowerShift?" "Slip Clutch?" "Slip RPM" "Beginner" "Enthusiast" "KestrelVane"; do
    pane | grep -qF "$t" || fail "no $t"
done

# Generate ShiftPoints from the fitted curve of the new vehicle.
keys M-g
gear_row 1 5240 no 0.20
gear_row 2 5184 no 0.20
gear_row 3 5048 no 0.20
gear_row 4 5245 no 0.20

# The quick starts, by their buttons.
click 20 17  # Beginner
for g in 1 2 3 4; do gear_row $g 4512 no 0.25; done
launch_row "Rollout \(In\.\)" 10.0
launch_row "Start RPM" 1535
launch_row "Slip RPM" 2000
yes_no "Feather Throttle\?" yes
yes_no "Slip Clutch\?" no
click 34 17  # Enthusiast
gear_row 1 5240 yes 0.18
gear_row 4 5245 yes 0.18
launch_row "Rollout \(In\.\)" 12.4
launch_row "Start RPM" 2303
yes_no "Feather Throttle\?" yes
yes_no "Slip Clutch\?" yes
click 52 17  # KestrelVane
gear_row 2 5184 yes 0.12
gear_row 3 5048 yes 0.12
launch_row "Rollout \(In\.\)" 13.4
launch_row "Start RPM" 3071
launch_row "Rev Limit:" 5800

# OK: the driver's fields, their flags and the generated mark, nothing else.
keys M-k
wait_gone "Rev Limit:"
save_as CAR
cmp -s "$dir/before.pro" "$work/CAR.PRO" && fail "OK stored nothing"
changed_only_in "$dir/before.pro" "$work/CAR.PRO" 0x181:100 0x2EE:5 0x3C7:1
[ "$(hex_at "$work/CAR.PRO" $((0x2EE)) 5)" = "01 01 01 01 00" ] || fail "power shifts: $(hex_at "$work/CAR.PRO" $((0x2EE)) 5)"
[ "$(hex_at "$work/CAR.PRO" $((0x3C7)) 1)" = "01" ] || fail "shift points not marked generated"

# Interpolated engine data: no shift points, the message instead.
click 25 5
wait_for "Corrected Engine Peaks"
click 50 13  # Interpolate Data
keys M-k
wait_gone "Corrected Engine Peaks"
open_driver
keys M-g
wait_for "Shiftpoints must be set manually"
keys Enter
wait_gone "Shiftpoints must be set manually"
gear_row 1 5240 yes 0.12
keys Escape
wait_gone "Rev Limit:"

# An automatic: no clutch, slip-rpm or power-shift rows, no quick starts.
put_bytes "$work/CAR.PRO" 0xA9 01 00
keys M-F3
wait_gone "Notes"
open_profile CAR
open_driver 1
for t in "PowerShift?" "Slip Clutch?" "Slip RPM" "Beginner" "KestrelVane" "Fifth  Gear"; do
    pane | grep -qF "$t" && fail "an automatic shows $t"
done
for t in "Feather Throttle?" "Fourth Gear" "Shift Duration" "Start RPM"; do
    pane | grep -qF "$t" || fail "an automatic lacks $t"
done
keys Escape
wait_gone "Rev Limit:"
quit
echo "driver options: ok"
