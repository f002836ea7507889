#!/usr/bin/env bash
# Fails when a file of one layer includes a file of a layer above its own, or of a layer
# beside it. Usage: check_layers.sh ROOT PREFIX LAYER...
#   ROOT    the folder that holds the layers
#   PREFIX  how an include names ROOT ("" for src/, "platform/tv/" for the framework)
#   LAYER   from the bottom up, each a folder or a file of ROOT; layers side by side are
#           one argument, joined by "," ("results,plot"): neither may include the other.
# A quoted include that starts with PREFIX must name a file inside a layer folder.
set -euo pipefail
root=$1 prefix=$2
shift 2
declare -A rank=()
level=0
for group in "$@"; do
    IFS=, read -ra names <<<"$group"
    for name in "${names[@]}"; do rank[$name]=$level; done
    level=$((level + 1))
done

status=0
fail() { echo "$1"; status=1; }
for own in "${!rank[@]}"; do
    path="$root/$own"
    [ -e "$path" ] || { fail "missing layer: $path"; continue; }
    while IFS=: read -r file line text; do
        name=$(sed -n 's#^[[:space:]]*\#[[:space:]]*include[[:space:]]*"\([^"]*\)".*#\1#p' <<<"$text")
        [[ -n $name && $name == "$prefix"* ]] || continue
        rest=${name#"$prefix"}
        target=${rest%%/*}
        if [ "$target" = "$rest" ]; then
            fail "$file:$line: includes a file outside the layer folders: $text"
        elif [ -z "${rank[$target]+set}" ]; then
            fail "$file:$line: includes an unknown layer '$target': $text"
        elif [ "${rank[$target]}" -gt "${rank[$own]}" ]; then
            fail "$file:$line: $own includes $target, a layer above it: $text"
        elif [ "${rank[$target]}" -eq "${rank[$own]}" ] && [ "$target" != "$own" ]; then
            fail "$file:$line: $own includes $target, a layer beside it: $text"
        fi
    done < <(grep -rHn --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$path" || true)
done
# Nothing is left beside the layers.
for f in "$root"/*; do
    [ -n "${rank[$(basename "$f")]+set}" ] || fail "$f: outside the layers"
done
exit $status
