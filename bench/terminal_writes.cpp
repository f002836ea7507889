// What reaches the terminal from the real terminal device on a pseudo-terminal of 80 x 25:
// the write(2) calls and bytes of one run of a new vehicle (F9: the run window, the
// chronology as each event pass shows it, the time slip) and of the engine graph of the
// default vehicle coming up over the screen. Each iteration runs in a child process that
// owns the device; its time is the measured part's alone.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "platform/term/terminal.h"
#include "ui/app_commands.h"
#include "app_scene.h"
#include "graph_scene.h"
#include "../tests/support/pty_terminal.h"

namespace {

using namespace kv;
using Clock = std::chrono::steady_clock;

// The writes and bytes of what `shown` brings to the terminal, and its time in ns.
template <typename Shown>
std::vector<long long> measure(Shown shown) {
    const auto start = Clock::now();
    const test::TWriteCount before = test::thread_writes();
    shown();
    const test::TWriteCount count = test::thread_writes() - before;
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - start).count();
    return {count.calls, count.bytes, static_cast<long long>(ns)};
}

template <typename Body>
void report(benchmark::State& state, Body body) {
    for (auto _ : state) {
        const std::vector<long long> numbers = test::run_on_pty(body);
        if (numbers.size() != 3) {
            state.SkipWithError("the child on the pseudo-terminal failed");
            return;
        }
        state.counters["writes"] = static_cast<double>(numbers[0]);
        state.counters["bytes"] = static_cast<double>(numbers[1]);
        state.SetIterationTime(static_cast<double>(numbers[2]) * 1e-9);
    }
}

void BM_TerminalWritesOfARun(benchmark::State& state) {
    report(state, [] {
        bench::TWorkDir work;
        auto* app = new ui::TKestrelvaneApp;
        app->Init();
        bench::command(*app, ui::cmNewProfile);
        term::flush_screen();
        const std::vector<long long> numbers = measure([app] {
            bench::command(*app, ui::cmRunVehicle);
            term::flush_screen();
        });
        app->Done();
        delete app;
        return numbers;
    });
}
BENCHMARK(BM_TerminalWritesOfARun)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_TerminalWritesOfAGraph(benchmark::State& state) {
    report(state, [] {
        term::InitVideo();
        term::flush_screen();
        std::vector<long long> numbers;
        {
            bench::TGraphScene scene;
            scene.replay();
            numbers = measure([] { term::flush_screen(); });
        }
        term::DoneVideo();
        return numbers;
    });
}
BENCHMARK(BM_TerminalWritesOfAGraph)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
