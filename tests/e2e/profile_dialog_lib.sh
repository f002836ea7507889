# Shared by the tmux checks of the profile dialogs: source it after app_lib.sh.

# Starts the program, leaves the About box and opens a new vehicle window. The notes
# memo stores its text, zero-filled behind it, whenever it gives up the focus, which
# the first dialog opened from the window makes it do: a cancelled Chassis dialog first
# lets the profiles saved afterwards keep the same notes bytes.
start_with_new_window() {
    launch_with_new_window
    sleep 0.3
    click_text "Chassis"
    wait_for "Body Type"
    keys Escape
    wait_gone "Body Type"
}
# A left click on the first place of the screen that shows the text.
click_text() {
    local n line prefix
    n=$(pane | grep -nF -- "$1" | head -1 | cut -d: -f1)
    [ -n "$n" ] || fail "no '$1' to click"
    line=$(row $((n - 1)))
    prefix=${line%%"$1"*}
    slow_click 0 "${#prefix}" $((n - 1))
}
# F2 with the name typed over the proposal; an existing file is replaced.
save_as() {
    keys F2
    wait_for "Save Profile"
    text "$1"
    keys Enter
    sleep 0.3
    if pane | grep -qF "Already exists."; then
        keys y
        wait_gone "Already exists."  # gone once the file is written
    fi
    wait_for "$work/$1.PRO"
}
# Opens NAME.PRO from the working directory.
open_profile() {
    keys F3
    wait_for "Open Profile"
    text "$1.PRO"
    keys Enter
    wait_gone "Open Profile"
}
# Fails unless every byte that differs between two profiles lies in one of the runs,
# given as OFFSET:LENGTH; the profile's own name (0x3CB, 21 bytes) may differ always.
changed_only_in() {
    local a=$1 b=$2 off run lo len ok
    shift 2
    for off in $({ cmp -l "$a" "$b" || true; } | awk '{print $1 - 1}'); do
        ok=0
        for run in "$@" 0x3CB:21; do
            lo=$((${run%%:*}))
            len=${run##*:}
            if [ "$off" -ge "$lo" ] && [ "$off" -lt $((lo + len)) ]; then ok=1; break; fi
        done
        [ "$ok" = 1 ] || fail "byte $(printf '0x%X' "$off") changed outside the dialog's fields"
    done
}
# The row of the screen that holds the text, whole (empty when there is none).
row_with() { pane | grep -F -- "$1" | head -1; }
# The field beside the label shows the value (the first word after the label).
shows() {
    local line rest
    line=$(row_with "$1")
    rest=${line#*"$1"}
    rest=${rest#"${rest%%[! ]*}"}
    [ "${rest%% *}" = "$2" ] || fail "$1 does not show $2: $line"
}
# The row of the label holds the text somewhere.
row_shows() { row_with "$1" | grep -qF -- "$2" || fail "$1 does not show $2"; }
# Fails unless screen row r (0-based) comes to match the extended regular expression.
row_matches() { row "$1" | grep -qE -- "$2"; }
wait_row() { eventually row_matches "$1" "$2" || fail "row $1 does not match '$2': $(row "$1")"; }
# The same for any row of the screen.
pane_matches() { pane | grep -qE -- "$1"; }
wait_match() { eventually pane_matches "$1" || fail "nothing on the pane matches '$1'"; }
# Writes bytes given in hexadecimal ("89 00 00 00 00 61") into a file at an offset.
put_bytes() {
    local file=$1 at=$2 hex
    shift 2
    for hex in "$@"; do
        printf "\\x$hex" | dd of="$file" bs=1 seek=$((at)) conv=notrunc 2>/dev/null
        at=$((at + 1))
    done
}
