# Shared by the tmux checks: source it after setting $sock (the tmux socket name) and
# $dir (a scratch directory removed at exit). The pane is the session "t".
tm() { tmux -L "$sock" -f /dev/null "$@"; }
cleanup() { tm kill-server >/dev/null 2>&1 || true; rm -rf "$dir"; }
trap cleanup EXIT

pane() { tm capture-pane -p -t t 2>/dev/null || true; }
row() { pane | sed -n "$(($1 + 1))p"; }  # 0-based screen row
fail() { echo "FAIL: $*"; echo "--- pane:"; pane; exit 1; }
wait_for() {
    for _ in $(seq 1 400); do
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
