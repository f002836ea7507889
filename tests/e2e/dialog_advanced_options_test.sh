#!/usr/bin/env bash
# Advanced Options in a tmux pane of 80 x 25: its two buttons open Rolling Resistance
# (Defaults 0.831 / 0.831 / 0.000 / -0.023 / 0.0502, stored unscaled) and Rotational
# Inertia (0.268, 0.030, 0.138, 1.608, 1.608, the factors 1.29 to 1.05 and the car
# weight) above it; the saved profile differs only in what the two dialogs wrote back.
set -euo pipefail
exe=$1
build=$2
. "$(dirname "$0")/app_lib.sh"
. "$(dirname "$0")/profile_dialog_lib.sh"


start_with_new_window
save_as CAR

click_text "Advanced Options"
wait_for "Rolling Resistance"
wait_for "Rotational Inertia"
row 24 | grep -qF "Rolling resistance and rotating inertias" || fail "no hint for Advanced Options: $(row 24)"

# Rolling Resistance by its hot key; Defaults for the new car's radial tires.
keys M-l
wait_for "Coast Resistance = Weight"
pane | grep -qF "RLO + RL1*MPH+ RL2*MPH²" || fail "the coast resistance formula"
keys M-f
shows "RL0 * 1E2" "0.831"
shows "RL1 * 1E4" "0.831"
shows "RL2 * 1E6" "0.000"
shows "  a " "-0.023"
shows "  b " "0.0502"
keys Enter
wait_gone "Coast Resistance = Weight"
wait_for "Rotational Inertia"  # Advanced Options is still open

# Rotational Inertia by a click: the inertias and the table of the new car.
click_text "Rotational Inertia"
wait_for "Moments of Inertia"
shows "Engine/FlyWheel" "0.268"
shows "Transmission" "0.030"
shows "DriveShaft" "0.138"
shows "Tractive Wheels" "1.608"
shows "Driven Wheels" "1.608"
wait_for "Mass   Effective"
pane | grep -qE "  1    1\.29 " || fail "first gear's factor"
pane | grep -qE "  5    1\.05 " || fail "fifth gear's factor"
pane | grep -qF "  6  " && fail "a sixth gear in the table"
wait_for "Car Weight:  3450 lbs."
keys F1
wait_for "The moments of inertia of the parts"
keys Escape
wait_gone "The moments of inertia of the parts"
# Raising the engine's inertia raises first gear's factor as the field is left.
text "0.9"
keys Down
eventually pane_matches "  1    1\.[3-9][0-9] " || fail "first gear's factor did not rise"
keys Up
text "0.268"
keys Enter
wait_gone "Moments of Inertia"
click_text "Close"
wait_gone "Rotational Inertia"
save_as ADV
changed_only_in "$work/CAR.PRO" "$work/ADV.PRO" 0x2FB:96 0x37A:12 0x3FB:18
[ "$(hex_at "$work/ADV.PRO" $((0x3FB)) 6)" = "7a b4 8e aa 26 08" ] || fail "rl0 0.00831"
[ "$(hex_at "$work/ADV.PRO" $((0x401)) 6)" = "73 95 08 f9 45 2e" ] || fail "rl1 0.0000831"
[ "$(hex_at "$work/ADV.PRO" $((0x407)) 6)" = "00 00 00 00 00 00" ] || fail "rl2 0"
[ "$(hex_at "$work/ADV.PRO" $((0x37A)) 12)" = "7b db f9 7e 6a bc 7c 26 e4 83 9e 4d" ] || fail "a and b"
[ "$(hex_at "$work/ADV.PRO" $((0x31F)) 6)" = "7f a8 c6 4b 37 09" ] || fail "engine inertia 0.268"
[ "$(hex_at "$work/ADV.PRO" $((0x34F)) 6)" = "81 fc a9 f1 d2 4d" ] || fail "tractive wheels 1.608"

# Escape in each dialog, and Escape for Advanced Options itself: nothing changes.
click_text "Advanced Options"
wait_for "Rotational Inertia"
keys M-l
wait_for "Coast Resistance = Weight"
text "5"
keys Escape
wait_gone "Coast Resistance = Weight"
keys M-o
wait_for "Moments of Inertia"
text "5"
keys Escape
wait_gone "Moments of Inertia"
keys Escape
wait_gone "Rotational Inertia"
save_as ESC
changed_only_in "$work/ADV.PRO" "$work/ESC.PRO"
quit
echo "dialog advanced options: ok"
