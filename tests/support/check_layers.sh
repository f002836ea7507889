#!/usr/bin/env bash
# Fails when a file of one layer includes a file of a layer above its own, or of a layer
# beside it. Usage: check_layers.sh ROOT PREFIX LAYER...
#   ROOT    the folder that holds the layers
#   PREFIX  how an include names ROOT ("" for src/, "platform/tv/" for the framework)
#   LAYER   from the bottom up, each a folder or a file of ROOT, or a name that stands for
#           the files of ROOT with that stem ("hooks": hooks.h and hooks.cpp); layers side
#           by side are one argument, joined by "," ("results,plot"): neither may include
#           the other.
# An include that starts with PREFIX must name a file inside a layer folder, or a file
# layer. Includes in angle brackets count as well where they name a project header: one
# whose first part is a layer or exists in ROOT (<vector> and <sys/stat.h> do not).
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

# The layer a file directly in ROOT belongs to: its own name or its stem; empty for none.
file_layer() {
    if [ -n "${rank[$1]+set}" ]; then echo "$1"; elif [ -n "${rank[${1%.*}]+set}" ]; then echo "${1%.*}"; fi
}

quoted_include='^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]*)"'
angle_include='^[[:space:]]*#[[:space:]]*include[[:space:]]*<([^>]*)>'
status=0
fail() { echo "$1"; status=1; }
for own in "${!rank[@]}"; do
    paths=()
    if [ -e "$root/$own" ]; then
        paths=("$root/$own")
    else
        for f in "$root/$own".*; do [ -f "$f" ] && paths+=("$f"); done
    fi
    [ ${#paths[@]} -gt 0 ] || { fail "missing layer: $root/$own"; continue; }
    while IFS=: read -r file line text; do
        if [[ $text =~ $quoted_include ]]; then
            name=${BASH_REMATCH[1]} quoted=1
        elif [[ $text =~ $angle_include ]]; then
            name=${BASH_REMATCH[1]} quoted=0
        else
            continue
        fi
        [[ -n $name && $name == "$prefix"* ]] || continue
        rest=${name#"$prefix"}
        target=${rest%%/*}
        if [ $quoted = 0 ] && [ ! -e "$root/$target" ] && [ -z "$(file_layer "$target")" ]; then
            continue  # a system header
        fi
        if [ "$target" = "$rest" ]; then
            target=$(file_layer "$rest")
            if [ -z "$target" ] || [ -d "$root/$target" ]; then
                fail "$file:$line: includes a file outside the layer folders: $text"
                continue
            fi
        fi
        if [ -z "${rank[$target]+set}" ]; then
            fail "$file:$line: includes an unknown layer '$target': $text"
        elif [ "${rank[$target]}" -gt "${rank[$own]}" ]; then
            fail "$file:$line: $own includes $target, a layer above it: $text"
        elif [ "${rank[$target]}" -eq "${rank[$own]}" ] && [ "$target" != "$own" ]; then
            fail "$file:$line: $own includes $target, a layer beside it: $text"
        fi
    done < <(grep -rHn --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]' \
        "${paths[@]}" || true)
done
# Nothing is left beside the layers.
for f in "$root"/*; do
    [ -n "$(file_layer "$(basename "$f")")" ] || fail "$f: outside the layers"
done
exit $status
