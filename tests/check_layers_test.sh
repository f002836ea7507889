#!/usr/bin/env bash
# The check of src/'s folders itself: a clean tree passes; an include of a folder above,
# of the folder beside, of an unknown folder or of a file outside the folders fails it,
# quoted or in angle brackets, as does a file beside the folders.
set -uo pipefail
check=$(dirname "$0")/check_layers.sh
tree_name=src
. "$(dirname "$0")/support/layer_check_test_lib.sh"
tree() {
    rm -rf "$dir/src"
    mkdir -p "$dir"/src/{platform/tv/views,model,run,results,plot,ui/dialogs}
    echo '#include "platform/tv/views/view.h"' >"$dir/src/platform/tv/views/group.cpp"
    echo '#include "model/vehicle.h"' >"$dir/src/run/kv_run.cpp"
    printf '#include "run/kv_run.h"\n#include "platform/hooks.h"\n' >"$dir/src/results/run_window.cpp"
    echo '#include "model/real.h"' >"$dir/src/plot/plotting.h"
    printf '#include "results/run_window.h"\n#include "plot/engine_graph.h"\n#include <vector>\n' \
        >"$dir/src/ui/dialogs/engine_dialog.cpp"
    echo '#include "ui/kestrelvane_app.h"' >"$dir/src/main.cpp"
}
tree
expect pass "downward includes"
expect_each_fails <<'CASES'
results/run_reports.cpp|#include "ui/interface_helpers.h"|results including ui
plot/engine_graph.cpp|  #  include "ui/interface_helpers.h"|plot including ui, spaced
run/kv_run.cpp|#include <ui/kestrelvane_app.h>|run including ui, in angle brackets
results/run_window.cpp|#include <plot/plotting.h>|results including plot, in angle brackets
results/run_window.cpp|#include "plot/plotting.h"|results including plot, beside it
plot/plotting.h|#include "results/run_window.h"|plot including results, beside it
model/vehicle.cpp|#include "run/run_state.h"|model including run
platform/hooks.cpp|#include "model/real.h"|platform including model
ui/vehicle_window.cpp|#include "main.cpp"|ui including main.cpp
run/kv_run.cpp|#include "widgets/box.h"|an unknown folder
run/kv_run.cpp|#include "kv_run.h"|a file outside the folders
CASES
tree
touch "$dir/src/stray.cpp"
expect fail "a file beside the folders"
echo "layer check: ok"
