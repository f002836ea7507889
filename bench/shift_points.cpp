// Shift-point generation for the new vehicle with a fitted torque curve (five gears:
// four crossovers, each a Newton iteration on a cubic).
#include <benchmark/benchmark.h>

#include "model/vehicle.h"
#include "run/shift_points.h"

namespace {

kv::model::TVehicle bench_vehicle() {
    using namespace kv;
    model::TVehicle v;
    v.Init("");
    v.data.set_torque_coef(1, 100);
    v.data.set_torque_coef(2, 0.12_fl);
    v.data.set_torque_coef(3, -0.000015_fl);
    v.data.set_torque_coef(4, 0);
    v.data.set_curve_valid(true);
    v.data.set_peak_hp_rpm(5722);
    return v;
}

void BM_DetermineShiftPoints(benchmark::State& state) {
    kv::model::TVehicle v = bench_vehicle();
    kv::run::TShiftRpms rpm;
    for (auto _ : state) {
        kv::run::determine_shift_points(v, rpm, 0);
        benchmark::DoNotOptimize(rpm);
    }
    state.counters["shift_1_2_rpm"] = static_cast<double>(kv::to_long_double(rpm[0].value()));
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
