#!/usr/bin/env bash
# The file dialog in a tmux pane of 80 x 25 in a temporary directory: the list of
# profiles and subdirectories, a typed wildcard, into a directory and back up, a typed
# name returned as a full path spelt as on disk, and Cancel.
set -euo pipefail
probe=$1
dir=$(mktemp -d /tmp/kvfd.XXXXXX)  # short: the info pane shows the path
. "$(dirname "$0")/tmux_lib.sh"
fail() { echo "FAIL: $*"; echo "--- pane:"; pane; echo "--- results:"; cat "$dir/results" 2>/dev/null || true; exit 1; }
# The file list: the rows between the label "Files" and the info pane.
list() { pane | sed -n '8,15p'; }
in_list() { list | grep -qF -- "$1"; }
wait_list() {
    for _ in $(seq 1 400); do
        if in_list "$1"; then return 0; fi
        sleep 0.05
    done
    fail "no '$1' in the file list"
}
keys() { tm send-keys -t t "$@"; sleep 0.1; }

work="$dir/work"
mkdir -p "$work/GARAGE" "$work/.hidden"
head -c 2048 /dev/zero > "$work/CAR.PRO"
head -c 2048 /dev/zero > "$work/truck.pro"
echo notes > "$work/README.TXT"
head -c 2048 /dev/zero > "$work/GARAGE/INNER.PRO"

tm new-session -d -s t -x 80 -y 25 -c "$work" "TERM=screen $(printf %q "$probe") $dir/results; echo PROBE-END; sleep 60"
wait_for "Open Profile"
wait_for "Vehicle Profile name"

# The profiles and the subdirectory with "..", nothing else.
wait_list "CAR.PRO"
in_list "truck.pro" || fail "lower-case profile missing"
in_list "GARAGE/" || fail "subdirectory missing"
in_list "../" || fail "parent entry missing"
in_list "README.TXT" && fail "a text file listed under *.pro"
in_list ".hidden" && fail "hidden directory listed"
pane | grep -qF "$work/*.pro" || fail "info pane without the directory and wildcard"

# A typed wildcard filters anew.
tm send-keys -t t -l '*.TXT'
keys Enter
wait_list "README.TXT"
in_list "CAR.PRO" && fail "profile listed under *.TXT"
pane | grep -qF "$work/*.TXT" || fail "info pane keeps the old wildcard"

# Into GARAGE by its typed name, then out again through ".." in the list.
keys M-v
tm send-keys -t t -l 'GARAGE'
keys Enter
wait_for "$work/GARAGE/*.TXT"
in_list "INNER.PRO" && fail "profile listed under *.TXT"
keys M-v
tm send-keys -t t -l '*.pro'
keys Enter
wait_list "INNER.PRO"
# The list has the focus now: End goes to "..", Enter goes up.
keys End
keys Enter
wait_list "CAR.PRO"
pane | grep -qF "$work/*.pro" || fail "not back in the work directory"

# A typed name in lower case without extension: the full path of the file on disk.
keys M-v
tm send-keys -t t -l 'car'
keys Enter
for _ in $(seq 1 400); do
    grep -q '^result ' "$dir/results" 2>/dev/null && break
    sleep 0.05
done
grep -qx "result $work/CAR.PRO" "$dir/results" || fail "returned path"

# Reopened on that name; Cancel ends it.
wait_for "Open Profile"
keys Escape
wait_for "PROBE-END"
grep -qx "cancelled" "$dir/results" || fail "no cancel recorded"
[ "$(wc -l < "$dir/results")" -eq 2 ] || fail "unexpected results"
echo "file dialog: 1 passed, 0 failed"
