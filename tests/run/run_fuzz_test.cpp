// Any record that loads and any run parameters the dialog allows: the run ends
// with results or with a message, never with a crash, a hang, a NaN or an infinity.
#include <cctype>
#include <chrono>
#include <cstdio>
#include <random>

#include "run_chronology_check.h"
#include "run_fixture.h"

namespace kv::run::test {
namespace {

// The software build computes every operation in software: it runs a fifth of the
// cases with a shorter bound, enough for its own paths.
constexpr int scale = soft_float_build ? 5 : 1;

class RunFuzz : public RunTest {
protected:
    std::mt19937_64 rng{20261218};

    double uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); }
    int pick(int n) { return static_cast<int>(rng() % static_cast<std::uint64_t>(n)); }

    // Random run parameters within the dialog's ranges: time step 0.0001 to 9.9999 s,
    // whole mph 0 to 999.
    void random_parameters() {
        set_run_parameter_defaults();
        run_parameters.run_type = static_cast<TRunType>(pick(2));
        const double step = pick(16) == 0 ? 0.0001 : std::exp(uniform(std::log(0.001), std::log(9.9999)));
        run_parameters.time_step = Float(static_cast<long double>(std::round(step * 10000) / 10000));
        for (int i = 0; i < 2; ++i)
            run_parameters.speed_interval[i] = pick(3) == 0 ? 0_fl : Float(pick(1000)) * 1.466666667_fl;
    }

    // A field of the record overwritten with raw bytes or with a value of any size.
    void spoil_field() {
        auto& b = vehicle.data.bytes;
        const std::size_t at = static_cast<std::size_t>(pick(0x50F));
        switch (pick(4)) {
        case 0:  // raw bytes
            for (int i = 0; i < 6; ++i) b[at + i] = static_cast<std::uint8_t>(rng());
            break;
        case 1:  // a Real of ordinary size, at a Real field's offset or not
            {
                const Real48 r = Real48::encode(Float(static_cast<long double>(uniform(-20000, 20000))));
                std::copy(r.bytes.begin(), r.bytes.end(), b.begin() + static_cast<long>(at));
            }
            break;
        case 2: {  // zero
            for (int i = 0; i < 6; ++i) b[at + i] = 0;
            break;
        }
        default: {  // a huge or tiny Real
            const Real48 r = Real48::encode(Float(static_cast<long double>(std::ldexp(uniform(-1, 1), pick(250) - 125))));
            std::copy(r.bytes.begin(), r.bytes.end(), b.begin() + static_cast<long>(at));
            break;
        }
        }
    }

    void check_outcome(const TRun& r, int n) {
        SCOPED_TRACE("case " + std::to_string(n));
        EXPECT_LE(r.steps, r.max_steps);
        for (const auto& l : lines()) {
            std::string low = l;
            for (char& ch : low) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
            EXPECT_EQ(low.find("nan"), std::string::npos) << l;
            EXPECT_EQ(low.find("inf"), std::string::npos) << l;
        }
        const bool results = panes.time_slip_calls == 1 && panes.accel_calls == 1;
        const bool told = !ui.boxes.empty() || lines().size() > 1;
        EXPECT_TRUE(results || told);
        if (results) {
            for (int i = 0; i <= 10; ++i) {
                EXPECT_TRUE(is_finite(panes.slip_times[i]));
                EXPECT_TRUE(is_finite(panes.accel_times[i]));
                EXPECT_TRUE(is_finite(panes.accel_speeds[i]));
            }
            for (const auto& m : panes.accel_marks)
                EXPECT_TRUE(is_finite(m.time) && is_finite(m.distance) && is_finite(m.speed));
        }
    }

    void run_case(int n) {
        chronology.clear();
        panes = {};
        ui.boxes.clear();
        TRun r(vehicle, chronology);
        r.max_steps = 30000 / scale;  // keeps the test short; the run's own bound is larger
        const auto t0 = std::chrono::steady_clock::now();
        r.run();
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        if (std::getenv("KV_FUZZ_TIMES") && ms > 50)
            std::printf("case %d: %.0f ms, %lld steps, dt %.4Lf, type %d\n", n, ms, r.steps,
                        to_long_double(run_parameters.time_step), run_parameters.run_type);
        check_outcome(r, n);
    }
};

TEST_F(RunFuzz, SpoiledDefaultVehicles) {
    const int cases = 150 / scale;
    for (int n = 0; n < cases; ++n) {
        fresh_vehicle();
        random_parameters();
        const int spoils = 1 + pick(6);
        for (int k = 0; k < spoils; ++k) spoil_field();
        run_case(n);
    }
}

TEST_F(RunFuzz, AnyBytes) {
    for (int n = 0; n < 200 / scale; ++n) {
        for (auto& byte : vehicle.data.bytes) byte = static_cast<std::uint8_t>(rng());
        random_parameters();
        run_case(n);
    }
}

TEST_F(RunFuzz, DialogValuesAtTheirLimits) {
    // fields set to the ends of their dialog ranges, time step at its ends
    for (int n = 0; n < 100 / scale; ++n) {
        fresh_vehicle();
        random_parameters();
        auto& d = vehicle.data;
        auto either = [&](double lo, double hi) { return Float(static_cast<long double>(pick(2) ? lo : hi)); };
        d.set_trans_type(static_cast<model::TTransType>(pick(2)));
        d.set_drive_type(static_cast<model::TDriveType>(pick(3)));
        d.set_diff_type(static_cast<model::TDiffType>(pick(2)));
        d.set_tire_type(static_cast<model::TTireType>(pick(3)));
        if (pick(2)) d.set_car_weight(either(1, 99999));
        if (pick(2)) d.set_wheelbase(either(1, 999));
        if (pick(2)) d.set_height(either(0, 99.9));
        if (pick(2)) d.set_front_weight_pct(either(0, 100));
        if (pick(2)) d.set_rear_weight_pct(either(0, 100));
        if (pick(2)) d.set_drag_coeff(either(0.001, 0.999));
        if (pick(2)) d.set_lift_coeff(either(-1, 0.999));
        if (pick(2)) d.set_frontal_area(either(0.1, 99.9));
        if (pick(2)) d.set_final_drive_ratio(either(0.75, 9.999));
        if (pick(2)) d.set_gear_efficiency(1, either(0.5, 1));
        if (pick(2)) d.set_final_drive_efficiency(either(0.5, 1));
        if (pick(2)) d.set_converter_slippage(either(0, 30));
        if (pick(2)) d.set_converter_stall_speed(either(100, 40000));
        if (pick(2)) d.set_converter_multiplier(either(1, 9.999));
        if (pick(2)) d.set_tread_width(either(2, 30));
        if (pick(2)) d.set_traction_adder(either(-100, 100));
        if (pick(2)) d.set_loaded_diameter(either(12, 50));
        if (pick(2)) d.set_rev_limit(either(0, 40000));
        if (pick(2)) d.set_start_rpm(either(100, 40000));
        if (pick(2)) d.set_slip_rpm(either(100, 40000));
        if (pick(2)) d.set_clutch_capacity(either(0, 9999));
        if (pick(2)) d.set_shift_duration(1 + pick(5), either(0, 0.99));
        if (pick(2)) d.set_shift_rpm(1 + pick(5), either(100, 40000));
        if (pick(2)) d.set_rollout(either(0, 99.9));
        if (pick(2)) d.set_engine_inertia(either(0.001, 9.999));
        if (pick(2)) d.set_wind_speed(either(0, 99));
        if (pick(2)) d.set_wind_direction(either(0, 359));
        d.set_clutch_slip(pick(2) != 0);
        d.set_feather_throttle(pick(2) != 0);
        for (int g = 1; g <= 5; ++g) d.set_power_shift(g, pick(2) != 0);
        run_case(n);
    }
}

}  // namespace
}  // namespace kv::run::test
