#!/usr/bin/env bash
# Fails when a file of one of the framework's layer folders includes a file of a layer
# above its own. Usage: check_layers.sh [framework folder], default src/platform/tv.
set -euo pipefail
# The layers, from the bottom up: a file may include its own layer and those before it.
layers=(objects views controls text help)

root=${1:-"$(dirname "$0")/../../../src/platform/tv"}
rank() {
    local i
    for i in "${!layers[@]}"; do [ "${layers[$i]}" = "$1" ] && { echo "$i"; return; }; done
    echo -1
}
status=0
for ((own = 0; own < ${#layers[@]}; own++)); do
    dir="$root/${layers[$own]}"
    [ -d "$dir" ] || { echo "missing layer folder: $dir"; status=1; continue; }
    while IFS=: read -r file line text; do
        target=$(sed -n 's#.*"platform/tv/\([^/"]*\)/.*#\1#p' <<<"$text")
        if [ -z "$target" ]; then
            echo "$file:$line: includes a framework file outside the layer folders: $text"
            status=1
        elif [ "$(rank "$target")" -lt 0 ]; then
            echo "$file:$line: includes an unknown layer '$target': $text"
            status=1
        elif [ "$(rank "$target")" -gt "$own" ]; then
            echo "$file:$line: ${layers[$own]} includes $target, a layer above it: $text"
            status=1
        fi
    done < <(grep -rn --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"platform/tv/' "$dir" || true)
done
# Nothing is left beside the layer folders.
for f in "$root"/*; do
    name=$(basename "$f")
    [ -d "$f" ] && [ "$(rank "$name")" -ge 0 ] && continue
    echo "$f: outside the layer folders"
    status=1
done
exit $status
