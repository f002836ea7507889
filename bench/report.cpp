// Building the default vehicle's output report in memory: the parameter listing drawn
// through the console, both screen images read back, the 62 lines joined with CR LF.
#include <benchmark/benchmark.h>

#include "model/vehicle.h"
#include "results/output_report.h"

namespace {

void BM_BuildDefaultReport(benchmark::State& state) {
    kv::model::TVehicle v;
    v.Init("");
    for (auto _ : state) {
        std::string text = kv::results::report_text(kv::results::build_output_report(v));
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_BuildDefaultReport);

void BM_ScreenImage(benchmark::State& state) {
    for (auto _ : state) {
        auto image = kv::results::screen_image();
        benchmark::DoNotOptimize(image);
    }
}
BENCHMARK(BM_ScreenImage);

}  // namespace

BENCHMARK_MAIN();
