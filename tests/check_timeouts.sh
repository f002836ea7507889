#!/usr/bin/env bash
# Every test of a build folder has a TIMEOUT, so that a hang fails with its name:
# check_timeouts.sh BUILD_DIR [CTEST]
set -euo pipefail
build=$1
ctest=${2:-ctest}
listing=$("$ctest" --test-dir "$build" --show-only=json-v1)
count=$(jq '.tests | length' <<<"$listing")
if [ "$count" -eq 0 ]; then
    echo "no test listed in $build"
    exit 1
fi
missing=$(jq -r '.tests[] | select([.properties[]? | select(.name == "TIMEOUT" and .value > 0)] | length == 0)
                 | .name' <<<"$listing")
if [ -n "$missing" ]; then
    echo "$(wc -l <<<"$missing") of $count tests have no TIMEOUT:"
    echo "$missing"
    exit 1
fi
echo "all $count tests have a TIMEOUT"
