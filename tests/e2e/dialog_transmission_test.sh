#!/usr/bin/env bash
# The Transmission dialog in a tmux pane of 80 x 25: the automatic's rows appear and go
# with the type, the pick list's first line and a pick's ratios and efficiencies, a
# first ratio of 0 refused, and the saved profile differs only in what the dialog and
# its command wrote.
set -euo pipefail
exe=$1
build=$2
. "$(dirname "$0")/app_lib.sh"
. "$(dirname "$0")/profile_dialog_lib.sh"

automatic_rows="Torque Converter Multiplication|Steady State Converter Slippage|Converter Stall Speed|Front Pump Torque|Shift Schedule"
automatic_shown() {
    [ "$(pane | grep -cE "$automatic_rows")" = 5 ] || fail "not every row of the automatic is shown"
    pane | grep -qF "Peak Clutch Capacity" && fail "an automatic shows the clutch"
    return 0
}
manual_shown() {
    pane | grep -qE "$automatic_rows" && fail "a manual shows a row of the automatic"
    pane | grep -qF "Peak Clutch Capacity (Lb. Ft.)" || fail "a manual hides the clutch"
}

start_with_new_window
save_as CAR

click_text "Transmission"
wait_for "Final Drive Ratio"
manual_shown
keys Right
automatic_shown
keys Left
manual_shown
click_text "Automatic Transmission"
automatic_shown

# The list shows the stored gearboxes sorted: the first line, right under its frame.
keys M-n
wait_for "200-4R (Grand National Transmission)"
row 24 | grep -qF "Enter picks a gearbox, Esc keeps the fields" || fail "no hint for the list"
keys F1
wait_for "gearboxes, manual and automatic, sorted by"
keys Escape
wait_gone "gearboxes, manual and automatic"
first=$(row 4)
[ "${first:16:37}" = " 200-4R (Grand National Transmission)" ] || fail "first line of the list: $first"
keys Escape
wait_gone "200-4R"
# The manual T-5 by the keyboard: Down twice; then its ratios with the manual's rows.
keys M-n
wait_for "200-4R"
keys Down
keys Down
keys Enter
wait_gone "200-4R"
manual_shown
row_shows "First Gear" "3.350"
row_shows "Fifth Gear" "0.680"
row_shows "Sixth Gear" "0.000"
# Powerglide 1.76 with a double click: the automatic's rows, two gears, the
# efficiencies of a stored gearbox; the final drive stays.
keys M-n
wait_for "200-4R"
line=$(pane | grep -nF "Powerglide 2-spd Automatic. (1.76 low)" | cut -d: -f1)
row_text=$(row $((line - 1)))
prefix=${row_text%%Powerglide*}
for _ in 1 2; do
    tm send-keys -t t -l "$(printf '\033[<0;%d;%dM' $((${#prefix} + 1)) "$line")"
    tm send-keys -t t -l "$(printf '\033[<0;%d;%dm' $((${#prefix} + 1)) "$line")"
done
wait_gone "200-4R"
automatic_shown
row_shows "First Gear" "1.760"
row_shows "Second Gear" "1.000"
row_shows "Third Gear" "0.000"
row_with "Fifth Gear" | grep -qF "0.99" || fail "fifth gear efficiency"
row_shows "Final Drive Ratio" "3.080"

# A first ratio of 0 is refused on OK; the field keeps the focus.
keys Down
text "0"
keys Enter
wait_for "Legal values are 0.100 to 9.999."
keys Enter
wait_gone "Legal values are"
text "1.82"
keys Enter
wait_for "Reset default rotational inertia?"
keys n
wait_gone "Final Drive Ratio"
save_as GLIDE
changed_only_in "$work/CAR.PRO" "$work/GLIDE.PRO" 0xA9:118 0x1AF:30 0x2FB:36
[ "$(hex_at "$work/GLIDE.PRO" $((0xA9)) 2)" = "01 00" ] || fail "automatic"
[ "$(hex_at "$work/GLIDE.PRO" $((0xB1)) 6)" = "81 00 00 00 00 00" ] || fail "second gear 1"
[ "$(hex_at "$work/GLIDE.PRO" $((0x1AF)) 6)" = "7e 9a 99 99 99 19" ] || fail "first shift 0.15 s (Stock/Street)"
quit
echo "transmission dialog: ok"
