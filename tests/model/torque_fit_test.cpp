/*
 * Checks generate_torque_curve, which turns the torque table of a vehicle record into a cubic and
 * derives the peaks and the maximum speed from it. The tests build a record with engine(), run the
 * fit in place and read the results back from the same record. They cover reference figures for
 * the priors 0 to 2, the failure codes and what a failure clears or keeps, the handling of skipped
 * rows, scaling, and the limits of the stored maximum speed.
 */
#include "model/torque_fit.h"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

#include "model/kv_math.h"
#include "model/recording_ui.h"

namespace kv::model {
namespace {

long double ld(const Float& x) { return to_long_double(x); }

using Points = std::vector<std::pair<Float, Float>>;  // rpm, lb.ft

// A record holding only a torque table (from row `first`), multiplier 1 and power factor 1.
TVehicleData engine(const Points& points, std::uint8_t prior, int first = 1) {
    // The braces zero the record, so unfilled rows count as invalid and the peaks start at 0. The
    // caller must keep first + points.size() - 1 within the ten rows; nothing here checks it.
    TVehicleData d{};
    d.set_torque_multiplier(1);
    d.set_power_factor(1);
    d.set_fit_prior(prior);
    int row = first;
    for (const auto& [rpm, torque] : points) {
        d.set_tq_rpm(row, rpm);
        d.set_tq_torque(row, torque);
        ++row;
    }
    return d;
}

const Points default_table = {{3200_fl, 300_fl}, {4400_fl, 269_fl}};

// What a failed fit has to leave behind: no peaks, no maximum speed and the valid flag off. The
// coefficients are not part of this, because their fate depends on the failure.
void expect_cleared(const TVehicleData& d) {
    EXPECT_EQ(d.peak_torque(), 0);
    EXPECT_EQ(d.peak_torque_rpm(), 0);
    EXPECT_EQ(d.peak_hp(), 0);
    EXPECT_EQ(d.peak_hp_rpm(), 0);
    EXPECT_EQ(d.max_rpm(), 0);
    EXPECT_FALSE(d.curve_valid());
}

TEST(TorqueFit, DefaultTableFromEachPrior) {
    struct Case {
        std::uint8_t prior;
        long double peak_torque, peak_torque_rpm, peak_hp, peak_hp_rpm;
        std::uint16_t max_rpm;
    } cases[] = {
        {0, 300.23L, 3070.8L, 225.78L, 4511.7L, 6583},
        {1, 307.13L, 3584.6L, 228.73L, 4178.5L, 5719},
        {2, 313.36L, 3655.0L, 232.88L, 4111.9L, 5482},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.prior));
        TVehicleData d = engine(default_table, c.prior);
        // An old value, to show that the fit recalculates the power of a valid row: 269 x 4400 /
        // 5252 is 225.36, not 225.
        d.set_tq_hp(2, 225);
        EXPECT_EQ(generate_torque_curve(d), fit_ok);
        EXPECT_TRUE(d.curve_valid());
        EXPECT_EQ(d.torque_points(), 2);
        EXPECT_NEAR(ld(d.tq_hp(1)), 182.79L, 0.005L);
        EXPECT_NEAR(ld(d.tq_hp(2)), 225.36L, 0.005L);
        EXPECT_NEAR(ld(d.peak_torque()), c.peak_torque, 0.005L);
        EXPECT_NEAR(ld(d.peak_torque_rpm()), c.peak_torque_rpm, 0.05L);
        EXPECT_NEAR(ld(d.peak_hp()), c.peak_hp, 0.005L);
        EXPECT_NEAR(ld(d.peak_hp_rpm()), c.peak_hp_rpm, 0.05L);
        EXPECT_EQ(d.max_rpm(), c.max_rpm);
    }
}

TEST(TorqueFit, DefaultTableCoefficientsFromPriorZero) {
    TVehicleData d = engine(default_table, 0);
    ASSERT_EQ(generate_torque_curve(d), fit_ok);
    const long double expected[] = {260.0L, -2.5418E-3L, 1.44552E-5L, -3.04834E-9L};
    // Compares ratios, because the coefficients run from hundreds down to billionths and no single
    // absolute tolerance would suit them all.
    for (int j = 1; j <= 4; ++j) EXPECT_NEAR(ld(d.torque_coef(j)) / expected[j - 1], 1.0L, 5e-6L) << j;
}

TEST(TorqueFit, PeakPowerRoundsOnlyWhereItIsStored) {
    // Prior 2 on the default table: rounding the torque at the power peak before the
    // product moves the stored peak power in the hardware build.
    TVehicleData d = engine(default_table, 2);
    ASSERT_EQ(generate_torque_curve(d), fit_ok);
    const Real r = d.peak_hp_rpm();
    // Kept in a Float, so the cubic is not rounded to a Real on the way. Just the finished power
    // is, once, in the comparison below, and that must match the stored value exactly.
    const Float torque = d.torque_coef(1) + d.torque_coef(2) * r + d.torque_coef(3) * (r * r) +
                         d.torque_coef(4) * (r * r * r);
    EXPECT_EQ(d.peak_hp(), Real(torque * r / 5252));
    EXPECT_EQ(d.peak_torque(), fitted_torque(d, d.peak_torque_rpm()));
}

TEST(TorqueFit, FailureCodes) {
    // 300 - k (r - 300)^2 falls to zero 2700 rpm past its peak, at 3000 rpm, so the table rows up
    // to 2500 rpm keep a positive torque and count as valid.
    const Float k = 300_fl / (2700_fl * 2700_fl);  // a parabola peaking at 300 rpm
    Points early_peak;
    for (Float r : {200_fl, 400_fl, 1000_fl, 1500_fl, 2000_fl, 2500_fl})
        early_peak.push_back({r, 300 - k * (r - 300) * (r - 300)});
    struct Case {
        const char* name;
        Points points;
        std::uint8_t prior;
        std::uint8_t code;
    } cases[] = {
        {"falls before the peak", {{1000_fl, 300_fl}, {2000_fl, 200_fl}, {6000_fl, 150_fl}}, 0, fit_falls_before_peak},
        {"rises after the peak", early_peak, 0, fit_rises_after_peak},
        {"negative peak speed", {{32000_fl, 300_fl}, {44000_fl, 269_fl}}, 2, fit_negative_peak},
        {"never tapers", {{300_fl, 100_fl}, {400_fl, 80_fl}, {600_fl, 60_fl}}, 1, fit_never_tapers},
        {"one point", {{3200_fl, 300_fl}}, 0, fit_too_few_points},
        {"no point", {}, 0, fit_too_few_points},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TVehicleData d = engine(c.points, c.prior);
        // Every result field gets a non-zero value first; otherwise expect_cleared would pass on a
        // record the fit had not touched.
        d.set_peak_torque(1);
        d.set_peak_torque_rpm(2);
        d.set_peak_hp(3);
        d.set_peak_hp_rpm(4);
        d.set_max_rpm(5);
        d.set_curve_valid(true);
        EXPECT_EQ(generate_torque_curve(d), c.code);
        expect_cleared(d);
    }
}

TEST(TorqueFit, TooFewPointsKeepsTheCoefficients) {
    // Just the first row is valid: the second has no speed and the third a negative torque. The
    // count is therefore 1, although three rows are filled.
    TVehicleData d = engine({{3200_fl, 300_fl}, {0_fl, 250_fl}, {4000_fl, -1_fl}}, 0);
    // With too few points the fit gives up before it writes coefficients, so these markers 1 to 4
    // must come through.
    for (int j = 1; j <= 4; ++j) d.set_torque_coef(j, Float(j));
    EXPECT_EQ(generate_torque_curve(d), fit_too_few_points);
    EXPECT_EQ(d.torque_points(), 1);
    for (int j = 1; j <= 4; ++j) EXPECT_EQ(d.torque_coef(j), j);
    EXPECT_EQ(d.tq_hp(2), 0);  // skipped rows keep their hp
}

TEST(TorqueFit, ScatteredRowsFitInPlaceLikeThePackedTable) {
    const Points points = {{2500_fl, 280_fl}, {3200_fl, 300_fl}, {4400_fl, 269_fl}};
    TVehicleData packed = engine(points, 0);
    TVehicleData scattered = engine({}, 0);
    // Rows 1, 3, 4, 6, 7, 8 and 10 stay empty. The fit has to skip them without moving the filled
    // rows, since the user's table is edited in place.
    const int rows[] = {2, 5, 9};
    for (int k = 0; k < 3; ++k) {
        scattered.set_tq_rpm(rows[k], points[k].first);
        scattered.set_tq_torque(rows[k], points[k].second);
    }
    const TVehicleData before = scattered;
    EXPECT_EQ(generate_torque_curve(scattered), generate_torque_curve(packed));
    EXPECT_EQ(scattered.torque_points(), 3);
    // Exact equality holds because both tables give the fit the same points in the same order.
    for (int j = 1; j <= 4; ++j) EXPECT_EQ(scattered.torque_coef(j), packed.torque_coef(j));
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(scattered.tq_rpm(rows[k]), before.tq_rpm(rows[k]));
        EXPECT_EQ(scattered.tq_hp(rows[k]), packed.tq_hp(k + 1));
    }
    EXPECT_EQ(scattered.tq_rpm(1), 0);
}

TEST(TorqueFit, IllegalPriorShowsItsBoxAndStartsFromZeros) {
    testing::RecordingUi ui;
    TVehicleData seven = engine(default_table, 7);
    TVehicleData two = engine(default_table, 2);
    const auto code = generate_torque_curve(seven);
    ASSERT_EQ(ui.boxes.size(), 1u);
    // The literal is split because a hex escape takes in as many hex digits as follow, and the E
    // of Error is one.
    EXPECT_EQ(ui.boxes[0].text, "\x03" "Error:Illegal Torque Curve Type.");
    EXPECT_EQ(ui.boxes[0].options, tv::mfError | tv::mfOKButton);
    EXPECT_TRUE(ui.boxes[0].plain);
    // Prior 2 serves as the reference for starting from zeros: the illegal prior must give the
    // same code, coefficients and maximum speed. This legal fit must not add a second box.
    EXPECT_EQ(code, generate_torque_curve(two));
    EXPECT_EQ(ui.boxes.size(), 1u);
    for (int j = 1; j <= 4; ++j) EXPECT_EQ(seven.torque_coef(j), two.torque_coef(j));
    EXPECT_EQ(seven.max_rpm(), two.max_rpm());
    // The illegal value is reported but not corrected in the record.
    EXPECT_EQ(seven.fit_prior(), 7);
}

TEST(TorqueFit, MultiplierAndPowerFactorScaleTheCoefficientsOnly) {
    TVehicleData plain = engine(default_table, 0);
    TVehicleData scaled = engine(default_table, 0);
    scaled.set_torque_multiplier(1.1_fl);
    scaled.set_power_factor(0.95_fl);
    ASSERT_EQ(generate_torque_curve(plain), fit_ok);
    ASSERT_EQ(generate_torque_curve(scaled), fit_ok);
    // 1.1 x 0.95 is 1.045. A common factor on the whole cubic moves neither its peak nor the power
    // peak, so the speeds below stay the same while the peak torque grows by that ratio.
    for (int j = 1; j <= 4; ++j) EXPECT_NEAR(ld(scaled.torque_coef(j) / plain.torque_coef(j)), 1.045L, 1e-9L) << j;
    EXPECT_NEAR(ld(scaled.peak_torque_rpm()), ld(plain.peak_torque_rpm()), 0.01L);
    EXPECT_NEAR(ld(scaled.peak_hp_rpm()), ld(plain.peak_hp_rpm()), 0.01L);
    EXPECT_NEAR(ld(scaled.peak_torque() / plain.peak_torque()), 1.045L, 1e-6L);
}

TEST(TorqueFit, ZeroMultiplierFailsWithoutANewtonStepOnAFlatCurve) {
    TVehicleData d = engine(default_table, 0);
    // The table is still good, but scaling by 0 makes the cubic zero everywhere. Its slope is zero
    // too, so a Newton step would divide by zero; the fit has to report a failure instead.
    d.set_torque_multiplier(0);
    EXPECT_EQ(generate_torque_curve(d), fit_never_tapers);
    for (int j = 1; j <= 4; ++j) EXPECT_EQ(d.torque_coef(j), 0);
    expect_cleared(d);
}

TEST(TorqueFit, ZeroBeyondTheWordRangeKeepsTheLargestMaxRpm) {
    // A cubic peaking at 30000 rpm that reaches zero at 70000 rpm.
    const Float peak = 30000_fl, zero = 70000_fl;
    // The curve is a + b r - d4 r^3. A zero slope at peak gives b = 3 d4 peak^2, and no torque at
    // zero gives a = d4 zero^3 - b zero. This d4 then makes the torque at the peak 300.
    const Float d4 = 300 / (zero * zero * zero - 3 * peak * peak * zero + 2 * peak * peak * peak);
    const Float b = 3 * d4 * peak * peak, a = d4 * zero * zero * zero - b * zero;
    Points points;
    // Samples run from 5000 to 50000 rpm, short of the zero at 70000, so all ten rows have
    // positive torque.
    for (int i = 1; i <= 10; ++i) {
        const Float r = 5000 * i;
        points.push_back({r, a + b * r - d4 * r * r * r});
    }
    TVehicleData d = engine(points, 0);
    ASSERT_EQ(generate_torque_curve(d), fit_ok);
    const std::array<Real, 10> curve = {d.torque_coef(1), d.torque_coef(2), d.torque_coef(3), d.torque_coef(4)};
    // Shows that the fitted curve really crosses zero above 65535. Otherwise the next check could
    // pass without the 16-bit max_rpm having been limited.
    EXPECT_GT(poly_root(curve, 4, d.peak_hp_rpm()), 65535);
    EXPECT_EQ(d.max_rpm(), 65535);
}

}  // namespace
}  // namespace kv::model
