#!/usr/bin/env bash
# The engine graph in a tmux pane of 80 x 25 over a modal dialog: braille curves and the
# labels, each legend text with its sample beside it in its curve's colour and style, a
# mouse move that does not end it, a key and a click that do, the dialog back as it was
# and no temporary file left; then, with the pane shrunk below 80 x 25, the Graph key
# behind the notice doing nothing.
set -euo pipefail
probe=$1
resources=$2
dir=$(mktemp -d /tmp/kvgraph.XXXXXX)
. "$(dirname "$0")/tmux_lib.sh"

work="$dir/work"
mkdir -p "$work"
tm new-session -d -s t -x 80 -y 25 -c "$work" \
    "LC_ALL=C.UTF-8 TERM=xterm-256color $(printf %q "$probe") $(printf %q "$resources"); echo rc=\$? > $dir/rc; echo PROBE-END; sleep 60"
wait_for "Graph probe"
wait_for "Alt+X Exit"
sleep 0.3
pane > "$dir/before"

same_as_before() {
    for _ in $(seq 1 100); do
        pane > "$dir/now"
        cmp -s "$dir/before" "$dir/now" && return 0
        sleep 0.05
    done
    echo "--- before:"; cat "$dir/before"
    fail "$1: the dialog is not back as it was"
}
# A legend row: its text, then braille dots to the row's end in one colour (capture-pane
# -e: 31 red, 34 blue); the dots go to $dots.
legend_row() {  # row text sgr
    dots=$(row "$1" | LC_ALL=C.UTF-8 grep -oP "^ *\Q$2\E +\K[\x{2801}-\x{28FF}]{5,}$") ||
        fail "no sample beside '$2' on row $1"
    tm capture-pane -p -e -t t | sed -n "$(($1 + 1))p" | LC_ALL=C.UTF-8 grep -qP "\x1b\[$3m\Q$dots\E$" ||
        fail "the sample beside '$2' not all in colour $3"
}
glyphs() { printf %s "$1" | LC_ALL=C.UTF-8 grep -o .; }
# Torque red and dashed (dots and gaps), horsepower blue and solid (one glyph up to the
# line's end), each on its own row.
legend_shown() {
    legend_row 0 "Torque (lb.ft.)" 31
    [ "$(glyphs "$dots" | LC_ALL=C sort -u | wc -l)" -ge 2 ] || fail "torque sample not dashed: $dots"
    legend_row 1 "Horsepower" 34
    [ "$(glyphs "$dots" | head -n -1 | LC_ALL=C sort -u | wc -l)" -eq 1 ] || fail "horsepower sample not solid: $dots"
}
graph_shown() {
    wait_for "Engine Speed (rpm)."
    wait_for "Press a key or click the mouse to Exit."
    pane | grep -qF "Torque (lb.ft.)" || fail "legend"
    pane | grep -qF "Horsepower" || fail "legend"
    legend_shown
    pane | LC_ALL=C grep -q -e $'\xe2\xa0' -e $'\xe2\xa1' -e $'\xe2\xa2' -e $'\xe2\xa3' || fail "no braille dots"
    pane | grep -qF "Graph probe" && fail "the dialog shows through the graph"
    [ -e "$work/kv1temp.tmp" ] && fail "display file left during the wait"
    return 0
}

# The default vehicle: speed labels every 600 rpm, values every 30 lb.ft or hp.
tm send-keys -t t M-g
graph_shown
for label in 600 1200 3000 6000; do
    row 21 | grep -qE "(^|[^0-9])$label([^0-9]|$)" || fail "speed label $label"
done
for label in 0 30 150 300; do
    pane | grep -qE "^ {5,8}$label( |$)" || fail "value label $label"
done
# Moving the mouse does not end the graph (SGR motion reports, no button held).
tm send-keys -t t -l "$(printf '\033[<35;30;10M')"
tm send-keys -t t -l "$(printf '\033[<35;31;11M')"
sleep 0.5
pane | grep -qF "Engine Speed (rpm)." || fail "a mouse move ended the graph"
# A key does.
tm send-keys -t t x
wait_gone "Engine Speed (rpm)."
same_as_before "after a key"
[ -e "$work/kv1temp.tmp" ] && fail "display file left after the graph"

# The interpolated curve: 5866 rpm, labels every 500; a click ends it.
tm send-keys -t t M-i
graph_shown
pane | grep -qF "5500" || fail "label 5500 of the interpolated curve"
click 40 12
wait_gone "Engine Speed (rpm)."
same_as_before "after a click"

# Too small: Alt+G behind the notice starts nothing, neither the graph nor its error box;
# large again, the dialog is as it was.
tm resize-window -t t -x 70 -y 20
wait_for "Please enlarge the terminal to at least 80 x 25."
tm send-keys -t t M-g
sleep 0.5
tm resize-window -t t -x 80 -y 25
same_as_before "after a key behind the notice"
pane | grep -qF "Engine Speed" && fail "graph drawn after a key behind the notice"
[ -e "$work/kv1temp.tmp" ] && fail "display file made behind the notice"

tm send-keys -t t Escape
wait_for "PROBE-END"
grep -qx "rc=0" "$dir/rc" || fail "exit code $(cat "$dir/rc")"
echo "graph checks passed"
