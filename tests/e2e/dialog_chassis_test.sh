#!/usr/bin/env bash
# The Chassis dialog in a tmux pane of 80 x 25: % front balanced by % rear, a body
# preset filling every field, the inertia question after more than 1 lb of weight and
# not after 1 lb, and a saved profile that differs only in what the dialog wrote.
set -euo pipefail
exe=$1
build=$2
. "$(dirname "$0")/app_lib.sh"
. "$(dirname "$0")/profile_dialog_lib.sh"

start_with_new_window
save_as CAR

# 60 % front gives 40 % rear; OK writes the two percentages and nothing else.
click_text "Chassis"
wait_for "Body Type"
keys Down
keys Down
keys Down
row 24 | grep -qF "% of the weight on the front wheels" || fail "no hint for % front"
text "60"
keys Tab
row_with "% Rear" | grep -qF "40.0" || fail "% rear not 40.0"
keys F1
wait_for "Weight balance: % Front and % Rear"
keys Escape
wait_gone "Weight balance:"
keys Enter
wait_gone "Body Type"
stays_away "Reset default Rotational Inertia?" 0.3
save_as BALANCE
changed_only_in "$work/CAR.PRO" "$work/BALANCE.PRO" 0x5F:12
[ "$(hex_at "$work/BALANCE.PRO" $((0x5F)) 12)" = "86 00 00 00 00 70 86 00 00 00 00 20" ] ||
    fail "front/rear bytes: $(hex_at "$work/BALANCE.PRO" $((0x5F)) 12)"

# Options, then the last stored body with the mouse on its name and Enter.
click_text "Chassis"
wait_for "Body Type"
keys M-o
wait_for "'88 Acura Integra"
click_text "ProStock"
keys Enter
wait_gone "'88 Acura Integra"
for expect in "Body Type  ProStock" "Weight        2360" "% Front      30.0" "% Rear       70.0" \
    "Wheelbase     108.0" "Height        0.0" "Width         0.0" "Frontal Area  21.0" \
    "Drag Coeff.   0.290" "Lift Coeff.   -0.600"; do
    pane | grep -qF -- "$expect" || fail "no '$expect' after the preset"
done
keys Enter
wait_for "Reset default Rotational Inertia?"
keys n
wait_gone "Reset default Rotational Inertia?"
save_as PROSTOCK
changed_only_in "$work/BALANCE.PRO" "$work/PROSTOCK.PRO" 0x48:73 0x2FB:36
[ "$(dd if="$work/PROSTOCK.PRO" bs=1 skip=$((0x49)) count=8 2>/dev/null)" = "ProStock" ] || fail "body name"
[ "$(hex_at "$work/PROSTOCK.PRO" $((0x59)) 6)" = "8c 00 00 00 80 13" ] || fail "weight 2360"

# A stored weight of 3449.5 lb shows as 3450: typing 3451 is 1.5 lb more and asks.
keys M-f
keys c
wait_gone "$work/PROSTOCK.PRO"
cp "$work/CAR.PRO" "$work/HALF.PRO"
printf '\x8c\x00\x00\x00\x98\x57' | dd of="$work/HALF.PRO" bs=1 seek=$((0x59)) conv=notrunc 2>/dev/null
open_profile HALF
click_text "Chassis"
wait_for "Body Type"
row_with "Weight" | grep -qF "3450" || fail "3449.5 lb not shown as 3450"
keys Down
keys Down
text "3451"
keys Enter
wait_for "Reset default Rotational Inertia?"
keys y
wait_gone "Reset default Rotational Inertia?"
# From 3451 to 3452 is 1 lb: no question.
click_text "Chassis"
wait_for "Body Type"
keys Down
keys Down
text "3452"
keys Enter
wait_gone "Body Type"
stays_away "Reset default Rotational Inertia?"
save_as HALF2
[ "$(hex_at "$work/HALF2.PRO" $((0x59)) 6)" = "8c 00 00 00 c0 57" ] || fail "weight 3452"
changed_only_in "$work/HALF.PRO" "$work/HALF2.PRO" 0x59:6 0x2FB:36 0x31F:60 0x3C6:1
quit
echo "chassis dialog: ok"
