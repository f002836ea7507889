#!/usr/bin/env bash
# Vehicle windows and profiles in a tmux pane of 80 x 25: New and the cascade, Alt+1, Save
# (the bytes, the name, a long name and F2 and Enter after it, the overwrite question,
# also for a path too long for it, the notes being typed), Open (the bytes back, a file of
# the wrong size, a missing file, a path wider than the title), a save that cannot be
# written (a read-only directory, a read-only profile), Close enabling, also through the
# close box; file names in UTF-8 (Über.PRO listed and opened by its name typed, a save
# typed Öl) and Save with the working folder deleted from another shell.
set -euo pipefail
exe=$1
build=$2
. "$(dirname "$0")/app_lib.sh"

new_window() { keys M-f; keys n; }
# The top-left corner of a window at desktop cell (k,k) is at screen (k, k+1).
corner_at() { [ "$(cell "$1" $(($1 + 1)))" = "╔" ]; }
not() { ! "$@"; }
save_as() {  # F2, then the name typed over the proposal
    keys F2
    wait_for "Save Profile"
    text "$1"
    keys Enter
}
save_again() {  # F2 and Enter on the proposal, up to the overwrite question
    keys F2
    wait_for "Save Profile"
    keys Enter
    wait_for "Already exists."
}

launch
wait_for "Version v3.0f"
keys Enter
wait_for "F3 opens a profile"
# Save, Close and Run do nothing without a vehicle window.
keys F2
stays_away "Save Profile"

# New: a window at (0,0), numbered 1, an empty title; Save works now.
new_window
wait_for "Notes"
eventually corner_at 0 || fail "first window not at (0,0)"
row 1 | grep -qF "═1═╗" || fail "first window not numbered 1"
row 1 | grep -qE "^╔═\[■\]═+1═╗" || fail "a new window has a title"

# Notes typed, then Save by its hot key: CAR gives CAR.PRO with the notes.
keys M-n  # the window opens on its second button once the buttons are enabled
text "Street tires, 3.73 gears"
save_as CAR
wait_for "$work/CAR.PRO"
[ "$(stat -c %s "$work/CAR.PRO")" = 2048 ] || fail "CAR.PRO is not 2048 bytes"
[ "$(hex_at "$work/CAR.PRO" 12 6)" = "85 c3 f5 28 5c 6f" ] || fail "barometer bytes: $(hex_at "$work/CAR.PRO" 12 6)"
[ "$(dd if="$work/CAR.PRO" bs=1 skip=$((0x40F)) count=24 2>/dev/null)" = "Street tires, 3.73 gears" ] || fail "notes not saved"
[ "$(hex_at "$work/CAR.PRO" $((0x40D)) 2)" = "18 00" ] || fail "notes length"
[ "$(dd if="$work/CAR.PRO" bs=1 skip=$((0x3CC)) count=7 2>/dev/null)" = "CAR.PRO" ] || fail "profile name"
cp "$work/CAR.PRO" "$dir/first.pro"

# Open it again in a second window, save it over itself (Yes): the same bytes.
keys F3
wait_for "Open Profile"
text "CAR.PRO"
keys Enter
wait_gone "Open Profile"
eventually corner_at 1 || fail "second window not at (1,1)"
save_as ""
wait_for "Already exists."
pane | grep -qF "$work/CAR.PRO" || fail "the question does not name the file"
keys y
wait_gone "Already exists."
eventually cmp -s "$work/CAR.PRO" "$dir/first.pro" || fail "Open and Save changed the bytes"
# Alt+1 brings the first window to the front, Alt+2 the second.
keys M-1
eventually not corner_at 1 || fail "Alt+1 did not select the first window"
keys M-2
eventually corner_at 1 || fail "Alt+2 did not select the second window"

# CAR.TXT means CAR.PRO: the question, then Cancel writes nothing.
save_as "CAR.TXT"
wait_for "Already exists."
keys Escape
wait_gone "Already exists."
stays_away "Save Profile" 0.3
[ -e "$work/CAR.TXT" ] && fail "CAR.TXT written"
# No: the dialog again, and a new name writes at once.
save_as CAR
wait_for "Already exists."
keys n
wait_for "Save Profile"
text "TRUCK"
keys Enter
wait_for "$work/TRUCK.PRO"
[ "$(stat -c %s "$work/TRUCK.PRO")" = 2048 ] || fail "TRUCK.PRO"

# A file of 2047 bytes is no profile; a missing one is not found; the dialog comes back.
head -c 2047 /dev/zero > "$work/SHORT.PRO"
chmod a+r "$work/SHORT.PRO"
keys F3
wait_for "Open Profile"
text "SHORT.PRO"
keys Enter
wait_for "Not a Vehicle Profile."
keys Enter
wait_for "Open Profile"
pane | grep -qF "SHORT.PRO" || fail "the dialog does not keep the rejected name"
keys M-v
text "NONE.PRO"
keys Enter
wait_for "File Not Found."
keys Enter
wait_for "Open Profile"
keys Escape
wait_gone "Open Profile"

# A save that cannot be written: a message, the program goes on, the old file intact.
mkdir "$work/locked"
cp "$dir/first.pro" "$work/locked/CAR.PRO"
chmod 755 "$work/locked" "$work/locked/CAR.PRO"
[ ${#as_user[@]} -gt 0 ] && chown -R 65534:65534 "$work/locked"
chmod 555 "$work/locked"
save_as "locked/CAR"
wait_for "Already exists."
keys y
wait_for "Cannot write"
keys Enter
wait_gone "Cannot write"
cmp -s "$work/locked/CAR.PRO" "$dir/first.pro" || fail "the failed save touched the old profile"
ls "$work/locked" | grep -qv "^CAR.PRO$" && fail "the failed save left a file behind"
wait_for "$work/TRUCK.PRO"  # the window kept its title
# A read-only profile is not replaced either, though its directory allows it.
cp "$dir/first.pro" "$work/RO.PRO"
[ ${#as_user[@]} -gt 0 ] && chown 65534:65534 "$work/RO.PRO"
chmod 444 "$work/RO.PRO"
save_as "RO"
wait_for "Already exists."
keys y
wait_for "Cannot write"
keys Enter
wait_gone "Cannot write"
cmp -s "$work/RO.PRO" "$dir/first.pro" || fail "a read-only profile was overwritten"
[ "$(stat -c %a "$work/RO.PRO")" = 444 ] || fail "the read-only profile lost its mode"
wait_for "$work/TRUCK.PRO"

# Longer than the record's 20 characters: F2 and Enter save to that file again, not to
# one named after the record's shortened copy.
save_as "averyverylongprofilename"
eventually test -e "$work/averyverylongprofilename.PRO" || fail "the long name not saved"
save_again
# The box wraps the name: /tmp/kvapp.XXXXXX/work/averyverylon | gprofilename.PRO ...
pane | grep -qF "gprofilename.PRO Already exists." || fail "the question names another file"
keys y
wait_gone "Already exists."
stays_away "Save Profile" 0.3
[ -e "$work/averyverylongpro.PRO" ] && fail "a second file from the stored name"
[ "$(ls "$work" | grep -c '^averyvery')" = 1 ] || fail "files: $(ls "$work")"

# A long name is kept whole, not cut to eight characters.
save_as "TRACKDAY2024"
wait_for "$work/TRACKDAY2024.PRO"
[ "$(stat -c %s "$work/TRACKDAY2024.PRO")" = 2048 ] || fail "TRACKDAY2024.PRO"
[ -e "$work/TRACKDAY.PRO" ] && fail "the long name was cut"

# Close: the front window goes, Save still works; the last one through its close box.
keys M-f
keys c
wait_gone "$work/TRACKDAY2024.PRO"
keys F2
wait_for "Save Profile"
keys Escape
wait_gone "Save Profile"
click 3 1  # the close icon of the window at (0,0)
wait_gone "Notes"
keys F2
stays_away "Save Profile"
keys F9
stays_away "RUN CHRONOLOGY"

# The cascade: two windows were opened before, so the 10th of the run opens at (9,9)
# without a number, the 11th at (0,0) numbered 1.
for i in $(seq 1 8); do new_window; done
eventually corner_at 9 || fail "10th window not at (9,9)"
row 10 | grep -qE "╔═\[■\]═+╗" || fail "10th window has a number"
new_window
eventually corner_at 0 || fail "11th window not at (0,0)"
row 1 | grep -qF "═1═╗" || fail "11th window not numbered 1"

# A path wider than the frame: the title keeps its end, the file name, behind "...", a
# space away from the close icon and from the number.
deep="$work/averyverylongfoldername"
mkdir "$deep"
cp "$work/CAR.PRO" "$deep/DEFAULT.PRO"
[ ${#as_user[@]} -gt 0 ] && chown -R 65534:65534 "$deep"
keys F3
wait_for "Open Profile"
text "averyverylongfoldername/DEFAULT.PRO"
keys Enter
wait_gone "Open Profile"
eventually corner_at 1 || fail "12th window not at (1,1)"
row 2 | grep -qE "╔═\[■\] \.\.\.[^ ]*/DEFAULT\.PRO ═+2═╗" || fail "the title lost its file name: $(row 2)"
# A path too long for the overwrite question: it gives up its start behind "...", the
# file name and the question stay whole.
folders=a_rather_long_folder_name_0/a_rather_long_folder_name_1/a_rather_long_folder_name_2/a_rather_long_folder_name_3
mkdir -p "$work/$folders"
[ ${#as_user[@]} -gt 0 ] && chown -R 65534:65534 "$work/a_rather_long_folder_name_0"
new_window
save_as "$folders/CAR"
eventually test -e "$work/$folders/CAR.PRO" || fail "the long path not saved"
save_again
pane | grep -qF "CAR.PRO Already exists.  Overwite?" || fail "the question lost the file name: $(pane)"
pane | grep -qE "║  \.\.\.[^ ]+ ║" || fail "the path is not shortened at its start: $(pane)"
keys y
wait_gone "Already exists."
quit

# File names in UTF-8, in a folder of their own that is deleted at the end.
gone="$work/gone"
mkdir "$gone"
cp "$work/CAR.PRO" "$gone/Über.PRO"
cp "$work/KESTRELV.TVR" "$work/KVHELP.HLP" "$gone/"
[ ${#as_user[@]} -gt 0 ] && chown -R 65534:65534 "$gone"
launch "$gone"
wait_for "F3 opens a profile"
sleep 0.3
if pane | grep -qF "Version v3.0f"; then
    keys Enter
    wait_gone "Version v3.0f"
fi
# The list shows Über.PRO as it is named; typed, the name opens it.
keys F3
wait_for "Open Profile"
wait_for "Über.PRO"
pane | grep -qF "├£ber" && fail "the name is shown as its UTF-8 bytes"
text "Über.PRO"
keys Enter
wait_gone "Open Profile"
pane | grep -qF "File Not Found." && fail "Über.PRO not found"
wait_for "$gone/Über.PRO"
# Öl typed: the file's name is UTF-8 (Ö is C3 96), not the code page's byte 0x99.
save_as "Öl"
eventually test -e "$gone/Öl.PRO" || fail "no Öl.PRO"
wait_for "$gone/Öl.PRO"
[ "$(printf '%s' "$(cd "$gone" && ls -- *l.PRO)" | od -An -tx1 | tr -d ' \n')" = "c3966c2e50524f" ] ||
    fail "the name of Öl.PRO on disk: $(cd "$gone" && ls -- *l.PRO | od -An -tx1)"

# The working folder deleted from another shell: F2 and a plain name write nothing
# anywhere and say why.
rm -rf "$gone"
save_as "KVGONE"
wait_for "Error"
pane | grep -qF "The working folder no longer" || fail "the box does not say why"
keys Enter
wait_gone "Error"
wait_for "Save Profile"
keys Escape
wait_gone "Save Profile"
# A new vehicle: the dialog lists no other folder and says why; a plain name is
# refused, an absolute one saved.
new_window
keys F2
wait_for "Save Profile"
wait_for "The working folder no longer exists."
pane | grep -qF "/*.pro" && fail "the dialog lists another folder"
text "KVGONE"
keys Enter
wait_for "Error"
pane | grep -qF "The working folder no longer" || fail "the box does not say why"
keys Enter
wait_gone "Error"
keys End BSpace BSpace BSpace BSpace BSpace BSpace  # KVGONE is still in the line
text "$work/ABS"
keys Enter
eventually test -e "$work/ABS.PRO" || fail "the absolute name not saved"
[ "$(stat -c %s "$work/ABS.PRO")" = 2048 ] || fail "ABS.PRO"
for where in / "$work" "$dir" "$gone"; do
    [ -e "$where/KVGONE.PRO" ] && fail "written as $where/KVGONE.PRO"
done
quit
echo "app profiles: ok"
