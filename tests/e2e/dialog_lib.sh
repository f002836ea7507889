# Shared by the tmux checks of the profile dialogs: source it after app_lib.sh. Saving
# the front window's profile and telling which of its bytes a dialog changed.

# Waits until screen row r (0-based) matches the extended regular expression.
wait_row() {
    for _ in $(seq 1 400); do
        if row "$1" | grep -qE -- "$2"; then return 0; fi
        sleep 0.05
    done
    fail "row $1 does not match '$2': $(row "$1")"
}
# The same for any row of the screen.
wait_match() {
    for _ in $(seq 1 400); do
        if pane | grep -qE -- "$1"; then return 0; fi
        sleep 0.05
    done
    fail "nothing on the pane matches '$1'"
}
# Starts the program, passes the About box and opens a new vehicle window at (0,0).
launch_with_new_window() {
    launch
    wait_for "Version v3.0f"
    keys Enter
    keys M-f
    keys n
    wait_for "Notes"
}
# F2, then the name typed over the proposal.
save_as() {
    keys F2
    wait_for "Save Profile"
    text "$1"
    keys Enter
    wait_gone "Save Profile"
}
# Saves the front window over its own profile.
save_again() {
    keys F2
    wait_for "Save Profile"
    keys Enter
    wait_for "Already exists."
    keys y
    wait_gone "Already exists."
}
# The bytes that differ between two files: 0-based offsets, one a line.
changed() { cmp -l "$1" "$2" | awk '{ print $1 - 1 }' || true; }
# Fails unless some byte changed and every changed offset lies in one of the ranges
# "first-last" given (C numbers, e.g. 0x181-0x1E2).
only_changed() {
    local a=$1 b=$2 off ok r
    shift 2
    [ -n "$(changed "$a" "$b")" ] || fail "no byte changed"
    for off in $(changed "$a" "$b"); do
        ok=0
        for r in "$@"; do
            if [ "$off" -ge $((${r%-*})) ] && [ "$off" -le $((${r#*-})) ]; then ok=1; fi
        done
        [ $ok = 1 ] || fail "byte $(printf 0x%X "$off") changed"
    done
}
# Writes the bytes given in hexadecimal ("89 00 00 00 00 61") into a file at an offset.
put_bytes() {
    local file=$1 at=$2 hex
    shift 2
    for hex in "$@"; do
        printf "\\x$hex" | dd of="$file" bs=1 seek=$((at)) conv=notrunc 2>/dev/null
        at=$((at + 1))
    done
}
# Closes the front window and opens the profile again (after its bytes were changed on
# disk); the window of the run's next number takes its place.
reopen() {
    keys M-F3
    wait_gone "Notes"
    keys F3
    wait_for "Open Profile"
    text "$1"
    keys Enter
    wait_for "Notes"
}
