#!/usr/bin/env bash
# Installs what is missing, builds and starts the program (hardware floating point;
# pass --soft for the software floating-point build).
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
scripts/build.sh build
exe=kestrelv
[ "${1:-}" = "--soft" ] && exe=kestrelv-soft
cd build && exec "./$exe"
