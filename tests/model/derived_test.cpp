/*
 * Checks the figures computed from a vehicle's stored data: the gear count, rotational inertias,
 * effective masses and rolling resistance. The usual pattern is to take a default vehicle, change
 * some fields, call reset_rotational_inertia or reset_rolling_resistance, and read the record
 * again. Results live in the same record as the inputs, so a stale value could pass for a computed
 * one unless it is overwritten first. The last test feeds random and mutated records through the
 * same routines and asks only for finite results and a gear count from 0 to 6.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "model/default_vehicle_values.h"
#include "model/derived.h"
#include "model/recording_ui.h"
#include "platform/tv/views/commands.h"

namespace kv::model {
namespace {

long double ld(const Real& x) { return to_long_double(x.value()); }

// Offset of inertia row k: 0 the engine, 1 to 6 the transmission in each gear.
std::size_t inertia_row_at(int k) { return TVehicleData::engine_inertia_at + static_cast<std::size_t>(k) * real_size; }

TVehicle default_vehicle() {
    TVehicle v;
    v.Init("");
    return v;
}

void set_ratios(TVehicle& v, std::initializer_list<Float> ratios) {
    int i = 1;
    for (const Float& r : ratios) v.data.set_gear_ratio(i++, r);
}

TEST(NumGears, CountsLeadingPositiveRatios) {
    // Counting stops at the first ratio that is not positive: 3.35, 1.99, 0, 1.00 gives 2,
    // although a later gear has a ratio.
    struct Case {
        std::initializer_list<Float> ratios;
        int gears;
    } cases[] = {
        {{3.35_fl, 1.99_fl, 1.34_fl, 1.00_fl, 0.68_fl, 0_fl}, 5},
        {{3.35_fl, 1.99_fl, 0_fl, 1.00_fl, 0.68_fl, 0_fl}, 2},
        {{3_fl, 2_fl, 1.5_fl, 1_fl, 0.8_fl, 0.6_fl}, 6},
        {{0_fl, 2_fl, 1_fl, 0_fl, 0_fl, 0_fl}, 0},
        {{3_fl, -1_fl, 1_fl, 0_fl, 0_fl, 0_fl}, 1},
    };
    for (const auto& c : cases) {
        TVehicle v;
        set_ratios(v, c.ratios);
        EXPECT_EQ(num_gears(v), c.gears);
    }
}

TEST(DerivedQuantities, DefaultVehicle) {
    TVehicle v = default_vehicle();
    // The defaults already hold the right figures, so they are overwritten here; the check then
    // passes only if both resets compute them again.
    for (int k = 0; k <= 6; ++k) v.data.set_real_at(inertia_row_at(k), 0);
    for (int i = 1; i <= 6; ++i) v.data.set_effective_mass(i, 99);
    for (int k = 0; k <= 2; ++k) v.data.set_rl(k, 5);
    v.data.set_tractive_corr_a(0);
    v.data.set_tractive_corr_b(0);
    reset_rotational_inertia(v);
    reset_rolling_resistance(v);
    testing::expect_default_derived_values(v.data);
}

TEST(DerivedQuantities, AllWheelDriveMovesTheUndrivenWheelsToTheDriveline) {
    TVehicle v = default_vehicle();
    v.data.set_drive_type(drive_all_wheel);
    reset_rotational_inertia(v);
    EXPECT_EQ(v.data.nondrive_inertia(), 0);
    EXPECT_NEAR(ld(v.data.driveline_inertia()), 3.2169, 5e-5);
    // 3450 / 32.174 is 107.23 slugs; times 0.015 gives 1.6084 for one set of wheels, and twice
    // that is 3.2169. The inner Real matters for the exact comparison, as the product is rounded
    // to the record's format before it is doubled.
    EXPECT_EQ(v.data.driveline_inertia(), Real(Real(3450 / 32.174_fl * 0.015_fl) * 2));
}

TEST(DerivedQuantities, ZeroRatioEndsTheGearbox) {
    TVehicle v = default_vehicle();
    set_ratios(v, {3.35_fl, 1.99_fl, 0_fl, 1.00_fl, 0.68_fl, 0_fl});
    for (int i = 1; i <= 6; ++i) v.data.set_trans_inertia(i, 1);
    reset_rotational_inertia(v);
    for (int i = 1; i <= 6; ++i) {
        // Each counted gear adds 0.006, so two gears give 0.012 where the default five give 0.03.
        // Gears past the end must go from the 1 set above to 0.
        EXPECT_NEAR(ld(v.data.trans_inertia(i)), i <= 2 ? 0.012 : 0, 1e-12) << i;
        if (i <= 2) {
            EXPECT_GT(v.data.effective_mass(i), 3450 / 32.174_fl) << i;
        } else {
            EXPECT_EQ(v.data.effective_mass(i), 0) << i;
        }
    }
}

TEST(DerivedQuantities, NoWeightOnlyReports) {
    testing::RecordingUi ui;
    TVehicle v = default_vehicle();
    v.data.set_car_weight(0);
    // An arbitrary nonzero marker. The flag is cleared even when the weight is missing, so before
    // is given a 0 there ahead of the comparison, and the rest of the record must be untouched.
    v.data.set_inertia_flag(7);
    TVehicleData before = v.data;
    reset_rotational_inertia(v);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "\x03You must define the vehicle weight before this operation can complete.");
    EXPECT_EQ(ui.boxes[0].options, tv::mfError | tv::mfOKButton);
    EXPECT_EQ(ui.boxes[0].help_ctx, hcNoWeight);
    before.set_inertia_flag(0);
    EXPECT_EQ(v.data, before);

    v.data.set_car_weight(-1);
    reset_rotational_inertia(v);
    EXPECT_EQ(ui.boxes.size(), 2u);
}

TEST(RollingResistance, TireTypes) {
    // 7.5 is the sidewall height of the tire set below, (30 - 15) / 2.
    const Float sqrt_slick = Sqrt(Real(7.5_fl / 11.92_fl));
    struct Case {
        TTireType tire_type;
        long double rl0, rl1;    // expected
        long double corr_a, corr_b;
    } cases[] = {
        {tire_radial, 0.010L * 26.5L * std::sqrt(0.6L) / 24.7L, 0.0001L * 26.5L * std::sqrt(0.6L) / 24.7L, -0.023L,
         0.0502L},
        {tire_bias_ply, 0.015L * 26.5L * std::sqrt(0.6L) / 24.7L, 0.0001L * 26.5L * std::sqrt(0.6L) / 24.7L, -0.024L,
         0.0366L},
        {tire_drag_slick, 0.015L * 26.5L * to_long_double(sqrt_slick) / 24.7L,
         0.0001L * 26.5L * to_long_double(sqrt_slick) / 24.7L, -0.024L, 0.0366L},
        {static_cast<TTireType>(3), 0.010L, 0.0001L, 1.5L, 2.5L},  // unknown type: unscaled, correction kept
    };
    for (const auto& c : cases) {
        TVehicle v = default_vehicle();
        v.data.set_tire_type(c.tire_type);
        v.data.set_unloaded_diameter(30);
        v.data.set_wheel_size(15);
        v.data.set_tread_width(10);
        // Marker values: the known types replace them and type 3 must keep them, while rl2 goes
        // from 1 to 0 for each type.
        v.data.set_tractive_corr_a(1.5_fl);
        v.data.set_tractive_corr_b(2.5_fl);
        v.data.set_rl2(1);
        reset_rolling_resistance(v);
        EXPECT_NEAR(ld(v.data.rl0()), c.rl0, c.rl0 * 1e-11) << c.tire_type;
        EXPECT_NEAR(ld(v.data.rl1()), c.rl1, c.rl1 * 1e-11) << c.tire_type;
        EXPECT_EQ(v.data.rl2(), 0) << c.tire_type;
        EXPECT_NEAR(ld(v.data.tractive_corr_a()), c.corr_a, 1e-12) << c.tire_type;
        EXPECT_NEAR(ld(v.data.tractive_corr_b()), c.corr_b, 1e-12) << c.tire_type;
    }
}

TEST(RollingResistance, UndefinedScaleKeepsTheUnscaledCoefficients) {
    // Each row makes the scale impossible to use, through a zero or negative dimension or the root
    // of a negative number, such as a slick of 12 in on a 15 in wheel. The coefficients then stay
    // at 0.010 or 0.015 and 0.0001, while the corrections are still set by tire type.
    struct Case {
        const char* what;
        TTireType tire_type;
        Float loaded, aspect, unloaded, wheel, tread;
        long double rl0;
    } cases[] = {
        {"radial, loaded diameter 0", tire_radial, 0_fl, 60_fl, 25.6_fl, 15_fl, 6.89_fl, 0.010L},
        {"bias ply, negative loaded diameter", tire_bias_ply, -24.7_fl, 60_fl, 25.6_fl, 15_fl, 6.89_fl, 0.015L},
        {"radial, negative aspect ratio", tire_radial, 24.7_fl, -60_fl, 25.6_fl, 15_fl, 6.89_fl, 0.010L},
        {"slick below its wheel", tire_drag_slick, 24.7_fl, 60_fl, 12_fl, 15_fl, 10_fl, 0.015L},
        {"slick without tread width", tire_drag_slick, 24.7_fl, 60_fl, 30_fl, 15_fl, 0_fl, 0.015L},
        {"slick, loaded diameter 0", tire_drag_slick, 0_fl, 60_fl, 30_fl, 15_fl, 10_fl, 0.015L},
    };
    for (const auto& c : cases) {
        TVehicle v = default_vehicle();
        v.data.set_tire_type(c.tire_type);
        v.data.set_loaded_diameter(c.loaded);
        v.data.set_aspect_ratio(c.aspect);
        v.data.set_unloaded_diameter(c.unloaded);
        v.data.set_wheel_size(c.wheel);
        v.data.set_tread_width(c.tread);
        reset_rolling_resistance(v);
        EXPECT_NEAR(ld(v.data.rl0()), c.rl0, 1e-12) << c.what;
        EXPECT_NEAR(ld(v.data.rl1()), 0.0001L, 1e-14) << c.what;
        EXPECT_EQ(v.data.rl2(), 0) << c.what;
        EXPECT_NEAR(ld(v.data.tractive_corr_a()), c.tire_type == tire_radial ? -0.023L : -0.024L, 1e-12) << c.what;
    }
}

// Any 2048 bytes, as a profile may hold them: the routines neither crash nor
// store NaN or infinity.
TEST(DerivedQuantities, ArbitraryRecordsStayFinite) {
    // A fixed seed, so the n printed by a failure leads to the same record again.
    std::mt19937 gen(20261218);
    const TVehicle base = default_vehicle();
    const std::size_t real_offsets[] = {
        TVehicleData::car_weight_at, TVehicleData::final_drive_ratio_at, TVehicleData::final_drive_efficiency_at,
        TVehicleData::revs_per_mile_at, TVehicleData::loaded_diameter_at, TVehicleData::aspect_ratio_at,
        TVehicleData::unloaded_diameter_at, TVehicleData::wheel_size_at, TVehicleData::tread_width_at,
        TVehicleData::engine_inertia_at, TVehicleData::driveshaft_inertia_at, TVehicleData::driveline_inertia_at,
        TVehicleData::nondrive_inertia_at, TVehicleData::gear_ratio_at, TVehicleData::gear_efficiency_at,
        TVehicleData::trans_inertia_at,
    };
    const std::uint8_t exponents[] = {0, 1, 2, 0x80, 0x81, 0xC0, 0xFE, 0xFF};
    for (int n = 0; n < 4000; ++n) {
        TVehicle v;
        if (n % 2 == 0) {
            for (auto& b : v.data.bytes) b = static_cast<std::uint8_t>(gen());
        } else {
            v = base;  // mutate the inputs the routines read, with extreme exponents
            for (int m = 0; m < 6; ++m) {
                // Half of the picks move on by 0 to 5 reals of 6 bytes, which reaches the later
                // gears of an array: an extra 2 * 6 * 1 = 12 from gear_ratio_at is gear 3.
                std::size_t at = real_offsets[gen() % std::size(real_offsets)] + (gen() % 6) * 6 * (gen() % 2);
                at = std::min(at, vehicle_record_size - 6);
                for (int b = 1; b < 6; ++b) v.data.bytes[at + b] = static_cast<std::uint8_t>(gen());
                // The first byte of a stored real is its exponent; the other five were drawn at
                // random.
                v.data.bytes[at] = exponents[gen() % std::size(exponents)];
            }
            v.data.set_tire_type(static_cast<TTireType>(gen() % 4));
            v.data.set_drive_type(static_cast<TDriveType>(gen() % 3));
        }
        const int gears = num_gears(v);
        ASSERT_GE(gears, 0);
        ASSERT_LE(gears, 6);
        // Runs before the resets, so it works on the record's own inertias instead of freshly
        // computed ones.
        calc_effective_mass(v);
        reset_rolling_resistance(v);
        reset_rotational_inertia(v);
        for (int i = 1; i <= 6; ++i) ASSERT_TRUE(is_finite(v.data.effective_mass(i).value())) << n;
        for (int k = 0; k <= 6; ++k) ASSERT_TRUE(is_finite(v.data.real_at(inertia_row_at(k)).value())) << n;
        for (int k = 0; k <= 2; ++k) ASSERT_TRUE(is_finite(v.data.rl(k).value())) << n;
        ASSERT_TRUE(is_finite(v.data.driveline_inertia().value())) << n;
        ASSERT_TRUE(is_finite(v.data.tractive_corr_a().value())) << n;
    }
}

}  // namespace
}  // namespace kv::model
