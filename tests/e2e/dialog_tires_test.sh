#!/usr/bin/env bash
# The Tires dialog in a tmux pane of 80 x 25: it opens on the type buttons, 225/60/15
# gives 6.89 / 24.7 / 815, Drag Slick hides its three rows, an unloaded diameter of 30
# gives 697 revolutions per mile, and the saved profile differs only in the tire data
# and the effective masses.
set -euo pipefail
exe=$1
build=$2
. "$(dirname "$0")/app_lib.sh"
. "$(dirname "$0")/profile_dialog_lib.sh"

marked() { pane | grep -qF "(•) $1" || fail "'$1' is not marked"; }

start_with_new_window
save_as CAR

# The type buttons have the focus: Down and Up change the type.
click_text "Tires"
wait_for "Tire Type"
marked "Radial"
keys Down
marked "Bias Ply"
keys Up
marked "Radial"
pane | grep -qF "UnLoaded Diameter" && fail "a radial shows the unloaded diameter"
# The type's hint on the status line, its help topic on F1.
row 24 | grep -qF "Radial, bias ply or drag slick" || fail "no hint for the tire type"
keys F1
wait_for "Radial and bias-ply tires are given by section"
keys Escape
wait_gone "Radial and bias-ply tires"

# A 205 first, then 225 mm on 60 % and 15 in: the sizes follow the width when it is left.
keys Tab
text "205"
keys Tab
row_shows "Tread Width" "6.28"
row_shows "Loaded Diameter" "23.8"
keys BTab
text "225"
keys Tab
row_shows "Tread Width" "6.89"
row_shows "Loaded Diameter" "24.7"
row_shows "Revs. Per Mile" "815"

# Drag Slick by a click: width, aspect ratio and revolutions per mile go, the unloaded
# diameter comes.
click_text "Drag Slick"
marked "Drag Slick"
for gone in "Tire Width" "Aspect Ratio" "Revs. Per Mile"; do
    pane | grep -qF "$gone" && fail "a slick shows $gone"
done
wait_for "UnLoaded Diameter"
keys Tab
text "30"
keys Tab
pane | grep -qE " Loaded Diameter +(29\.0|28\.9)" || fail "loaded diameter of a 30 in slick"
# Back on the type buttons, Bias Ply shows the revolutions per mile the slick gave.
keys BTab
keys BTab
keys Up
marked "Bias Ply"
row_shows "Revs. Per Mile" "697"
keys Down
marked "Drag Slick"
keys Enter
wait_for "Reset default rolling resistance?"
keys n
wait_gone "Tire Type"
save_as SLICK
changed_only_in "$work/CAR.PRO" "$work/SLICK.PRO" 0x131:26 0x151:24 0x2FB:36
[ "$(hex_at "$work/SLICK.PRO" $((0x131)) 2)" = "02 00" ] || fail "tire type"
[ "$(hex_at "$work/SLICK.PRO" $((0x13F)) 6)" = "85 00 00 00 00 70" ] || fail "unloaded diameter 30"
[ "$(hex_at "$work/SLICK.PRO" $((0x157)) 6)" = "8a 00 00 00 40 2e" ] || fail "revs per mile 697"

# OK without a change asks nothing and leaves the profile as it was.
click_text "Tires"
wait_for "Tire Type"
keys Enter
wait_gone "Tire Type"
stays_away "Reset default rolling resistance?" 0.3
save_as SAME
changed_only_in "$work/SLICK.PRO" "$work/SAME.PRO"
quit
echo "tires dialog: ok"
