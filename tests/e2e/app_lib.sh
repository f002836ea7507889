# Shared by the application's tmux checks: source it with $exe (the program) and $build
# (the directory holding KESTRELV.TVR and KVHELP.HLP) set. The program runs in $work, a
# fresh directory that holds copies of the two files; as root it runs as nobody, so that
# file permissions hold. The pane is the session "t".
exe=$(realpath "$exe")
build=$(realpath "$build")
exe_q=$(printf %q "$exe")  # for command lines: the build folder may hold any character
dir=$(mktemp -d /tmp/kvapp.XXXXXX)
. "$(dirname "${BASH_SOURCE[0]}")/tmux_lib.sh"
work="$dir/work"
mkdir -p "$work"
cp "$build/KESTRELV.TVR" "$build/KVHELP.HLP" "$work/"
chmod 755 "$dir"
as_user=()
if [ "$(id -u)" -eq 0 ]; then
    as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
    chown -R 65534:65534 "$work"
fi

# The character at a 0-based screen cell (characters, not bytes).
export LC_ALL=C.UTF-8
cell() { local line; line=$(row "$2"); printf '%s' "${line:$1:1}"; }
keys() { tm send-keys -t t "$@"; sleep 0.15; }
text() { tm send-keys -t t -l "$1"; sleep 0.15; }
# Starts the program in $work (or the directory given); the pane shows EXIT=code after it.
# A second session keeps the server up: killing its last session ends the server while
# the next new-session may already be talking to it ("server exited unexpectedly").
launch() {
    local where=${1:-$work} program=${2:-$exe_q}
    tm has-session -t keep 2>/dev/null || tm new-session -d -s keep -x 80 -y 25 "sleep 3600"
    tm kill-session -t t >/dev/null 2>&1 || true
    tm new-session -d -s t -x 80 -y 25 -c "$where" \
        "TERM=xterm-256color ${as_user[*]} $program; echo \"EXIT=\$?\"; sleep 600"
}
# Starts the program (as launch does), leaves the About box and opens a new vehicle window.
launch_with_new_window() {
    launch "$@"
    wait_for "Version v3.0f"
    keys Enter
    wait_for "F3 opens a profile"
    keys M-f
    keys n
    wait_for "Notes"
}
# Run Parameters: real-time playback with sound on.
sound_on() {
    keys M-r
    keys p
    wait_for "Run Parameters"
    keys M-e
    keys Enter
    wait_gone "Run Parameters"
}
# The run window's File Print.
print_report() {
    keys M-f
    keys p
}
# Waits for the program to end with the code.
ended_with() { wait_for "EXIT=$1"; }
# Quits with Alt+X and checks the exit code and that the screen was given back.
quit() {
    keys M-x
    ended_with 0
    pane | grep -qF "Kestrelvane for DOS" && fail "the screen was not restored"
    return 0
}
# A click of a button (SGR number: 0 left, 2 right) at a 0-based screen cell, press and
# release a moment apart.
slow_click() {
    local x=$(($2 + 1)) y=$(($3 + 1))
    tm send-keys -t t -l "$(printf '\033[<%d;%d;%dM' "$1" "$x" "$y")"
    sleep 0.1
    tm send-keys -t t -l "$(printf '\033[<%d;%d;%dm' "$1" "$x" "$y")"
    sleep 0.1
}
rclick() { slow_click 2 "$@"; }
# Retries a check for up to 20 s (a loaded machine may be slow to draw).
eventually() {
    for _ in $(seq 1 400); do
        "$@" && return 0
        sleep 0.05
    done
    return 1
}
# Checks that a text does not appear within a short time.
stays_away() {
    sleep "${2:-0.6}"
    pane | grep -qF -- "$1" && fail "'$1' appeared"
    return 0
}
# The bytes of a file in hexadecimal, one line.
hex_at() { od -An -tx1 -j "$2" -N "$3" "$1" | tr -s ' \n' ' ' | sed 's/^ //; s/ $//'; }
# An lp in $fake/bin (a folder of the script's, its log folder writable by the program's
# user) that reads the job, starts a child and waits for it, as a wrapper or a filter
# does: it adds its process group to $fake/log/groups, writes its child's pid to
# $fake/log/child and then its own to $fake/log/pid.
lp_with_a_child() {
    rm -f "$fake/log/pid" "$fake/log/child"
    cat > "$fake/bin/lp" <<EOF
#!/bin/sh
PATH=/usr/bin:/bin
echo \$\$ >> "$fake/log/groups"
cat > /dev/null
sleep 30 &
echo \$! > "$fake/log/child"
echo \$\$ > "$fake/log/pid.new"
mv "$fake/log/pid.new" "$fake/log/pid"
wait
EOF
    chmod 755 "$fake/bin/lp"
}
# For before_cleanup: whatever happens to the test, no lp it started outlives it. Kills
# the process group of every lp recorded in $fake/log/groups, and the groups given.
kill_lp_groups() {
    local group
    for group in $(cat "$fake/log/groups" 2>/dev/null) "$@"; do kill -KILL -- "-$group" 2>/dev/null || true; done
}
# The process has ended: no such process, or a zombie yet to be reaped.
gone() { [ ! -e "/proc/$1" ] || grep -q '^[^)]*) [ZX]' "/proc/$1/stat" 2>/dev/null; }
