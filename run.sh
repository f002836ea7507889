#!/usr/bin/env bash
# Installs what is missing, builds the program (hardware floating point; pass --soft for the
# software floating-point build) with its resource and help files, and starts it in the
# folder this script is called from. The program takes its resource file KESTRELV.TVR from
# that folder: it is placed there when missing, and kept on later starts (it holds the start
# counter). The help file is found beside the program.
#   KV_BUILD_DIR=DIR  builds in DIR and starts the program from there (default: build/)
#   KV_NO_INSTALL=1   installs nothing: a missing package is reported and the script stops
set -euo pipefail
project=$(cd "$(dirname "$0")" && pwd)
build=$(realpath -m "${KV_BUILD_DIR:-$project/build}")
exe=kestrelv
[ "${1:-}" = "--soft" ] && exe=kestrelv-soft
"$project/scripts/install-deps.sh"
"$project/scripts/build.sh" "$build" -- "$exe" kv_resource_file kv_help_file
[ -e KESTRELV.TVR ] || cp "$build/KESTRELV.TVR" KESTRELV.TVR
exec "$build/$exe"
