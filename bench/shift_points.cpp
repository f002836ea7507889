// Shift-point generation for the new vehicle with the curve fitted to its torque
// table: five gears, four crossovers, each a Newton iteration on a cubic.
#include <benchmark/benchmark.h>

#include <string>

#include "model/torque_fit.h"
#include "model/vehicle.h"
#include "run/shift_points.h"

namespace {

kv::model::TVehicle bench_vehicle() {
    kv::model::TVehicle v;
    v.Init("");
    if (!v.data.curve_valid()) v.data.set_curve_valid(kv::model::generate_torque_curve(v.data) == 0);
    return v;
}

void BM_DetermineShiftPoints(benchmark::State& state) {
    kv::model::TVehicle v = bench_vehicle();
    kv::run::TShiftRpms rpm;
    for (auto _ : state) {
        kv::run::determine_shift_points(v, rpm, 0);
        benchmark::DoNotOptimize(rpm);
    }
    for (int g = 1; g <= 4; ++g)
        state.counters["rpm_" + std::to_string(g) + std::to_string(g + 1)] =
            static_cast<double>(kv::to_long_double(rpm[g - 1].value()));
}
BENCHMARK(BM_DetermineShiftPoints);

void BM_NetForcePoly(benchmark::State& state) {
    kv::model::TVehicle v = bench_vehicle();
    std::array<kv::Real, 4> coef;
    for (auto _ : state) {
        kv::run::net_force_poly(v, coef, 2, 0);
        benchmark::DoNotOptimize(coef);
    }
}
BENCHMARK(BM_NetForcePoly);

}  // namespace

BENCHMARK_MAIN();
