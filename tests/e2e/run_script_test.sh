#!/usr/bin/env bash
# ./run.sh started from another folder: the program works in that folder, where its resource
# file is placed on the first start and kept (with its start counter) on the next; a profile
# saved under a plain name lands there; the build's own resource file is left alone; the
# help file is found beside the program. --soft starts the software build the same way.
# run.sh is pointed at the build folder under test and installs nothing; the program that
# starts is that folder's.
set -euo pipefail
exe=$1
build=$2
project=$(realpath "$(dirname "$0")/../..")
. "$(dirname "$0")/app_lib.sh"
# run.sh builds in the build folder: it runs as the user who owns it.
as_user=()
rm -f "$work"/*
build_tvr=$(sha256sum "$build/KESTRELV.TVR" | cut -d' ' -f1)
run_sh="KV_BUILD_DIR=$(printf %q "$build") KV_NO_INSTALL=1 $(printf %q "$project/run.sh")"

# The program running in the pane is the build folder's (run.sh execs it).
started_from_build() {  # executable's name
    local pids pid exe found=
    pids=$(tm display-message -p -t t '#{pane_pid}')
    while [ -n "$pids" ]; do
        for pid in $pids; do
            exe=$(readlink "/proc/$pid/exe" 2>/dev/null) || continue
            case "$exe" in
                */kestrelv|*/kestrelv-soft)
                    [ "$exe" = "$build/$1" ] || fail "run.sh started $exe, not $build/$1"
                    found=1 ;;
            esac
        done
        pids=$(for pid in $pids; do pgrep -P "$pid" || true; done)
    done
    [ -n "$found" ] || fail "no $1 runs in the pane"
}

start_counted() {  # program, the start count the memory report shows afterwards, executable
    launch "$work" "$1"
    wait_for "Version v3.0f" 60  # run.sh first checks the packages and the build
    started_from_build "$3"
    keys Enter
    wait_gone "Version v3.0f"
    keys C-F8
    wait_for "UseCount = $2"
    keys Enter
    wait_gone "UseCount"
}

start_counted "$run_sh" 1 kestrelv
[ -f "$work/KESTRELV.TVR" ] || fail "no resource file placed in the working folder"
[ -e "$work/KVHELP.HLP" ] && fail "the help file was copied"
keys F1
wait_for "The desktop holds the open vehicle windows"
keys Escape
wait_gone "The desktop holds"
keys M-f
keys n
wait_for "Notes"
keys F2
wait_for "Save Profile"
text "PLAIN"
keys Enter
wait_gone "Save Profile"
eventually test -f "$work/PLAIN.PRO" || fail "a plain-name save did not land in the working folder"
[ "$(stat -c %s "$work/PLAIN.PRO")" -eq 2048 ] || fail "the profile saved is not 2048 bytes"
[ -e "$build/PLAIN.PRO" ] && fail "the profile landed in the build folder"
quit

# The next starts keep the counter of the working folder's file; --soft the same.
start_counted "$run_sh" 2 kestrelv
quit
start_counted "$run_sh --soft" 3 kestrelv-soft
quit
[ "$(sha256sum "$build/KESTRELV.TVR" | cut -d' ' -f1)" = "$build_tvr" ] ||
    fail "the build's resource file changed"
echo "run script: ok"
