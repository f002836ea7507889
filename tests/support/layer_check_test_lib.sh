# Sourced by the tests of the layer checks: a scratch folder ($dir, removed on exit),
# expect, which runs the check ($check) on the scratch tree ($dir/$tree_name), and
# expect_each_fails, which runs it once per case on a fresh tree (made by the script's
# tree function).
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
expect() {  # expect pass|fail description
    if "$check" "$dir/$tree_name" >/dev/null; then got=pass; else got=fail; fi
    [ "$got" = "$1" ] || { echo "FAIL: $2: the check says $got"; exit 1; }
}
# Reads "file|include|what" lines: each include added to that file of a fresh tree fails.
expect_each_fails() {
    while IFS='|' read -r file include what; do
        tree
        echo "$include" >>"$dir/$tree_name/$file"
        expect fail "$what"
    done
}
