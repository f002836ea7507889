/*
 * Pins down the record of a new vehicle. saved_and_reopened builds one with Init(""), writes it to
 * a profile and reads it back, so the field tests cover the defaults and the round trip through a
 * file together. Settings are compared exactly and computed figures mostly within a tolerance. One
 * test then goes through the raw bytes to show that nothing outside the listed fields is set, and
 * the last one shows that Init clears whatever the record held before.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "temp_dir.h"
#include "model/default_vehicle_values.h"
#include "model/vehicle.h"

namespace kv::model {
namespace {

long double ld(const Real& x) { return to_long_double(x.value()); }

// A new vehicle as it comes back from a profile saved at once.
TVehicle saved_and_reopened() {
    TVehicle v;
    v.Init("");
    const test::TempDir dir;
    const std::string path = dir.file("NEW.PRO");
    v.write_profile(path);
    TVehicle back;
    back.Init(path);
    // EXPECT, not ASSERT: a fatal assertion returns from the function without a value, so it
    // compiles in void functions only.
    EXPECT_EQ(back.data, v.data);
    return back;
}

TEST(NewVehicle, DriverAndTransmissionSettings) {
    const TVehicleData d = saved_and_reopened().data;
    EXPECT_EQ(d.front_pump_torque(), 5);
    EXPECT_TRUE(d.feather_throttle());
    EXPECT_TRUE(d.clutch_slip());
    EXPECT_EQ(d.clutch_slip_choice(), 0);
    EXPECT_EQ(d.feather_throttle_choice(), 0);
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(d.power_shift_choice(i), 1) << i;
        EXPECT_FALSE(d.power_shift(i)) << i;
        EXPECT_EQ(d.shift_duration(i), Real(0.2_fl)) << i;
        EXPECT_EQ(d.shift_rpm(i), 5800) << i;
    }
    // The sixth ratio is 0, which makes this a five-speed, yet the sixth efficiency is still
    // stored as 0.99.
    const Float ratios[] = {3.35_fl, 1.99_fl, 1.34_fl, 1.00_fl, 0.68_fl, 0_fl};
    const Float efficiencies[] = {0.95_fl, 0.96_fl, 0.97_fl, 0.98_fl, 0.99_fl, 0.99_fl};
    for (int i = 1; i <= 6; ++i) {
        EXPECT_EQ(d.gear_ratio(i), Real(ratios[i - 1])) << i;
        EXPECT_EQ(d.gear_efficiency(i), Real(efficiencies[i - 1])) << i;
    }
    EXPECT_EQ(d.final_drive_ratio(), Real(3.08_fl));
    EXPECT_EQ(d.diff_type(), 1);
    EXPECT_EQ(d.final_drive_efficiency(), Real(0.95_fl));
    EXPECT_EQ(d.clutch_capacity(), 400);
    EXPECT_EQ(d.rev_limit(), 5800);
    EXPECT_EQ(d.rollout(), 14);
    // 14 in / 12 = 1.16667 ft.
    EXPECT_NEAR(ld(d.rollout_ft()), 1.16667, 5e-6);
    EXPECT_EQ(d.spare_flag(), 1);
    EXPECT_EQ(d.start_rpm(), 2500);
    EXPECT_EQ(d.converter_stall_speed(), 2000);
    EXPECT_EQ(d.slip_rpm(), 2000);
    EXPECT_EQ(d.curve_type(), 0);
}

TEST(NewVehicle, ConditionsChassisAndTires) {
    const TVehicleData d = saved_and_reopened().data;
    EXPECT_EQ(d.temperature(), 60);
    EXPECT_EQ(d.barometer(), Real(29.92_fl));
    EXPECT_NEAR(ld(d.dewpoint()), -459.67, 1e-9);
    EXPECT_EQ(d.power_factor(), 1);

    EXPECT_EQ(d.body_type(), "Sedan");
    EXPECT_EQ(d.car_weight(), 3450);
    EXPECT_EQ(d.front_weight_pct(), 55);
    EXPECT_EQ(d.rear_weight_pct(), 45);
    EXPECT_EQ(d.width(), Real(69.1_fl));
    EXPECT_EQ(d.height(), Real(52.1_fl));
    EXPECT_EQ(d.wheelbase(), Real(100.5_fl));
    EXPECT_EQ(d.frontal_area(), 20);
    EXPECT_EQ(d.drag_coeff(), Real(0.38_fl));
    EXPECT_EQ(d.lift_coeff(), Real(0.40_fl));
    EXPECT_EQ(d.converter_multiplier(), Real(1.8_fl));
    EXPECT_EQ(d.converter_slippage(), 6);

    // The unloaded diameter follows from the size: two sidewalls of 225 mm * 60 % are 270 mm, or
    // 10.630 in, and the 15 in wheel makes 25.630.
    EXPECT_EQ(d.tire_width(), 225);
    EXPECT_EQ(d.aspect_ratio(), 60);
    EXPECT_EQ(d.wheel_size(), 15);
    EXPECT_EQ(d.loaded_diameter(), Real(24.7_fl));
    EXPECT_EQ(d.unloaded_diameter(), Real(25.6_fl));  // 25.630 before one decimal
    EXPECT_EQ(d.revs_per_mile(), 815);
    EXPECT_EQ(d.tread_width(), Real(6.89_fl));
}

TEST(NewVehicle, DerivedValues) {
    const TVehicleData d = saved_and_reopened().data;
    testing::expect_default_derived_values(d);
    EXPECT_EQ(d.tq_rpm(1), 3200);
    EXPECT_EQ(d.tq_torque(1), 300);
    // Horsepower is rpm * torque / 5252: 3200 * 300 / 5252 = 182.79.
    EXPECT_NEAR(ld(d.tq_hp(1)), 182.79, 5e-3);
    EXPECT_EQ(d.tq_rpm(2), 4400);
    EXPECT_EQ(d.tq_torque(2), 269);
    EXPECT_EQ(d.torque_multiplier(), 1);
}

TEST(NewVehicle, FittedTorqueCurve) {
    const TVehicleData d = saved_and_reopened().data;
    EXPECT_NEAR(ld(d.tq_hp(2)), 225.36, 5e-3);  // recomputed by the fit, not the 225 first stored
    EXPECT_EQ(d.torque_points(), 2);
    const struct {
        long double value, tolerance;
    } coef[] = {{260.0L, 5e-2L}, {-2.5418e-3L, 5e-8L}, {1.44552e-5L, 5e-11L}, {-3.04834e-9L, 5e-15L}};
    // The coefficients are for rising powers of rpm, constant first. At 3200 rpm they give 260 -
    // 8.13 + 148.02 - 99.89 = 300, the first torque point. Each tolerance is half a unit in the
    // last digit given.
    for (int i = 1; i <= 4; ++i) EXPECT_NEAR(ld(d.torque_coef(i)), coef[i - 1].value, coef[i - 1].tolerance) << i;
    EXPECT_NEAR(ld(d.peak_torque()), 300.23, 5e-3);
    EXPECT_NEAR(ld(d.peak_torque_rpm()), 3070.8, 5e-2);
    EXPECT_NEAR(ld(d.peak_hp()), 225.78, 5e-3);
    EXPECT_NEAR(ld(d.peak_hp_rpm()), 4511.7, 5e-2);
    EXPECT_EQ(d.max_rpm(), 6583);
    EXPECT_TRUE(d.curve_valid());
    EXPECT_EQ(d.fit_prior(), 0);
    EXPECT_EQ(d.curve_type(), 0);
}

TEST(NewVehicle, NamesNotesAndEveryOtherByte) {
    const TVehicleData d = saved_and_reopened().data;
    EXPECT_EQ(d.notes_length(), 0);
    EXPECT_EQ(d.notes_text(), "");
    // The text area is padded with spaces, not zeros, which is why its 256 bytes are in the list
    // below.
    for (std::size_t i = 0; i < notes_capacity; ++i) ASSERT_EQ(d.notes_chars()[i], ' ') << i;
    EXPECT_EQ(d.profile_name(), "");
    EXPECT_EQ(d.spare_name(), "");

    // Extents of the fields the defaults give a value other than 0; every byte outside them is 0.
    using D = TVehicleData;
    // Each entry is an offset and a length, and neighbouring fields can share one entry; a real
    // takes 6 bytes, so five shift durations make 30. A default that becomes nonzero elsewhere has
    // to be added here.
    const TByteRun valued[] = {
        {D::temperature_at, 12}, {D::dewpoint_at, 6}, {D::power_factor_at, 6}, {D::body_type_at, 6},
        {D::car_weight_at, 54},  // car_weight .. lift_coeff
        {D::gear_ratio_at, 30}, {D::final_drive_ratio_at, 6}, {D::diff_type_at, 2}, {D::gear_efficiency_at, 36},
        {D::final_drive_efficiency_at, 36},  // .. front_pump_torque
        {D::tire_width_at, 24}, {D::loaded_diameter_at, 18},  // .. tread_width
        {D::rev_limit_at, 36}, {D::power_shift_choice_at, 10}, {D::shift_duration_at, 30 + 18},  // .. slip_rpm
        {D::feather_throttle_at, 2}, {D::torque_table_at, 36}, {D::peak_torque_at, 30},  // .. torque_multiplier
        {D::max_rpm_at, 2}, {D::rollout_ft_at, 6 + 36 + 6 + 36 + 18},                  // .. nondrive_inertia
        {D::spare_flag_at, 1 + 12 + 24}, {D::torque_points_at, 2}, {D::curve_valid_at, 1}, {D::rl0_at, 12},
        {D::notes_at + 2, 256},
    };
    // One flag per byte of the record. Flagged bytes are skipped in the loop below, as their
    // values are the other tests' concern.
    std::vector<bool> in_value(vehicle_record_size, false);
    for (const auto& r : valued)
        for (std::size_t i = r.offset; i < r.offset + r.size; ++i) in_value[i] = true;
    for (std::size_t i = 0; i < vehicle_record_size; ++i) {
        if (!in_value[i]) { EXPECT_EQ(d.bytes[i], 0) << "offset " << std::hex << i; }
    }
}

TEST(NewVehicle, InitStartsFromZero) {
    TVehicle v;
    // The fill is nonzero so that a byte Init fails to write shows up, first in the reserved runs
    // by offset and then in the comparison with a vehicle that was not filled.
    v.data.bytes.fill(0xEE);
    v.Init("");
    for (const auto& r : reserved_runs)
        for (std::size_t i = r.offset; i < r.offset + r.size; ++i) ASSERT_EQ(v.data.bytes[i], 0) << i;
    TVehicle fresh;
    fresh.Init("");
    EXPECT_EQ(v.data, fresh.data);
}

}  // namespace
}  // namespace kv::model
