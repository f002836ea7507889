// The torque curve fit of a ten-point table and the engine torque over the run's
// 1001-point speed range, fitted and interpolated.
#include <benchmark/benchmark.h>

#include "model/torque_fit.h"
#include "model/torque_model.h"

namespace {

using namespace kv;
using namespace kv::model;

// The record starts from Init and gets only the table and the fit prior; the fit itself is left to
// the callers.
TVehicle ten_point_engine() {
    TVehicle v;
    v.Init("");
    const int rpm[] = {1500, 2000, 2500, 3000, 3500, 4000, 4500, 5000, 5500, 6000};
    const int torque[] = {220, 245, 268, 290, 305, 310, 302, 285, 262, 230};
    // Table rows count from 1 and the arrays from 0, so row 10 takes element 9.
    for (int i = 1; i <= 10; ++i) {
        v.data.set_tq_rpm(i, rpm[i - 1]);
        v.data.set_tq_torque(i, torque[i - 1]);
    }
    v.data.set_fit_prior(0);
    return v;
}

void BM_FitTenPoints(benchmark::State& state) {
    const TVehicle engine = ten_point_engine();
    TVehicle v;
    for (auto _ : state) {
        // The fit writes into the record, so each pass starts from a fresh copy, whose cost is
        // part of the measured time.
        v = engine;
        benchmark::DoNotOptimize(generate_torque_curve(v.data));
    }
}
BENCHMARK(BM_FitTenPoints);

void torque_over_1001_speeds(benchmark::State& state, TCurveType curve_type) {
    TVehicle v = ten_point_engine();
    generate_torque_curve(v.data);
    pack_torque_table(v.data);
    // Fit and packing ran once, before the timed loop; the two benchmarks differ only in this
    // setting.
    v.data.set_curve_type(curve_type);
    const Float min_rpm = 1000_fl;
    // 5500 / 1000 gives 5.5 rpm a step, so i = 1000 lands on 6500; both ends lie outside the
    // table's 1500 to 6000 rpm.
    const Real step = (6500_fl - min_rpm) / 1000;
    for (auto _ : state) {
        Real rpm = min_rpm;
        Float sum = 0;
        for (int i = 0; i <= 1000; ++i) {
            sum += engine_torque(v, rpm).value();
            rpm = rpm + step;
        }
        benchmark::DoNotOptimize(sum);
    }
}

void BM_EngineTorqueFitted1001(benchmark::State& state) { torque_over_1001_speeds(state, curve_polynomial_fit); }
void BM_EngineTorqueInterpolated1001(benchmark::State& state) { torque_over_1001_speeds(state, curve_interpolate); }
BENCHMARK(BM_EngineTorqueFitted1001);
BENCHMARK(BM_EngineTorqueInterpolated1001);

}  // namespace

BENCHMARK_MAIN();
