#!/usr/bin/env bash
# Fails when a file of one of the platform's folders includes a file of a folder above
# its own. Usage: check_layers.sh [platform folder], default src/platform.
set -euo pipefail
here=$(dirname "$0")
root=${1:-"$here/../../src/platform"}
# From the bottom up: DOS, the PC's clock and speaker, the terminal device, the console
# and the graphics over its screen, the framework, and on top the interface that the
# application installs (hooks.h and hooks.cpp).
exec "$here/../support/check_layers.sh" "$root" platform/ dos pc term crt bgi tv hooks
