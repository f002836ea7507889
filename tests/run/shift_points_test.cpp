/*
 * Checks the computed shift speeds against a separate long double calculation of the forces on the
 * car. determine_shift_points() fills five entries, one for the shift out of each gear, and at
 * each computed speed acceleration() must give the same result for the gear and the next one. The
 * vehicles come from two helpers, one with a curve set by hand and one with a curve fitted to the
 * default torque table. Further tests cover the rpm cap, shorter gearboxes, refusals that must
 * leave everything untouched, and the coefficients from net_force_poly().
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "model/atmosphere.h"
#include "model/derived.h"
#include "model/torque_fit.h"
#include "model/vehicle.h"
#include "model/recording_ui.h"
#include "run/shift_points.h"

namespace kv::run {
namespace {

long double ld(const Float& x) { return to_long_double(x); }

// The new vehicle (five gears: 3.35, 1.99, 1.33, 1.00, 0.73) with a fitted curve
// peaking at 340 lb.ft at 4000 rpm and in power at 5722 rpm.
model::TVehicle test_vehicle() {
    model::TVehicle v;
    v.Init("");
    model::TVehicleData& d = v.data;
    // Torque is 100 + 0.12 r - 0.000015 r^2. Its slope is 0 at 0.12 / 0.00003 = 4000 rpm, where it
    // gives 100 + 480 - 240 = 340.
    d.set_torque_coef(1, 100);
    d.set_torque_coef(2, 0.12_fl);
    d.set_torque_coef(3, -0.000015_fl);
    d.set_torque_coef(4, 0);
    d.set_curve_valid(true);
    // Power peaks where 100 + 0.24 r - 0.000045 r^2 = 0, at r = 5721.7. It is set by hand because
    // this curve does not come from a fit, and must be worked out again if the coefficients
    // change.
    d.set_peak_hp_rpm(5722);
    // Cleared so that a true flag later can only come from determine_shift_points().
    d.set_shift_points_generated(false);
    return v;
}

// The new vehicle with the curve fitted to its own torque table.
model::TVehicle fitted_vehicle() {
    model::TVehicle v;
    v.Init("");
    // A result of 0 means the fit succeeded. A failed fit leaves the curve invalid, which the test
    // using this vehicle asserts against.
    if (!v.data.curve_valid()) v.data.set_curve_valid(model::generate_torque_curve(v.data) == 0);
    return v;
}

// Acceleration in a gear, ft/s^2, at engine speed r in gear `at_gear`, from the
// forces as the physics states them.
long double acceleration(const model::TVehicleData& d, int gear, long double r, int at_gear) {
    const long double rpm_per_mph_at = ld(d.revs_per_mile()) * ld(d.final_drive_ratio()) * ld(d.gear_ratio(at_gear)) / 60;
    const long double mph = r / rpm_per_mph_at;
    // The road speed is fixed by r in at_gear, then turned into the engine speed the other gear
    // would need. 6000 rpm in first (3.35) becomes 6000 x 1.99 / 3.35 = 3564 rpm in second.
    const long double engine = mph * ld(d.revs_per_mile()) * ld(d.final_drive_ratio()) * ld(d.gear_ratio(gear)) / 60;
    long double torque = 0;
    // Horner's scheme from the highest power down, so torque_coef(1) is the constant term.
    for (int i = 4; i >= 1; --i) torque = torque * engine + ld(d.torque_coef(i));
    // Dividing revs per mile by 840.3381, which is 5280 / (2 pi), gives 1 / radius in feet and so
    // turns torque into force.
    const long double wheel = torque * ld(d.gear_ratio(gear)) * ld(d.final_drive_ratio()) * ld(d.revs_per_mile()) /
                              840.3381L * ld(d.gear_efficiency(gear)) * ld(d.final_drive_efficiency());
    const long double rho = ld(model::air_density(d.temperature(), d.humidity(), d.barometer(), d.elevation()));
    const long double fps = mph * 1.466666667L;
    const long double drag = 0.5L * ld(d.frontal_area()) * ld(d.drag_coeff()) * rho * fps * fps;
    // Rolling resistance takes the speed in mph and drag takes it in ft/s; the two must not be
    // mixed.
    const long double rolling = ld(d.car_weight()) * (ld(d.rl0()) + ld(d.rl1()) * mph + ld(d.rl2()) * mph * mph);
    // The effective mass depends on the gear, so equal forces in two gears do not mean equal
    // acceleration.
    return (wheel - rolling - drag) / ld(d.effective_mass(gear));
}

TEST(ShiftPoints, EachPointIsWhereBothGearsAccelerateAlike) {
    for (model::TVehicle v : {test_vehicle(), fitted_vehicle()}) {
        ASSERT_TRUE(v.data.curve_valid());
        TShiftRpms rpm;
        determine_shift_points(v, rpm, 0);
        EXPECT_TRUE(v.data.shift_points_generated());
        for (int g = 1; g <= 4; ++g) {
            const long double r = ld(rpm[g - 1]);
            EXPECT_GT(r, ld(v.data.peak_hp_rpm())) << g;
            EXPECT_LT(r, 2 * ld(v.data.peak_hp_rpm())) << g;
            EXPECT_NEAR(acceleration(v.data, g, r, g), acceleration(v.data, g + 1, r, g), 1e-5) << g;
            // Below the point the lower gear pulls harder, above it the next one.
            EXPECT_GT(acceleration(v.data, g, r - 200, g), acceleration(v.data, g + 1, r - 200, g)) << g;
            EXPECT_LT(acceleration(v.data, g, r + 200, g), acceleration(v.data, g + 1, r + 200, g)) << g;
        }
        // Fifth is the last gear, so there is no shift out of it.
        EXPECT_EQ(rpm[4], no_shift_rpm);
    }
}

TEST(ShiftPoints, MaxRpmCapsOnlyWhenPositive) {
    model::TVehicle v = test_vehicle();
    TShiftRpms free_rpm;
    determine_shift_points(v, free_rpm, 0);
    // 400 rpm under the first free point, so the cap is certain to take effect at least there.
    const Real cap = Real(free_rpm[0] - 400);
    for (Float max_rpm : {Float(0), Float(-1)}) {
        TShiftRpms rpm;
        determine_shift_points(v, rpm, max_rpm);
        for (int i = 0; i < 5; ++i) EXPECT_EQ(rpm[i], free_rpm[i]) << i;
    }
    TShiftRpms rpm;
    determine_shift_points(v, rpm, cap);
    // Each point is capped by itself: those already at or below the cap keep their value.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(rpm[i], free_rpm[i] > cap ? cap : free_rpm[i]) << i;
    EXPECT_EQ(rpm[0], cap);
    EXPECT_EQ(rpm[4], no_shift_rpm);
}

TEST(ShiftPoints, GearCountDecidesHowManyPoints) {
    struct Case {
        int gears;
        int computed;
    };
    for (Case c : {Case{4, 3}, Case{2, 1}, Case{1, 0}, Case{0, 0}}) {
        model::TVehicle v = test_vehicle();
        // The first ratio of 0 ends the gearbox, so 4 gears come from clearing ratio 5 and leave 3
        // shifts.
        v.data.set_gear_ratio(c.gears + 1, 0);  // ends the gearbox
        if (c.gears == 0) v.data.set_effective_mass(1, 0);  // nothing divides by it then
        TShiftRpms rpm{};
        determine_shift_points(v, rpm, 0);
        EXPECT_TRUE(v.data.shift_points_generated()) << c.gears;
        for (int i = 0; i < 5; ++i) {
            if (i < c.computed) EXPECT_NE(rpm[i], no_shift_rpm) << c.gears << " " << i;
            else EXPECT_EQ(rpm[i], no_shift_rpm) << c.gears << " " << i;
        }
    }
}

TEST(ShiftPoints, RefusedWithoutFinalDriveTireSizeOrGearMasses) {
    struct Case {
        const char* field;
        const char* line;
    };
    const Case cases[] = {
        {"revs_per_mile", "Enter final drive ratio and tire size before determining shift points.\r\n"},
        {"final_drive_ratio", "Enter final drive ratio and tire size before determining shift points.\r\n"},
        {"effective_mass", "Enter vehicle weight and rotational inertia before determining shift points.\r\n"},
    };
    for (const Case& c : cases) {
        // A refusal must keep the flag as it was, whether points had been generated before or not.
        for (bool generated_before : {false, true}) {
            model::TVehicle v = test_vehicle();
            const std::string field = c.field;
            if (field == "revs_per_mile") v.data.set_revs_per_mile(0);
            if (field == "final_drive_ratio") v.data.set_final_drive_ratio(-3.08_fl);
            // Fifth gear, to show that the masses are checked up to the last gear.
            if (field == "effective_mass") v.data.set_effective_mass(5, 0);
            v.data.set_shift_points_generated(generated_before);
            // Taken after the spoiling, so that any difference found later was made by the call.
            const model::TVehicleData before = v.data;
            TShiftRpms rpm;
            // A filler value that shows whether a refused call wrote to the array.
            rpm.fill(Real(1234));
            testing::RecordingUi console;
            determine_shift_points(v, rpm, 0);
            EXPECT_EQ(console.events, std::vector<std::string>{std::string("write:") + c.line}) << c.field;
            EXPECT_TRUE(v.data.bytes == before.bytes) << c.field;
            for (const Real& r : rpm) EXPECT_EQ(r, Real(1234)) << c.field;
        }
    }
}

TEST(NetForcePoly, TractiveForceMinusRollingResistanceAndDrag) {
    model::TVehicle v = test_vehicle();
    const model::TVehicleData& d = v.data;
    for (Float slip : {Float(0), Float(10)}) {
        for (int gear : {1, 3}) {
            std::array<Real, 4> coef;
            net_force_poly(v, coef, gear, slip);
            // Slip makes the engine turn faster for the same road speed: 10 % multiplies the rpm
            // per mph by 1.1.
            const long double rpm_per_mph = (1 + ld(slip) / 100) * ld(d.revs_per_mile()) * ld(d.final_drive_ratio()) *
                                            ld(d.gear_ratio(gear)) / 60;
            const long double wheel = ld(d.gear_ratio(gear)) * ld(d.final_drive_ratio()) * ld(d.revs_per_mile()) /
                                      840.3381L * ld(d.gear_efficiency(gear)) * ld(d.final_drive_efficiency());
            const long double rho = ld(model::air_density(d.temperature(), d.humidity(), d.barometer(), d.elevation()));
            // The polynomial is in mph, so the factor from mph to ft/s enters squared.
            const long double aero = 0.5L * ld(d.frontal_area()) * ld(d.drag_coeff()) * rho * 1.466666667L * 1.466666667L;
            const long double w = ld(d.car_weight());
            // Putting rpm = rpm_per_mph x mph into the torque curve gives the coefficient of power
            // j a factor rpm_per_mph^j. Each resistance is subtracted at its own power of speed.
            const long double expected[4] = {
                100 * wheel - ld(d.rl0()) * w,
                0.12L * wheel * rpm_per_mph - ld(d.rl1()) * w,
                -0.000015L * wheel * rpm_per_mph * rpm_per_mph - (ld(d.rl2()) * w + aero),
                0,
            };
            // The tolerance grows with the expected value, and the added 1 keeps it above 0 for
            // the cubic term, which is 0.
            for (int j = 0; j < 4; ++j)
                EXPECT_NEAR(ld(coef[j]), expected[j], 1e-9 * (1 + std::fabs(expected[j]))) << gear << " " << j;
        }
    }
    // Without a fitted curve only the resistances remain.
    v.data.set_curve_valid(false);
    std::array<Real, 4> coef;
    net_force_poly(v, coef, 1, 0);
    EXPECT_EQ(coef[0], Real(-(d.rl0() * d.car_weight())));
    EXPECT_EQ(coef[3], 0);
}

}  // namespace
}  // namespace kv::run
