#!/usr/bin/env bash
# Fails when a file of src/ includes a file of a folder above its own, or of the folder
# beside it. Usage: check_layers.sh [source folder], default src.
set -euo pipefail
here=$(dirname "$0")
root=${1:-"$here/../src"}
# From the bottom up; results and plot side by side; main.cpp on top.
exec "$here/support/check_layers.sh" "$root" "" platform model run results,plot ui main.cpp
