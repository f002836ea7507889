// Arbitrary and mutated 2048-byte records through the torque model, the fit and the
// atmosphere model: no crash, no hang, no NaN, and the invariants the callers rely on.
#include <array>
#include <cfenv>
#include <chrono>
#include <gtest/gtest.h>
#include <random>

#include "model/atmosphere.h"
#include "model/kv_math.h"
#include "model/torque_fit.h"
#include "model/torque_model.h"
#include "model/vehicle.h"

namespace kv::model {
namespace {

// Counts rows with both speed and torque above zero, independently of the model, as the yardstick
// for the counts that the fit and the packing report.
int valid_rows(const TVehicleData& d) {
    int n = 0;
    for (int i = 1; i <= 10; ++i) n += d.tq_rpm(i) > 0 && d.tq_torque(i) > 0;
    return n;
}

class Robustness : public ::testing::Test {
protected:
    // The seed is fixed and gtest builds a new fixture for each test, so the number in a "record
    // k" message leads back to the same record on the next run.
    std::mt19937 rng{20261218};

    // About one call in three decodes six random bytes, which can give any storable Real; the
    // others pick from the table of limits, signs and ordinary engine and weather values.
    Float interesting() {
        static const Float values[] = {0_fl,       1_fl,        -1_fl,      real_min(), -real_min(), real_max(),
                                       -real_max(), 3200_fl,    4400_fl,    1e-20_fl,   1e20_fl,     65535_fl,
                                       65536_fl,   99999_fl,    -459.67_fl, 29.92_fl,   0.5_fl,      -3500_fl};
        if (rng() % 3 == 0) {
            Real48 r;
            for (auto& b : r.bytes) b = static_cast<std::uint8_t>(rng());
            return r.decode();
        }
        return values[rng() % std::size(values)];
    }

    TVehicleData random_record() {
        TVehicleData d;
        for (auto& b : d.bytes) b = static_cast<std::uint8_t>(rng());
        return d;
    }

    // A new vehicle with a few engine and weather fields set to awkward values.
    TVehicleData mutated_record() {
        TVehicle v;
        v.Init("");
        TVehicleData& d = v.data;
        // One to six changes are made. Two of them may hit the same field, in which case the later
        // one stands.
        const int mutations = 1 + static_cast<int>(rng() % 6);
        for (int m = 0; m < mutations; ++m) {
            const int row = 1 + static_cast<int>(rng() % 10);
            switch (rng() % 12) {
                case 0: d.set_tq_rpm(row, interesting()); break;
                case 1: d.set_tq_torque(row, interesting()); break;
                // Copies the speed of row 1 to produce repeated speeds, which would divide by zero
                // in a plain interpolation. When row is 1 the speed stays and just the torque
                // changes.
                case 2: d.set_tq_rpm(row, d.tq_rpm(1)); d.set_tq_torque(row, interesting()); break;
                // Any 16-bit value, so the stored count may be negative or far above the ten rows
                // and must not be trusted as an index.
                case 3: d.set_torque_points(static_cast<std::int16_t>(rng())); break;
                case 4: d.set_torque_multiplier(interesting()); break;
                case 5: d.set_power_factor(interesting()); break;
                case 6: d.set_torque_coef(1 + static_cast<int>(rng() % 4), interesting()); break;
                case 7: d.set_fit_prior(static_cast<std::uint8_t>(rng() % 5)); break;
                case 8: d.set_curve_type(static_cast<TCurveType>(rng() % 3)); break;
                case 9: d.set_peak_torque_rpm(interesting()); d.set_peak_torque(interesting()); break;
                case 10: d.set_temperature(interesting()); d.set_humidity(interesting()); break;
                default: d.set_barometer(interesting()); d.set_elevation(interesting()); break;
            }
        }
        return d;
    }

    // Runs one record through the model. The fit, the packing and the unpacked scan work on their
    // own copies of v, so that what one of them writes does not reach the next.
    void exercise(const TVehicleData& record) {
        TVehicle v;
        v.data = record;
        const TVehicleData& d = v.data;
        const Float speeds[] = {0_fl, 50_fl, 3200_fl, -1000_fl, 1e30_fl, real_max(), d.tq_rpm(1), d.tq_rpm(3),
                                d.peak_torque_rpm(), Float(d.max_rpm())};
        for (const Float& r : speeds) {
            // A raw curve can go below zero, but engine_torque has to cut it off at 0;
            // interpolate_torque may return a negative value and is held just to being finite.
            const Real t = engine_torque(v, r);
            EXPECT_GE(t, 0);
            EXPECT_TRUE(is_finite(t.value()));
            EXPECT_TRUE(is_finite(interpolate_torque(v, r).value()));
        }

        TVehicle fitted = v;
        // Counted before the fit, because the fit overwrites the stored torque_points, which may
        // be random here, with its own count.
        const int valid = valid_rows(fitted.data);
        const std::uint8_t code = generate_torque_curve(fitted.data);
        // Relies on fit_too_few_points being the highest result code; a new code numbered above it
        // would fail here.
        EXPECT_LE(code, fit_too_few_points);
        EXPECT_EQ(fitted.data.torque_points(), valid);
        // A failed fit must not leave old results behind: random records arrive with arbitrary
        // peaks and flags, and these have to be cleared.
        if (code != fit_ok) {
            EXPECT_FALSE(fitted.data.curve_valid());
            EXPECT_EQ(fitted.data.max_rpm(), 0);
            EXPECT_EQ(fitted.data.peak_torque(), 0);
        }
        for (Float r = 0_fl; r <= 10000; r += 2500) EXPECT_GE(engine_torque(fitted, r), 0);

        TVehicle packed = v;
        const int count = pack_torque_table(packed.data);
        EXPECT_EQ(count, valid);
        // Equal neighbours are allowed, since repeated speeds are kept as separate rows.
        for (int i = 2; i <= count; ++i) EXPECT_LE(packed.data.tq_rpm(i - 1), packed.data.tq_rpm(i));

        // As the Engine dialog does for Interpolate Data: a packed table, cleared peaks.
        packed.data.set_curve_type(curve_interpolate);
        packed.data.set_peak_torque(0);
        packed.data.set_peak_torque_rpm(0);
        packed.data.set_peak_hp(0);
        packed.data.set_peak_hp_rpm(0);
        packed.data.set_max_rpm(0);
        find_interpolated_peaks(packed);
        EXPECT_GE(packed.data.peak_torque(), 0);
        // The opposite of the packed case: rows may be unsorted or invalid, and the count and old
        // peaks are whatever the record held. No result is compared; the calls just have to end
        // without an invalid operation.
        TVehicle unpacked = v;
        unpacked.data.set_curve_type(curve_interpolate);
        find_interpolated_peaks(unpacked);
        recalculate_engine_peaks(unpacked);
        // Changes v itself, and d refers to v.data, so the checks below read the record as it
        // stands after this recalculation. Keep it after the copies above.
        recalculate_engine_peaks(v);

        const std::array<Real, 10> c = {d.torque_coef(1), d.torque_coef(2), d.torque_coef(3), d.torque_coef(4)};
        EXPECT_TRUE(is_finite(poly_root(c, 4, d.peak_hp_rpm()).value()));

        EXPECT_TRUE(is_finite(power_correction(d.temperature(), d.humidity(), d.barometer(), d.elevation()).value()));
        EXPECT_TRUE(is_finite(air_density(d.temperature(), d.humidity(), d.barometer(), d.elevation()).value()));
        EXPECT_TRUE(is_finite(dewpoint_from_humidity(d.humidity(), d.temperature()).value()));
        EXPECT_TRUE(is_finite(humidity_from_dewpoint(d.temperature(), d.dewpoint()).value()));
    }

    void run(int records, bool mutated) {
        using clock = std::chrono::steady_clock;
        clock::duration slowest{};
        for (int k = 0; k < records; ++k) {
            const TVehicleData record = mutated ? mutated_record() : random_record();
            // Cleared after the record is built, so that the flag tested below can come just from
            // exercise().
            if constexpr (!soft_float_build) std::feclearexcept(FE_INVALID);
            const auto start = clock::now();
            exercise(record);
            slowest = std::max(slowest, clock::now() - start);
            // No operation may produce a NaN on the way (only the hardware build
            // raises the flag; the software float has no floating-point environment).
            if constexpr (!soft_float_build) {
                ASSERT_FALSE(std::fetestexcept(FE_INVALID)) << "record " << k;
            }
            // Stops at the first record that fails, so the log names that record and is not
            // flooded by later ones.
            if (HasFailure()) {
                ADD_FAILURE() << "record " << k;
                return;
            }
        }
        // Generous, for the software float in a sanitizer build (seconds per record);
        // a scan that ran away would take hours.
        EXPECT_LT(slowest, std::chrono::seconds(30));
    }
};

// The software float is much slower: fewer records there.
constexpr int records_scale = soft_float_build ? 10 : 1;

TEST_F(Robustness, RandomRecords) { run(300 / records_scale, false); }

TEST_F(Robustness, MutatedNewVehicles) { run(1500 / records_scale, true); }

}  // namespace
}  // namespace kv::model
