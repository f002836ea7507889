#!/usr/bin/env bash
# Runs a unit-test binary with TMPDIR a folder whose path is 150 characters long, more
# than a window's title or a message box has room for; fails when the binary fails or
# leaves anything there: run_in_long_tmpdir.sh BINARY [ARGUMENTS]
set -euo pipefail
base=$(mktemp -d "${TMPDIR:-/tmp}/kvlong.XXXXXX")
trap 'rm -rf "$base"' EXIT
pad=$((149 - ${#base}))
long="$base/$(printf 'x%.0s' $(seq 1 $((pad > 0 ? pad : 1))))"
mkdir "$long"
TMPDIR=$long "$@"
left=$(ls -A "$long")
if [ -n "$left" ]; then
    echo "left behind in TMPDIR: $left"
    exit 1
fi
