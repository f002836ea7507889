// The run without playback: the default vehicle over the quarter mile and to top
// speed, the chronology going to a memory sink.
#include <benchmark/benchmark.h>

#include "model/vehicle.h"
#include "run/kv_run.h"
#include "run/run_output.h"

namespace {

using namespace kv;

model::TVehicle default_vehicle() {
    model::TVehicle v;
    v.Init("");
    return v;
}

void run_default(benchmark::State& state, run::TRunType run_type) {
    // The run gets a fresh copy on each pass, so whatever it changes in its vehicle cannot carry
    // over into the next.
    const model::TVehicle original = default_vehicle();
    run::set_run_parameter_defaults();
    // Set after the defaults, so that they cannot replace the chosen run type.
    run::run_parameters.run_type = run_type;
    run::TMemoryChronology chronology;
    run::run_outputs = {&chronology, nullptr, nullptr, nullptr};
    long long steps = 0;
    for (auto _ : state) {
        model::TVehicle v = original;
        chronology.clear();
        run::TRun r(v, chronology);
        r.run();
        // This is the count of the latest run, not a sum over the passes.
        steps = r.steps;
        benchmark::DoNotOptimize(chronology.lines().data());
    }
    state.counters["steps"] = static_cast<double>(steps);
    // run_outputs points at the local chronology, so it has to be emptied before this function
    // returns.
    run::run_outputs = {};
}

void BM_QuarterMile(benchmark::State& state) { run_default(state, run::run_quarter_mile); }
void BM_TopSpeed(benchmark::State& state) { run_default(state, run::run_top_speed); }

}  // namespace

BENCHMARK(BM_QuarterMile)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TopSpeed)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();

namespace {
// Only the set-up is measured: init_run is called without run(). The time includes copying the
// vehicle and constructing the TRun.
void BM_InitRun(benchmark::State& state) {
    using namespace kv;
    const model::TVehicle original = default_vehicle();
    run::set_run_parameter_defaults();
    run::TMemoryChronology chronology;
    for (auto _ : state) {
        model::TVehicle v = original;
        chronology.clear();
        run::TRun r(v, chronology);
        benchmark::DoNotOptimize(r.init_run());
    }
}
}  // namespace
// Registration happens during static initialisation, before main runs, so it may stand below
// BENCHMARK_MAIN.
BENCHMARK(BM_InitRun)->Unit(benchmark::kMicrosecond);
