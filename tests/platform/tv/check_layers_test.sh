#!/usr/bin/env bash
# The layer check itself: a clean tree passes; an upward include (quoted or in angle
# brackets), a file beside the layer folders and an include of a flat framework path each
# fail it.
set -uo pipefail
check=$(dirname "$0")/check_layers.sh
tree_name=tv
. "$(dirname "$0")/../../support/layer_check_test_lib.sh"
tree() {
    rm -rf "$dir/tv"
    mkdir -p "$dir"/tv/{objects,views,controls,text,help}
    echo '#include "platform/tv/objects/stream.h"' >"$dir/tv/views/view.cpp"
    echo '#include "platform/tv/views/view.h"' >"$dir/tv/help/help_window.h"
}
tree
expect pass "downward includes"
echo '#include "platform/tv/controls/dialog.h"' >>"$dir/tv/views/view.cpp"
expect fail "views including controls"
tree
echo '#include <platform/tv/text/editor.h>' >>"$dir/tv/controls/button.cpp"
expect fail "controls including text, in angle brackets"
tree
echo ' #  include "platform/tv/help/help_file.h"' >"$dir/tv/text/editor.h"
expect fail "text including help, spaced"
tree
echo '#include "platform/tv/view.h"' >"$dir/tv/controls/button.cpp"
expect fail "a flat framework path"
tree
touch "$dir/tv/stray.h"
expect fail "a file beside the layer folders"
echo "layer check: ok"
