#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the program need, if missing;
# with KV_NO_INSTALL=1 it only reports them, and fails.
set -euo pipefail
packages=(g++ cmake ninja-build libncurses-dev libboost-dev libasound2-dev libgtest-dev libgmock-dev
          googletest libbenchmark-dev tmux cups-client jq)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "${KV_NO_INSTALL:-}" = 1 ]; then
  echo "Missing packages: ${missing[*]} (KV_NO_INSTALL=1: nothing installed)" >&2
  exit 1
fi
echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
