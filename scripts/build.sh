#!/usr/bin/env bash
# Configures and builds one configuration: build.sh DIR [cmake options...] [-- targets...]
# Without targets everything is built. Jobs: one per core, and none started while the load
# is above the core count (several builds on one machine then share it instead of
# thrashing); KV_JOBS overrides the count.
set -euo pipefail
dir=$1; shift
options=() targets=()
while [ $# -gt 0 ]; do
    if [ "$1" = "--" ]; then shift; targets=("$@"); break; fi
    options+=("$1"); shift
done
cd "$(dirname "$0")/.."
jobs=${KV_JOBS:-$(nproc)}
# A folder configured before keeps its generator.
generator=(-G Ninja)
[ -f "$dir/CMakeCache.txt" ] && generator=()
cmake -S . -B "$dir" "${generator[@]}" "${options[@]}" >/dev/null
target_args=()
[ ${#targets[@]} -eq 0 ] || target_args=(--target "${targets[@]}")
cmake --build "$dir" -j "$jobs" "${target_args[@]}" -- -l "$(nproc)"
