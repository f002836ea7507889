#!/usr/bin/env bash
# Fails when a file of one of the framework's layer folders includes a file of a layer
# above its own. Usage: check_layers.sh [framework folder], default src/platform/tv.
set -euo pipefail
here=$(dirname "$0")
root=${1:-"$here/../../../src/platform/tv"}
# The layers, from the bottom up: a file may include its own layer and those before it.
exec "$here/../../support/check_layers.sh" "$root" platform/tv/ objects views controls text help
