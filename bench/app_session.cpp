// The program itself, headless, on the built KESTRELV.TVR and KVHELP.HLP (taken from the
// directory of this executable): the peak resident memory of a session with three vehicle
// windows and a run, the start-up up to the first full frame, and up to the first frame
// shown with the status line's hint.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/term/input.h"
#include "platform/term/key_decoder.h"
#include "platform/term/screen.h"
#include "results/run_window.h"
#include "ui/app_commands.h"
#include "ui/app_help.h"
#include "ui/app_resources.h"
#include "ui/kestrelvane_app.h"
#include "app_scene.h"
#include "headless_main.h"

namespace {

using kv::bench::command;
using kv::bench::TWorkDir;

long peak_rss_kb() {
    rusage u{};
    ::getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// Runs first, in a fresh process: the high-water mark is the session's.
void BM_SessionPeakMemory(benchmark::State& state) {
    TWorkDir work;
    const long before = peak_rss_kb();
    for (auto _ : state) {
        auto* app = new kv::ui::TKestrelvaneApp;
        app->Init();
        app->Redraw();
        for (int i = 0; i < 3; ++i) command(*app, kv::ui::cmNewProfile);
        command(*app, kv::ui::cmRunVehicle);
        if (kv::results::run_window == nullptr) state.SkipWithError("the run window did not open");
        app->Redraw();
        app->Done();
        delete app;
    }
    state.counters["peak_rss_kB"] = static_cast<double>(peak_rss_kb());
    state.counters["before_start_kB"] = static_cast<double>(before);
}
BENCHMARK(BM_SessionPeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

// Resource file (menu bar, status line, hints, counter), help file search, first draw.
void BM_StartUpToFirstFrame(benchmark::State& state) {
    TWorkDir work;
    for (auto _ : state) {
        auto* app = new kv::ui::TKestrelvaneApp;
        app->Init();
        benchmark::DoNotOptimize(kv::ui::help_file_name());
        app->Redraw();
        state.PauseTiming();
        app->Done();
        delete app;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartUpToFirstFrame)->Unit(benchmark::kMicrosecond);

// Stands for the terminal: notes when a frame first shows a hint on the status line (its
// separator), then answers the About box, if any, with Enter and quits with Alt+X.
class TFirstHintTerminal final : public kv::tv::TInputSource {
public:
    using Clock = std::chrono::steady_clock;
    explicit TFirstHintTerminal(Clock::time_point start) : start_(start) { kv::tv::set_input_source(this); }
    ~TFirstHintTerminal() override { kv::tv::set_input_source(nullptr); }
    void show() override {
        if (seen_ || kv::tv::screen().row_text(kv::tv::ScreenHeight - 1).find('\xB3') == std::string::npos) return;
        seen_ = true;
        to_hint = Clock::now() - start_;
    }
    // Nothing is typed before the hint: the wait lasts its timeout, as on a terminal.
    void read(int timeout_ms, kv::tv::TKeyDecoder& keys, kv::tv::TMouseDecoder&) override {
        if (!seen_) std::this_thread::sleep_for(std::chrono::milliseconds(timeout_ms));
        if (!seen_ || typed_) return;
        typed_ = true;
        for (char32_t c : {U'\r', U'\x1b', U'x'}) keys.feed_char(c, kv::tv::now_ms());
    }
    Clock::duration to_hint{};

private:
    Clock::time_point start_;
    bool seen_ = false, typed_ = false;
};

// Arg 0: a first start, with the About box; 1: a later one, without.
void BM_StartUpToFirstHint(benchmark::State& state) {
    TWorkDir work;
    const std::int16_t count = state.range(0) == 0 ? 0 : 3;
    for (auto _ : state) {
        kv::ui::open_resource_file();
        kv::ui::write_start_counter(kv::ui::TUseCounter(count));
        kv::ui::close_resource_file();
        TFirstHintTerminal terminal(TFirstHintTerminal::Clock::now());
        auto* app = new kv::ui::TKestrelvaneApp;
        app->Init();
        app->Run();
        app->Done();
        delete app;
        state.SetIterationTime(std::chrono::duration<double>(terminal.to_hint).count());
    }
}
BENCHMARK(BM_StartUpToFirstHint)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return headless_benchmark_main(argc, argv); }
