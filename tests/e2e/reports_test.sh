#!/usr/bin/env bash
# Reports and printing in a tmux pane of 80 x 25, after the default quarter mile: Save
# Output (the 62 lines of the report, the name, the overwrite question, a report that
# cannot be written) and Print through a test lp first on PATH, without any lp and with
# an lp that refuses the job; the print file deleted also when SIGTERM ends the program,
# and when one end signal or two come while lp has not answered.
set -euo pipefail
exe=$1
build=$2
. "$(dirname "$0")/app_lib.sh"
export LC_ALL=C  # the report is code page 437: compare bytes

# A test lp: records its arguments, the job and the name of the process that started it,
# writes the text given after its exit status on its standard error.
fake="$dir/fake"
mkdir -p "$fake/bin" "$fake/log" "$fake/none"
make_lp() {
    printf '%s' "${2:-}" > "$fake/stderr"
    cat > "$fake/bin/lp" <<EOF
#!/bin/sh
PATH=/usr/bin:/bin
printf '%s\n' "\$@" > "$fake/log/args"
cat > "$fake/log/job"
cat /proc/\$PPID/comm > "$fake/log/parent"
cat "$fake/stderr" >&2
exit $1
EOF
    chmod 755 "$fake/bin/lp"
    [ ${#as_user[@]} -gt 0 ] && chown -R 65534:65534 "$fake"
    rm -f "$fake/log/"*
}
chmod 755 "$fake" "$fake/bin" "$fake/log" "$fake/none"

# The program with the given PATH: the About box (on the first starts) closed, a new
# vehicle and the default quarter mile run.
run_with_path() {
    launch "$work" "env PATH=$1 $exe_q"
    wait_for "F3 opens a profile"
    sleep 0.3
    if pane | grep -qF "Version v3.0f"; then
        keys Enter
        wait_gone "Version v3.0f"
    fi
    keys M-f
    keys n
    wait_for "Notes"
    keys F9
    wait_for "Finish Line"
}
save_output() {
    keys M-f
    keys u
    wait_for "Save Output"
}
line() { sed -n "$2p" "$1" | tr -d '\r'; }
lines_of() { tr -cd '\n' < "$1" | wc -c; }

run_with_path "$fake/none"

# Save Output of a vehicle without a name starts on *.out; QM gives QM.OUT.
save_output
pane | grep -qF "*.out" || fail "the dialog does not start on *.out"
text "QM"
keys Enter
wait_for "$work/QM.OUT"
r="$work/QM.OUT"
[ "$(lines_of "$r")" = 62 ] || fail "the report has $(lines_of "$r") lines"
[ "$(grep -c $'\r$' "$r")" = 62 ] || fail "not every line ends with CR LF"
line "$r" 1 | grep -qE "^ {20}Kestrelvane for DOS v3\.0f  *[A-Z][a-z]+day, [0-9]+/[0-9]+/[0-9]{4}   [0-9]{2}:[0-9]{2}:[0-9]{2}$" \
    || fail "heading: $(line "$r" 1)"
[ "$(line "$r" 2)" = "$(printf '%80s' '')" ] || fail "the listing's first row is not empty"
[ "$(line "$r" 3)" = "Elevation          0 "$'\xb3'"Body Type Sedan     "$'\xb3'"Transmission     Shift RPM Time P/S? " ] \
    || fail "listing row 2: $(line "$r" 3)"
[ "$(line "$r" 26 | cut -c62-)" = " Multiplier  1.000 " ] || fail "listing row 25: $(line "$r" 26)"
[ "$(line "$r" 27)" = "$(printf '\xcd%.0s' $(seq 80))" ] || fail "first rule"
[ "$(line "$r" 28)" = "Rolling Resistance = Weight*(0.831E-2 + 0.831E-4*MPH + 0.000E-6*MPH"$'\xfd'")." ] \
    || fail "rolling resistance: $(line "$r" 28)"
[ "$(line "$r" 29)" = "Tractive Correction= Fg*(-0.023 + 0.0502/(car_weight*0.4)*Wdr)/Re" ] \
    || fail "tractive correction: $(line "$r" 29)"
[ "$(line "$r" 30)" = "$(printf '%45s' '')Gear "$'\xb3'" Mass Factor" ] || fail "mass-factor heading"
i=31
for mf in 1.29 1.13 1.08 1.06 1.05 0.00; do
    line "$r" $i | grep -qE "^.{47}$((i - 30))  "$'\xb3'" {4}$mf$" || fail "mass factor line $i: $(line "$r" $i)"
    i=$((i + 1))
done
[ "$(line "$r" 37)" = "$(line "$r" 27)" ] || fail "second rule"
[ "$(line "$r" 38)" = "Polynomial generated Torque Data.              Iteration Time Step = 0.0100" ] \
    || fail "torque data: $(line "$r" 38)"
window=$(sed -n '39,61p' "$r" | tr -d '\r')
for want in "   RUN CHRONOLOGY" "60FT. ...  2.321" "330FT. ...  6.267" "660FT. ...  9.575" "MPH. ...  74.09" \
    "1000FT. ... 12.407" "E.T. ... 14.791" "Finish Line      15.164   1320     95.00   0.12  5417" "Kestrelvane(tm)"; do
    grep -qF -- "$want" <<< "$window" || fail "the run window's rows lack '$want'"
done
for n in $(seq 2 26) $(seq 39 61); do
    [ "$(line "$r" $n | wc -c)" = 81 ] || fail "line $n is not 80 characters"
done
[ -z "$(line "$r" 62)" ] || fail "line 62 is not empty"
row 1 | grep -qE "^╔═\[■\]" || fail "the run window is not at the top left"
[ "$(line "$r" 39 | cut -c76-80)" = "[^]"$'\xcd\xbb' ] || fail "the zoom icon: $(line "$r" 39 | cut -c76-80)"

# Overwrite: Cancel at the question, No then Cancel in the dialog, then Yes.
printf 'old' > "$r"
save_output
text "QM"
keys Enter
wait_for "Already exists."
pane | grep -qF "$work/QM.OUT" || fail "the question does not name the file"
keys Escape
wait_gone "Already exists."
stays_away "Save Output" 0.3
save_output
text "QM"
keys Enter
wait_for "Already exists."
keys n
wait_gone "Already exists."
wait_for "Save Output"
keys Escape
wait_gone "Output File name"
[ "$(cat "$r")" = old ] || fail "Cancel or No wrote the report"
save_output
text "QM.TXT"
keys Enter
wait_for "Already exists."
keys y
wait_gone "Already exists."
sleep 0.3
[ "$(lines_of "$r")" = 62 ] || fail "Yes did not overwrite"
[ -e "$work/QM.TXT" ] && fail "QM.TXT written"

# A report that cannot be written: a message, nothing left behind, the program goes on.
mkdir "$work/locked"
[ ${#as_user[@]} -gt 0 ] && chown 65534:65534 "$work/locked"
chmod 555 "$work/locked"
save_output
text "locked/R"
keys Enter
wait_for "Unable to write the output file"
pane | grep -qF "$work/locked/R.OUT" || fail "the message does not name the file"
keys Enter
wait_gone "Unable to write the output file"
[ -z "$(ls -A "$work/locked")" ] || fail "the failed report left a file behind"
wait_for "$work/QM.OUT"  # the title stays
# Print without any lp on PATH: the failure screen, the report kept without "~".
print_report
wait_for "Unable to install the resident portion of the DOS print spooler."
wait_for "DosError = 2: Files not found."
wait_for "The output data has been saved in file KVTEMP0.OUT."
wait_for "Press any key to continue"
keys Enter
wait_for "RUN CHRONOLOGY"
quit
[ -e "$work/~KVTEMP0.OUT" ] && fail "the print file kept its ~"
[ "$(lines_of "$work/KVTEMP0.OUT")" = 62 ] || fail "KVTEMP0.OUT does not hold the report"
cp "$work/KVTEMP0.OUT" "$dir/kept.out"

# Print through the test lp: no message, the job in UTF-8 with every line, no shell.
make_lp 0
run_with_path "$fake/bin"
print_report
stays_away "Press any key"
[ "$(cat "$fake/log/args" | tr '\n' ' ')" = "-t ~KVTEMP0.OUT " ] || fail "lp arguments: $(cat "$fake/log/args")"
job="$fake/log/job"
[ "$(lines_of "$job")" = 62 ] || fail "the job has $(lines_of "$job") lines"
[ "$(grep -c $'\r$' "$job")" = 62 ] || fail "the job's lines"
LC_ALL=C.UTF-8 grep -qF "Rolling Resistance = Weight*(0.831E-2 + 0.831E-4*MPH + 0.000E-6*MPH²)." "$job" \
    || fail "the job is not UTF-8"
grep -qF "Finish Line      15.164   1320     95.00   0.12  5417" "$job" || fail "the job lacks the chronology"
case "$(cat "$fake/log/parent")" in
    kestrelv*) ;;
    *) fail "lp was started by $(cat "$fake/log/parent")" ;;
esac
[ -e "$work/~KVTEMP0.OUT" ] || fail "the print file is not there for the spooler"
quit
[ -e "$work/~KVTEMP0.OUT" ] && fail "the print file survived the exit"

# Ended by SIGTERM after a print: the same clean-up as at the exit, the screen restored,
# the signal's exit status.
run_with_path "$fake/bin"
print_report
eventually test -e "$work/~KVTEMP0.OUT" || fail "no print file"
kill -TERM "$(pgrep -P "$(tm display-message -p -t t '#{pane_pid}')")"
ended_with 143
[ -e "$work/~KVTEMP0.OUT" ] && fail "the print file survived SIGTERM"
pane | grep -qF "Kestrelvane for DOS" && fail "the screen was not restored after SIGTERM"

# An end signal while lp has not answered, as a spooler on a server out of reach, and
# one or two more right after it (a closed terminal hangs up twice): the program ends
# at once with the first signal, lp with it and what lp started (it is a script that
# waits for a child, as a wrapper or a filter does), the print file deleted, the screen
# and the terminal's modes given back.
lp_with_a_child
before_cleanup() { kill_lp_groups; }
for sigs in TERM HUP INT "TERM TERM" "HUP HUP" "TERM HUP"; do
    read -r -a sent <<< "$sigs"
    what="SIG${sigs// / then SIG}"
    lp_with_a_child
    run_with_path "$fake/bin"
    print_report
    eventually test -e "$fake/log/pid" || fail "$what: lp did not start"
    program=$(pgrep -P "$(tm display-message -p -t t '#{pane_pid}')")
    start=$(date +%s%N)
    kill -"${sent[0]}" "$program"
    if [ ${#sent[@]} -gt 1 ]; then
        sleep 0.002
        kill -"${sent[1]}" "$program" 2>/dev/null || true
    fi
    for _ in $(seq 1 300); do
        kill -0 "$program" 2>/dev/null || break
        sleep 0.01
    done
    took=$((($(date +%s%N) - start) / 1000000))
    [ "$took" -lt 1000 ] || fail "$what: the program ended $took ms after the signal"
    ended_with $((128 + $(kill -l "${sent[0]}")))
    eventually gone "$(cat "$fake/log/pid")" || fail "$what: lp still runs"
    eventually gone "$(cat "$fake/log/child")" || fail "$what: lp's child still runs"
    ls "$work" | grep -q '^~KV' && fail "$what: left behind: $(ls "$work" | grep '^~KV')"
    pane | grep -qF "Kestrelvane for DOS" && fail "$what: the screen was not restored"
    modes=$(tm display -p -t t '#{alternate_on}#{mouse_any_flag}#{mouse_sgr_flag}#{keypad_flag}#{keypad_cursor_flag}#{cursor_flag}')
    [ "$modes" = 000001 ] || fail "$what: terminal modes: $modes"
done

# An lp that refuses the job: the registers shown and lp's reason, the first line of its
# standard error; the report kept under a free name.
make_lp 1 $'lp: Error - Scheduler Not Responding.\nlp: second line\n'
run_with_path "$fake/bin"
print_report
wait_for "The fCarry bit is set.  An error occurred."
wait_for "  Regsiter AH = 0"
wait_for "  Regsiter AL = 1"
wait_for "The output data has been saved in file KVTEMP0-1.OUT."
[ "$(row 5)" = "lp: Error - Scheduler Not Responding." ] || fail "lp's reason: '$(row 5)'"
pane | grep -qF "second line" && fail "more than lp's first line shown"
keys Enter
wait_for "RUN CHRONOLOGY"
quit
cmp -s "$work/KVTEMP0.OUT" "$dir/kept.out" || fail "the refused job replaced KVTEMP0.OUT"
[ "$(lines_of "$work/KVTEMP0-1.OUT")" = 62 ] || fail "KVTEMP0-1.OUT does not hold the report"
echo "reports: ok"
