#!/usr/bin/env bash
# Start-up and shut-down of the program in a tmux pane of 80 x 25: the About box on the
# first three starts and the count, the memory report, help by context (every menu item
# with its hint and topic) and without a help file, right clicks, Alt+X with the screen restored, the temporary files deleted
# at exit, keys behind the notice of a small pane, a read-only and a missing resource
# file.
set -euo pipefail
exe=$1
build=$2
. "$(dirname "$0")/app_lib.sh"

# First start: the About box, and the count is 1 afterwards.
launch
wait_for "Version v3.0f"
keys Enter
wait_gone "Version v3.0f"
wait_for "F3 opens a profile"
keys C-F8
wait_for "UseCount = 1"
pane | grep -qF "Maxavail+ FreelistBytes = " || fail "memory report incomplete"
keys Enter
wait_gone "UseCount"

# Right clicks do nothing: on the menu line, the status line and the desktop.
rclick 3 0
rclick 3 24
rclick 40 12
stays_away "Open..."
pane | grep -qF "Help ═" && fail "a right click opened help"
# ... where a left click opens the menu.
click 3 0
wait_for "Open..."
keys Escape
wait_gone "Open..."
keys Escape  # the menu bar too

# Help: the desktop's topic, the file dialog's while it runs, the notes' in a new window,
# and the menu's two commands whatever the context.
keys F1
wait_for "The desktop holds the open vehicle windows"
keys F1  # not re-entrant: nothing happens inside help
keys Escape
wait_gone "The desktop holds"
keys F3
wait_for "Open Profile"
keys F1
wait_for "Choose the profile to open from the list"
keys Escape
wait_gone "type its name; the extension"
keys Escape
wait_gone "Open Profile"
keys M-f
keys n
wait_for "Notes"
keys M-n  # the window opens on its second button once the buttons are enabled
keys F1
wait_for "Free text kept in the profile"
keys Escape
wait_gone "Free text kept"
# A menu item shows the hint of what it opens, and F1 on it opens that topic.
keys M-v
wait_for "Weather at the track and its power factor"
keys F1
wait_for "The weather at the track on the day of the"
keys Escape
wait_gone "The weather at the track on the day"
keys Escape
keys M-r
wait_for "Chronology, time slip, acceleration data"
keys Down
wait_for "Sound, run type, time step and interval"
keys Escape
wait_gone "Sound, run type, time step"
keys M-h
keys u
wait_for "Tab and Shift+Tab select a cross reference"
keys Escape
wait_gone "Tab and Shift+Tab select"
keys M-h
keys c
wait_for "simulates the acceleration run"
keys Escape
wait_gone "simulates the acceleration run"
# The menu items that open nothing of their own have help too: selected, each shows its
# hint; F1 on it opens its topic.
menu_help() {  # menu key, keys to the item, hint, a line of the topic
    keys "$1"
    for k in $2; do keys "$k"; done
    wait_for "$3"
    keys F1
    wait_for "$4"
    pane | grep -qF "No help for this context." && fail "no help for the item of '$3'"
    keys Escape
    wait_gone "$4"
    keys Escape  # the menu box, then the bar
    keys Escape
    wait_gone "$3"
}
menu_help M-f "Home Down Down Down" "Close the vehicle window without saving" "File Close closes the vehicle window in front"
menu_help M-f "End" "End the program; unsaved changes are lost" "File Exit (Alt+X) ends the program at once,"
menu_help M-w "Home" "Bring the next window to the front" "Window Next (F6) brings the next window on the"
menu_help M-w "Home Down" "Enlarge the window in front, or restore it" "Window Zoom (F5) makes the window in front as"
menu_help M-w "End" "Close the window in front" "Window Close (Alt+F3) closes the window in"
menu_help M-h "End" "The program's name and version" "Help About shows the program's name, its"

# Temporary files go at exit: an ordinary one; a link of that name and its target stay,
# and so does a file of another name.
echo x > "$work/~KVTEMP0.OUT"
echo x > "$work/~KVNOEXT"
echo keep > "$work/KEEP.TXT"
echo target > "$dir/target.txt"
ln -s "$dir/target.txt" "$work/~KVLINK.OUT"
[ ${#as_user[@]} -gt 0 ] && chown -h 65534:65534 "$work"/* "$dir/target.txt"
quit
[ -e "$work/~KVTEMP0.OUT" ] && fail "~KVTEMP0.OUT not deleted"
[ -e "$work/~KVNOEXT" ] && fail "~KVNOEXT (no extension) not deleted"
[ -f "$work/KEEP.TXT" ] || fail "an unrelated file was deleted"
[ -L "$work/~KVLINK.OUT" ] || fail "the link was deleted"
[ "$(cat "$dir/target.txt")" = target ] || fail "the link's target changed"

# Second and third start: the About box again; the fourth: none, and the count is 3.
for n in 2 3; do
    launch
    wait_for "Version v3.0f"
    keys Enter
    wait_gone "Version v3.0f"
    quit
done
launch
wait_for "F3 opens a profile"
stays_away "Version v3.0f"
keys C-F8
wait_for "UseCount = 3"
keys Enter
# Behind the notice of a pane too small, F3, a letter and Alt+X do nothing.
tm resize-window -t t -x 70 -y 20
wait_for "Please enlarge the terminal to at least 80 x 25."
keys F3
text "n"
keys M-x
tm resize-window -t t -x 80 -y 25
sleep 0.3
pane | grep -qF "EXIT=" && fail "Alt+X behind the notice ended the program"
wait_for "F3 opens a profile"
stays_away "Open Profile"
quit

# Without KVHELP.HLP here or beside the program: a message, and the program goes on.
mkdir "$dir/bin"
cp "$exe" "$dir/bin/"
chmod -R a+rx "$dir/bin"
rm "$work/KVHELP.HLP"
launch "$work" "$dir/bin/$(basename "$exe")"
wait_for "F3 opens a profile"
keys F1
wait_for "Could not open help file."
keys Enter
wait_gone "Could not open help file."
quit

# A read-only resource file: the program starts (the About box of a count below 3), the
# count is not written, the file is as it was.
fresh="$dir/fresh"
mkdir "$fresh"
cp "$build/KESTRELV.TVR" "$fresh/"
[ ${#as_user[@]} -gt 0 ] && chown -R 65534:65534 "$fresh"
chmod 444 "$fresh/KESTRELV.TVR"
launch "$fresh"
wait_for "Version v3.0f"
keys Enter
wait_gone "Version v3.0f"
keys C-F8
wait_for "UseCount = 0"
keys Enter
quit
cmp -s "$build/KESTRELV.TVR" "$fresh/KESTRELV.TVR" || fail "the read-only resource file changed"

# Without a terminal it can take over, a message and exit code 1 rather than a wait for
# keys that never come: input not a terminal, TERM unset, unknown, or unable to place
# the cursor.
no_terminal() {  # how to start it, the message
    tm kill-session -t t >/dev/null 2>&1 || true
    tm new-session -d -s t -x 80 -y 25 -c "$work" "$1; echo \"EXIT=\$?\"; sleep 600"
    ended_with 1
    pane | grep -qF "$2" || fail "no message '$2'"
}
no_terminal "TERM=xterm-256color ${as_user[*]} $exe_q < /dev/null" "its standard input and output must be one."
no_terminal "env -u TERM ${as_user[*]} $exe_q" "TERM is not set"
no_terminal "TERM=kv-no-such-type ${as_user[*]} $exe_q" 'Unknown terminal type "kv-no-such-type"'
no_terminal "TERM=dumb ${as_user[*]} $exe_q" 'The terminal type "dumb" cannot place the cursor'

# No resource file: the message after the screen is restored, on the standard error
# with the file and its folder named, exit code 2.
mkdir "$dir/empty"
launch "$dir/empty" "$exe_q 2> $dir/empty.err"
ended_with 2
grep -qF "Error: Cannot initialize stream." "$dir/empty.err" || fail "no stream error message"
grep -qF "The resource file KESTRELV.TVR in $dir/empty is missing, unreadable or damaged" "$dir/empty.err" \
    || fail "the message does not name the file and its folder: $(cat "$dir/empty.err")"
pane | grep -qF "Error:" && fail "the stream error went to the standard output"
echo "app start: ok"
