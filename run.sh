#!/usr/bin/env bash
# Installs what is missing, builds the program (hardware floating point; pass --soft for the
# software floating-point build) with its resource and help files, and starts it in the
# folder this script is called from. The program takes its resource file KESTRELV.TVR from
# that folder: it is placed there when missing, and kept on later starts (it holds the start
# counter). The help file is found beside the program.
set -euo pipefail
project=$(cd "$(dirname "$0")" && pwd)
exe=kestrelv
[ "${1:-}" = "--soft" ] && exe=kestrelv-soft
"$project/scripts/install-deps.sh"
"$project/scripts/build.sh" "$project/build" -- "$exe" kv_resource_file kv_help_file
[ -e KESTRELV.TVR ] || cp "$project/build/KESTRELV.TVR" KESTRELV.TVR
exec "$project/build/$exe"
