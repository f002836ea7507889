#!/usr/bin/env bash
# Configures and builds one configuration: build.sh DIR [cmake options...]
# Jobs: one per core, and none started while the load is above the core count (several
# builds on one machine then share it instead of thrashing); KV_JOBS overrides the count.
set -euo pipefail
dir=$1; shift
cd "$(dirname "$0")/.."
jobs=${KV_JOBS:-$(nproc)}
cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
cmake --build "$dir" -j "$jobs" -- -l "$(nproc)"
