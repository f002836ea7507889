# Shared by the tmux checks that start the program from a shell with job control: source
# it after app_lib.sh. The shell is an interactive dash, which leaves the terminal's modes
# as it finds them, so that the line modes seen while the program is stopped are the
# program's doing; with job_shell=bash, an interactive bash, which sets its own line
# modes whenever a job stops, as most shells do. Programs it starts find $fake/bin first
# on PATH.
tty_dir="$dir/tty"  # written by the shell in the pane, which runs as the program's user
fake="$dir/fake"
mkdir -p "$tty_dir" "$fake/bin" "$fake/log"
job_shell=dash
shell_command() {
    case $job_shell in
        bash) echo "bash --norc --noprofile -i" ;;
        *) echo "dash -i" ;;
    esac
}
chmod 755 "$fake" "$fake/bin"
[ ${#as_user[@]} -gt 0 ] && chown -R 65534:65534 "$tty_dir" "$fake/log"

# The program in $work under the terminal type, started by dash in the pane with the
# environment's assignments before it; the About box (on the first starts) closed.
# $program is its pid; the line modes before the start are in $tty_dir/before.
in_shell() {  # terminal type, pane width and height (default 80 x 25), assignments
    tm has-session -t keep 2>/dev/null || tm new-session -d -s keep -x 80 -y 25 "sleep 3600"
    tm kill-session -t t >/dev/null 2>&1 || true
    rm -f "$tty_dir"/*
    tm new-session -d -s t -x "${2:-80}" -y "${3:-25}" -c "$work" \
        "env -i PATH=/usr/bin:/bin HOME=$work HISTFILE= LC_ALL=C.UTF-8 TERM=screen PS1='$ ' ${as_user[*]} $(shell_command)"
    wait_for '$'
    tm send-keys -t t -l "stty -g > $tty_dir/before; PATH=$fake/bin:/usr/bin:/bin TERM=$1 ${4:-} $exe_q"
    tm send-keys -t t Enter
    wait_for "F3 opens a profile"
    sleep 0.3
    if pane | grep -qF "Version v3.0f"; then
        keys Enter
        wait_gone "Version v3.0f"
    fi
    program=$(pgrep -P "$(tm display-message -p -t t '#{pane_pid}')")
}
state() { awk '{print $3}' "/proc/$program/stat" 2>/dev/null || echo gone; }
in_state() { [ "$(state)" = "$1" ]; }  # for eventually, which runs its command again
# The pane's modes: alternate screen, mouse modes 1000, 1002 and 1006, application
# keypad and cursor keys, cursor shown.
modes() { tm display -p -t t '#{alternate_on}#{mouse_standard_flag}#{mouse_button_flag}#{mouse_sgr_flag}#{keypad_flag}#{keypad_cursor_flag}#{cursor_flag}'; }
given_back=0000001
shell_line() {  # typed to dash
    tm send-keys -t t -l "$1"
    tm send-keys -t t Enter
}
# The line modes are as before the program started.
line_modes_given_back() {  # what it checks, for the messages
    rm -f "$tty_dir/during"
    shell_line "stty -g > $tty_dir/during"
    eventually test -s "$tty_dir/during" || fail "$1: the shell did not answer"
    cmp -s "$tty_dir/before" "$tty_dir/during" ||
        fail "$1: line modes: $(cat "$tty_dir/during") not $(cat "$tty_dir/before")"
    rm -f "$tty_dir/during"
}
# Stopped within a second, the terminal given back as it was found.
stopped() {  # what it waited on, for the messages
    for _ in $(seq 1 100); do
        [ "$(state)" = T ] && break
        sleep 0.01
    done
    [ "$(state)" = T ] || fail "$1: not stopped within a second of SIGTSTP (state $(state))"
    [ "$(modes)" = "$given_back" ] || fail "$1: modes while stopped: $(modes)"
    line_modes_given_back "$1, while stopped"
}
# SIGTSTP: stopped as above.
suspend() {  # what it waited on, for the messages
    kill -TSTP "$program"
    stopped "$1"
}
# fg: the modes as before the stop and the screen drawn whole again.
resume() {  # the screen and the modes before the stop, what it waited on
    shell_line fg
    for _ in $(seq 1 100); do
        [ "$(state)" != T ] && break
        sleep 0.01
    done
    for _ in $(seq 1 100); do
        [ "$(pane)" = "$1" ] && break
        sleep 0.05
    done
    [ "$(pane)" = "$1" ] || { echo "--- before the stop:"; printf '%s\n' "$1"; fail "$3: the screen is not drawn again"; }
    [ "$(modes)" = "$2" ] || fail "$3: modes after fg: $(modes), before the stop $2"
}
suspend_and_resume() {  # what it waits on
    local screen mode
    screen=$(pane)
    mode=$(modes)
    suspend "$1"
    resume "$screen" "$mode" "$1"
}
# After an end signal: the program has ended within a second.
ends_at_once() {  # what it checks, for the messages
    for _ in $(seq 1 100); do
        in_state gone && return 0
        sleep 0.01
    done
    fail "$1: the end signal not acted on within a second"
}
# The program ends with the code; no mode it set is left on. Its status is the shell's
# last one, of the program or of the last fg (the shell went on to its next command
# when the program first stopped).
ends_with() {
    eventually in_state gone || fail "the program did not end"
    [ "$(modes)" = "$given_back" ] || fail "modes after the end: $(modes)"
    shell_line 'echo EXIT=$?'
    ended_with "$1"
}
