#!/usr/bin/env bash
# The Conditions dialog in a tmux pane of 80 x 25: humidity 50 at 80 F gives dewpoint 60
# and its power factor, an elevation out of range is refused and keeps the focus,
# Standard Day puts in the standard values, Escape with a bad field closes without a
# box; each saved profile differs only in the weather and the engine's corrected curve.
set -euo pipefail
exe=$1
build=$2
. "$(dirname "$0")/app_lib.sh"
. "$(dirname "$0")/profile_dialog_lib.sh"

# The weather and what the engine's peaks, curve and clutch depend on.
weather_only() { changed_only_in "$1" "$2" 0x000:48 0x113:6 0x1FD:215 0x386:24 0x3C2:2 0x3C8:1; }

start_with_new_window
# A Save with the first button focused passes the focus through the notes, which then
# store their text zero-filled: once here, so that every profile below has the same.
click_text "Conditions"
wait_for "Power Factor:"
keys Escape
wait_gone "Power Factor:"
save_as CAR

click_text "Conditions"
wait_for "Power Factor:"
for f in "Elevation:;0" "Temperature:;60" "Barometer:;29.92" "Dewpoint:;-460" "Humidity(%):;0" \
         "Wind Direction:;0" "Wind Speed:;0" "Power Factor:;1.00"; do
    shows "${f%%;*}" "${f##*;}"
done
# The field's hint on the status line, its help topic on F1.
row 24 | grep -qF "Track elevation, -20000 to 35000 ft" || fail "no hint for the elevation: $(row 24)"
keys F1
wait_for "The height of the track above sea level"
keys Escape
wait_gone "The height of the track above sea level"

# 80 F, then 50 %: leaving the humidity sets the dewpoint (59.696 shown whole) and
# the factor.
keys M-t
text "80"
keys M-u
text "50"
keys Tab
shows "Dewpoint:" "60"
shows "Power Factor:" "0.96"
shows "Humidity(%):" "50"

# An elevation out of range: the range box, and the field keeps the focus.
keys M-e
text "40000"
keys Tab
wait_for "Legal values are -20000 to 35000."
keys Enter
wait_gone "Legal values are -20000 to 35000."
row 24 | grep -qF "Track elevation" || fail "the focus left the elevation: $(row 24)"
keys C-y
text "0"
keys Enter
wait_gone "Power Factor:"
save_as WARM
weather_only "$work/CAR.PRO" "$work/WARM.PRO"
[ "$(hex_at "$work/WARM.PRO" 6 6)" = "87 00 00 00 00 20" ] || fail "temperature 80"
[ "$(hex_at "$work/WARM.PRO" 18 6)" = "86 00 00 00 00 70" ] || fail "dewpoint 60"
[ "$(hex_at "$work/WARM.PRO" 24 6)" = "86 00 00 00 00 48" ] || fail "humidity 50"
[ "$(hex_at "$work/WARM.PRO" 42 6)" = "80 29 5c 8f c2 75" ] || fail "power factor 0.96"

# Standard Day by a click: the standard values, the wind kept; OK stores dewpoint -460.
click_text "Conditions"
wait_for "Power Factor:"
keys M-w
text "90"
keys Tab
click_text "Standard Day"
for f in "Elevation:;0" "Temperature:;60" "Barometer:;29.92" "Dewpoint:;-460" "Humidity(%):;0" \
         "Wind Direction:;90" "Power Factor:;1.00"; do
    shows "${f%%;*}" "${f##*;}"
done
keys M-k  # Enter would press the focused Standard Day again
wait_gone "Power Factor:"
save_as STD
weather_only "$work/WARM.PRO" "$work/STD.PRO"
[ "$(hex_at "$work/STD.PRO" 18 6)" = "89 00 00 00 00 e6" ] || fail "dewpoint -460"
[ "$(hex_at "$work/STD.PRO" 42 6)" = "81 00 00 00 00 00" ] || fail "power factor 1"

# Escape with a wind direction out of range: no box, nothing changed.
click_text "Conditions"
wait_for "Power Factor:"
keys M-w
text "999"
keys Escape
wait_gone "Power Factor:"
stays_away "out of range" 0.4
save_as ESC
changed_only_in "$work/STD.PRO" "$work/ESC.PRO"
quit
echo "dialog conditions: ok"
