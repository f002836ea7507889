#!/usr/bin/env bash
# Installs what is missing, builds both executables and every test, runs them, then
# builds and runs the unit tests again under AddressSanitizer and UBSan.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
jobs=$(nproc)
scripts/build.sh build
ctest --test-dir build -j "$jobs" --output-on-failure
scripts/build.sh build-asan -DKV_SANITIZE=ON -DKV_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan -j "$jobs" --output-on-failure
