# Sourced by the tests of the layer checks: a scratch folder ($dir, removed on exit) and
# expect, which runs the check ($check) on the scratch tree ($dir/$tree_name).
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
expect() {  # expect pass|fail description
    if "$check" "$dir/$tree_name" >/dev/null; then got=pass; else got=fail; fi
    [ "$got" = "$1" ] || { echo "FAIL: $2: the check says $got"; exit 1; }
}
