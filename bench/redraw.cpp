// The framework on the logical screen: a full redraw of a desktop with two windows and a
// dialog, and one key's way from the input queue through the dispatch.
#include <benchmark/benchmark.h>

#include "platform/tv/controls/button.h"
#include "platform/tv/views/desktop.h"
#include "platform/tv/controls/dialog.h"
#include "platform/term/input.h"
#include "platform/tv/controls/input_line.h"
#include "platform/tv/controls/label.h"
#include "platform/tv/controls/program.h"
#include "platform/tv/controls/static_text.h"

namespace {

using namespace kv::tv;

// A program with two overlapping windows and, in front, a dialog of input lines.
struct TScene {
    TProgram app;
    TDialog* dialog = nullptr;
    TScene() {
        set_headless_idle(nullptr);
        app.Init();
        TProgram::deskTop->Insert(new TWindow(TRect(0, 0, 50, 15), "First", 1));
        TProgram::deskTop->Insert(new TWindow(TRect(20, 5, 78, 20), "Second", 2));
        dialog = new TDialog(TRect(10, 3, 60, 19), "Dialog");
        for (int i = 0; i < 5; ++i) {
            auto* in = new TInputLine(TRect(16, 2 + 2 * i, 40, 3 + 2 * i), 20);
            dialog->Insert(in);
            dialog->Insert(new TLabel(TRect(2, 2 + 2 * i, 15, 3 + 2 * i), "~F~ield", in));
        }
        dialog->Insert(new TButton(TRect(14, 13, 24, 15), "O~K~", cmOK, bfDefault));
        dialog->Insert(new TButton(TRect(26, 13, 36, 15), "Cancel", cmCancel, bfNormal));
        TProgram::deskTop->Insert(dialog);
    }
};

void BM_FullRedraw(benchmark::State& state) {
    TScene scene;
    for (auto _ : state) {
        scene.app.Redraw();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FullRedraw);

// Tab into the next input line: queue, the program's GetEvent, dispatch down to the
// dialog, the focus change with its broadcasts and the redraw of both lines.
void BM_KeyRoundTrip(benchmark::State& state) {
    TScene scene;
    for (auto _ : state) {
        push_key(kbTab);
        TEvent e;
        scene.app.GetEvent(e);
        scene.app.HandleEvent(e);
        benchmark::DoNotOptimize(e.what);
    }
}
BENCHMARK(BM_KeyRoundTrip);

}  // namespace

BENCHMARK_MAIN();
