# Shared by the tmux checks: source it after setting $dir (a scratch directory made by
# mktemp -d under /tmp, whose short path leaves room for a socket name). The tmux server
# listens on $sock inside $dir; the pane is the session "t". At exit the server goes and
# $dir with it, and the script fails if either is left behind.
sock="$dir/tmux.sock"
tm() { tmux -S "$sock" -f /dev/null "$@"; }
# A script may define before_cleanup: run at the exit, pass or fail, before the server
# and $dir go (to stop what it started outside the pane).
# Kills the server on $sock, waits for it to end and removes the socket, which tmux
# leaves behind.
stop_server() {
    local pid
    pid=$(tm display-message -p '#{pid}' 2>/dev/null) || pid=
    tm kill-server >/dev/null 2>&1 || true
    if [ -n "$pid" ]; then
        for _ in $(seq 1 100); do
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.05
        done
    fi
    rm -f "$sock"
}
cleanup() {
    local rc=$?
    if declare -F before_cleanup >/dev/null; then before_cleanup || true; fi
    stop_server
    # a pane's process may still be writing its last file into $dir as it ends
    rm -rf "$dir" 2>/dev/null || { sleep 0.5; rm -rf "$dir" || true; }
    if [ -e "$sock" ] || [ -e "$dir" ]; then
        echo "FAIL: left behind: $dir"
        rc=1
    fi
    exit "$rc"
}
trap cleanup EXIT

pane() { tm capture-pane -p -t t 2>/dev/null || true; }
row() { pane | sed -n "$(($1 + 1))p"; }  # 0-based screen row
fail() { echo "FAIL: $*"; echo "--- pane:"; pane; exit 1; }
wait_for() {  # text [seconds, default 20]
    for _ in $(seq 1 $((${2:-20} * 20))); do
        if pane | grep -qF -- "$1"; then return 0; fi
        sleep 0.05
    done
    fail "no '$1' on the pane"
}
wait_gone() {
    for _ in $(seq 1 400); do
        if ! pane | grep -qF -- "$1"; then return 0; fi
        sleep 0.05
    done
    fail "'$1' still on the pane"
}
# A left click at a 0-based screen cell, as SGR mouse reports (1-based).
click() {
    local x=$(($1 + 1)) y=$(($2 + 1))
    tm send-keys -t t -l "$(printf '\033[<0;%d;%dM' "$x" "$y")"
    tm send-keys -t t -l "$(printf '\033[<0;%d;%dm' "$x" "$y")"
}
