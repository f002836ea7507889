#!/usr/bin/env bash
# The check of the platform's folders itself: a clean tree passes; an include against the
# order, quoted or in angle brackets, fails it, as does a file beside the folders.
set -uo pipefail
check=$(dirname "$0")/check_layers.sh
tree_name=platform
. "$(dirname "$0")/../support/layer_check_test_lib.sh"
tree() {
    rm -rf "$dir/platform"
    mkdir -p "$dir"/platform/{dos,pc,term,crt,bgi,tv/views}
    echo '#include "platform/dos/cp437.h"' >"$dir/platform/term/renderer.cpp"
    printf '#include "platform/pc/timer.h"\n#include <deque>\n' >"$dir/platform/term/input.cpp"
    printf '#include "platform/term/screen.h"\n#include "platform/pc/speaker.h"\n' >"$dir/platform/crt/crt.cpp"
    echo '#include "platform/term/renderer.h"' >"$dir/platform/bgi/presenter.h"
    printf '#include "platform/term/event.h"\n#include "platform/dos/file_search.h"\n' >"$dir/platform/tv/views/view.h"
    echo '#include <string>' >"$dir/platform/hooks.h"
    printf '#include "platform/hooks.h"\n#include <platform/tv/views/commands.h>\n' >"$dir/platform/hooks.cpp"
}
tree
expect pass "downward includes"
expect_each_fails <<'CASES'
dos/disk_names.cpp|#include "platform/tv/views/text_util.h"|dos including tv
dos/print_spooler.cpp|#include <platform/tv/objects/stream.h>|dos including tv, in angle brackets
term/terminal.cpp|#include "platform/tv/views/view.h"|term including tv
term/key_decoder.h|#include <platform/tv/views/commands.h>|term including tv, in angle brackets
pc/timer.cpp|#include "platform/term/input.h"|pc including term
term/screen.h|#include "platform/crt/crt.h"|term including crt
crt/crt.cpp|#include "platform/bgi/graph.h"|crt including bgi
bgi/graph.cpp|#include "platform/tv/views/view.h"|bgi including tv
tv/views/view.h|#include "platform/hooks.h"|tv including hooks
tv/views/view.cpp|#include <platform/hooks.h>|tv including hooks, in angle brackets
dos/exec.cpp|#include "platform/widgets/box.h"|an unknown folder
dos/exec.cpp|#include "platform/exec.h"|a file outside the folders
CASES
tree
touch "$dir/platform/stray.cpp"
expect fail "a file beside the folders"
echo "layer check: ok"
