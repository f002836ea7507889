/*
 * Checks how engine torque is read from a vehicle record, either by interpolating the torque table
 * or from the fitted cubic, and how the table is packed and the peaks are found. Most tests build
 * a packed record with interpolated() and compare against values worked out by hand. Interpolation
 * needs rows sorted by speed and a matching torque_points, which pack_torque_table provides in the
 * model. The peak search and the recalculation write into the same record, so its earlier peaks
 * and curve type affect the outcome.
 */
#include "model/torque_model.h"

#include <chrono>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

#include "model/torque_fit.h"

namespace kv::model {
namespace {

long double ld(const Float& x) { return to_long_double(x); }

using Points = std::vector<std::pair<Float, Float>>;  // rpm, lb.ft

// A vehicle with an interpolated curve through a packed table.
TVehicle interpolated(const Points& points, Float multiplier = 1_fl, Float power_factor = 1_fl) {
    // Rows are stored as given and not sorted, so the caller lists them by rising speed, ten at
    // most. torque_points has to be set as well, because the interpolation goes by it.
    TVehicle v;
    v.data.set_curve_type(curve_interpolate);
    v.data.set_torque_multiplier(multiplier);
    v.data.set_power_factor(power_factor);
    int row = 1;
    for (const auto& [rpm, torque] : points) {
        v.data.set_tq_rpm(row, rpm);
        v.data.set_tq_torque(row, torque);
        ++row;
    }
    v.data.set_torque_points(static_cast<std::int16_t>(points.size()));
    return v;
}

TEST(InterpolateTorque, TwoPointsUseAHalfSpeedThirdNode) {
    // Two points do not fix a parabola, so a third node is added at half the first point's speed
    // and torque, here (1600, 150). The curve passes through all three nodes.
    const TVehicle v = interpolated({{3200_fl, 300_fl}, {4400_fl, 269_fl}});
    EXPECT_TRUE(use_interpolated_curve(v));
    EXPECT_NEAR(ld(interpolate_torque(v, 3200_fl)), 300.0L, 1e-8L);
    EXPECT_NEAR(ld(interpolate_torque(v, 4400_fl)), 269.0L, 1e-8L);
    EXPECT_NEAR(ld(interpolate_torque(v, 1600_fl)), 150.0L, 1e-8L);
}

TEST(InterpolateTorque, ThreeOrMorePointsExtrapolateFromTheNearestRows) {
    // Rows on the parabola t = 400 - (r - 4000)^2 / 40000 and a last row off it.
    auto parabola = [](Float r) { return 400 - (r - 4000) * (r - 4000) / 40000; };
    // The parabola gives 300, 375 and 400 at the first three speeds. The fourth row, 100 instead
    // of 375, would show up in the results below if the wrong rows were used.
    const TVehicle v = interpolated(
        {{2000_fl, parabola(2000_fl)}, {3000_fl, parabola(3000_fl)}, {4000_fl, parabola(4000_fl)}, {5000_fl, 100_fl}});
    // Below the first point and up to the third: rows 1 to 3.
    EXPECT_NEAR(ld(interpolate_torque(v, 1000_fl)), ld(parabola(1000_fl)), 1e-7L);
    EXPECT_NEAR(ld(interpolate_torque(v, 3500_fl)), ld(parabola(3500_fl)), 1e-7L);
    // Beyond the last point: rows 2 to 4, through (3000, 375), (4000, 400), (5000, 100).
    const Float r = 6000_fl;
    // The Lagrange form written out. At 6000 rpm the weights are 1, -3 and 3, so the torque is 375
    // - 1200 + 300 = -525.
    const Float expected = 375 * ((r - 4000) * (r - 5000) / (1000_fl * 2000)) +
                           400 * ((r - 3000) * (r - 5000) / (-1000_fl * 1000)) +
                           100 * ((r - 3000) * (r - 4000) / (2000_fl * 1000));
    EXPECT_NEAR(ld(interpolate_torque(v, r)), ld(expected), 1e-6L);
    EXPECT_LT(interpolate_torque(v, r), 0);
    // The interpolation returns the negative value as it is; engine_torque is the place where it
    // is cut off at 0.
    EXPECT_EQ(engine_torque(v, r), 0);
}

TEST(InterpolateTorque, PointsOfEqualSpeedCountAsOneAtTheirMeanTorque) {
    // Two points: nodes (1600, 150), (3200, 300), (3200, 260); the line through
    // (1600, 150) and (3200, 280).
    const TVehicle two = interpolated({{3200_fl, 300_fl}, {3200_fl, 260_fl}});
    EXPECT_NEAR(ld(interpolate_torque(two, 3200_fl)), 280.0L, 1e-8L);
    // 2400 is halfway between 1600 and 3200, so the torque is the mean of 150 and 280.
    EXPECT_NEAR(ld(interpolate_torque(two, 2400_fl)), 215.0L, 1e-8L);
    // Three rows of one speed: a constant.
    const TVehicle flat = interpolated({{3000_fl, 300_fl}, {3000_fl, 270_fl}, {3000_fl, 240_fl}});
    EXPECT_NEAR(ld(interpolate_torque(flat, 500_fl)), 270.0L, 1e-8L);
    // A packed table with a repeated speed among its rows.
    const TVehicle rows = interpolated({{2000_fl, 200_fl}, {3000_fl, 300_fl}, {3000_fl, 280_fl}, {4000_fl, 250_fl}});
    // Rows 1 to 3 apply. The two at 3000 rpm merge to 290, and halfway from (2000, 200) that gives
    // 245.
    EXPECT_NEAR(ld(interpolate_torque(rows, 2500_fl)), 245.0L, 1e-8L);
    EXPECT_TRUE(is_finite(engine_torque(rows, 3000_fl).value()));
}

TEST(InterpolateTorque, FewerThanTwoPointsGiveNoTorque) {
    TVehicle v = interpolated({{3200_fl, 300_fl}});
    EXPECT_FALSE(use_interpolated_curve(v));
    EXPECT_EQ(interpolate_torque(v, 3200_fl), 0);
    EXPECT_EQ(engine_torque(v, 3200_fl), 0);
    // A damaged record can hold a negative count; it has to act like too few points and not lead
    // to a row index.
    v.data.set_torque_points(-5);
    EXPECT_EQ(engine_torque(v, 3200_fl), 0);
}

TEST(EngineTorque, InterpolatedCurveAppliesMultiplierAndPowerFactor) {
    const TVehicle v = interpolated({{3200_fl, 300_fl}, {4400_fl, 269_fl}}, 1.1_fl, 0.9_fl);
    // The factors multiply to 1.1 x 0.9 = 0.99. engine_torque applies them, while
    // interpolate_torque works on the bare table.
    EXPECT_NEAR(ld(engine_torque(v, 3200_fl)), 300 * 0.99L, 1e-8L);
    EXPECT_NEAR(ld(engine_torque(v, 4400_fl)), 269 * 0.99L, 1e-8L);
}

TEST(EngineTorque, FittedCurveOnlyWhileValid) {
    TVehicle v;
    v.data.set_torque_coef(1, 100);
    v.data.set_torque_coef(2, 0.1_fl);
    v.data.set_torque_coef(4, -1e-9_fl);
    v.data.set_curve_valid(false);
    for (Float r : {0_fl, 1000_fl, 3000_fl}) EXPECT_EQ(engine_torque(v, r), 0);
    v.data.set_curve_valid(true);
    // 100 + 0.1 x 1000 - 1e-9 x 1000^3 is 100 + 100 - 1. At 20000 rpm the last term is -8000 and
    // the sum is below zero.
    EXPECT_NEAR(ld(engine_torque(v, 1000_fl)), 199.0L, 1e-7L);
    EXPECT_EQ(engine_torque(v, 20000_fl), 0);  // the cubic is negative there
    // curve_type 1 with too few points does not fall back on the cubic.
    v.data.set_curve_type(curve_interpolate);
    EXPECT_EQ(engine_torque(v, 1000_fl), 0);
}

TEST(PackTorqueTable, KeepsValidRowsSortedWithTheirHpAndZeroesTheRest) {
    TVehicleData d{};
    // Columns are speed, torque and power. Just the first and fourth rows are valid; the others
    // have a zero or negative speed or torque. The 9s are old power values that packing must
    // replace.
    const Float rows[][3] = {{5000_fl, 250_fl, 9_fl}, {0_fl, 300_fl, 9_fl},   {3000_fl, 0_fl, 9_fl},
                             {2000_fl, 200_fl, 9_fl}, {-100_fl, 50_fl, 9_fl}, {1000_fl, -5_fl, 9_fl}};
    for (int i = 0; i < 6; ++i) {
        d.set_tq_rpm(i + 1, rows[i][0]);
        d.set_tq_torque(i + 1, rows[i][1]);
        d.set_tq_hp(i + 1, rows[i][2]);
    }
    EXPECT_EQ(pack_torque_table(d), 2);
    EXPECT_EQ(d.torque_points(), 2);
    EXPECT_EQ(d.tq_rpm(1), 2000);
    EXPECT_EQ(d.tq_torque(1), 200);
    // 2000 x 200 / 5252 is 76.161..., and the two bounds allow for rounding in the last digits.
    EXPECT_GE(ld(d.tq_hp(1)), 76.161L);  // 76.161...
    EXPECT_LT(ld(d.tq_hp(1)), 76.162L);
    EXPECT_EQ(d.tq_rpm(2), 5000);
    EXPECT_GE(ld(d.tq_hp(2)), 238.004L);  // 238.004...
    EXPECT_LT(ld(d.tq_hp(2)), 238.005L);
    const TVehicleData zero{};
    // Compares raw bytes, so leftovers in any column of rows 3 to 10 are caught. Row 11 does not
    // exist; its offset marks the end of the table.
    for (std::size_t at = TVehicleData::torque_row_at(3); at < TVehicleData::torque_row_at(11); ++at)
        EXPECT_EQ(d.bytes[at], zero.bytes[at]) << at;
}

TEST(PackTorqueTable, TenValidRowsAreAllKeptInOrder) {
    TVehicleData d{};
    // 3000 appears twice, and both rows must stay. Torque is 100 plus the original row number, so
    // the checks below can tell that it moved with its speed: 1000 came from row 2, 7000 from row
    // 3.
    const int rpms[] = {5500, 1000, 7000, 3000, 3000, 6500, 2000, 4500, 4000, 1500};
    for (int i = 1; i <= 10; ++i) {
        d.set_tq_rpm(i, rpms[i - 1]);
        d.set_tq_torque(i, 100 + i);
    }
    EXPECT_EQ(pack_torque_table(d), 10);
    for (int i = 2; i <= 10; ++i) EXPECT_LE(d.tq_rpm(i - 1), d.tq_rpm(i)) << i;
    EXPECT_EQ(d.tq_rpm(1), 1000);
    EXPECT_EQ(d.tq_torque(1), 102);
    EXPECT_EQ(d.tq_rpm(10), 7000);
    EXPECT_EQ(d.tq_torque(10), 103);
}

TEST(FindInterpolatedPeaks, ScansToOneAndAQuarterTimesTheHighestSpeed) {
    // A curve that still rises at the end of the table: the peaks land on the last step.
    TVehicle v = interpolated({{2000_fl, 100_fl}, {4000_fl, 200_fl}, {6000_fl, 300_fl}});
    find_interpolated_peaks(v);
    EXPECT_EQ(v.data.peak_torque_rpm(), 7450);
    EXPECT_EQ(v.data.peak_hp_rpm(), 7450);
    EXPECT_NEAR(ld(v.data.peak_torque()), 372.5L, 1e-7L);
    EXPECT_NEAR(ld(v.data.peak_hp()), 372.5L * 7450 / 5252, 1e-7L);
    EXPECT_EQ(v.data.max_rpm(), 7450);
}

TEST(FindInterpolatedPeaks, DefaultTableInterpolated) {
    TVehicle v = interpolated({{3200_fl, 300_fl}, {4400_fl, 269_fl}});
    find_interpolated_peaks(v);
    // The parabola through (1600, 150), (3200, 300), (4400, 269) peaks near 3400 rpm;
    // the scan runs to 5500 rpm, where the torque is still positive.
    EXPECT_GT(v.data.peak_torque_rpm(), 3000);
    EXPECT_LT(v.data.peak_torque_rpm(), 3600);
    // Exact, because the stored peak must be the engine torque at the stored speed, not a
    // separately rounded figure.
    EXPECT_EQ(v.data.peak_torque(), engine_torque(v, v.data.peak_torque_rpm()));
    EXPECT_EQ(v.data.max_rpm(), 5450);
}

TEST(FindInterpolatedPeaks, AKeptPeakIsNotReplacedAndAFittedCurveIsLeftAlone) {
    TVehicle v = interpolated({{3200_fl, 300_fl}, {4400_fl, 269_fl}});
    // Higher than anything on this curve, so no step beats it. The scan starts from the stored
    // peak speed and not from 0, which is why max_rpm ends on 1234 + 85 x 50 = 5484.
    v.data.set_peak_torque(1000);
    v.data.set_peak_torque_rpm(1234);
    v.data.set_max_rpm(77);
    find_interpolated_peaks(v);
    EXPECT_EQ(v.data.peak_torque(), 1000);
    EXPECT_EQ(v.data.peak_torque_rpm(), 1234);
    EXPECT_EQ(v.data.max_rpm(), 5484);  // 1234 + 50 k, the last step below 5500 rpm
    TVehicle fitted = interpolated({{3200_fl, 300_fl}, {4400_fl, 269_fl}});
    // With the curve type set to the fit, the table is still usable, but the peaks belong to the
    // fit and the record must come out unchanged.
    fitted.data.set_curve_type(curve_polynomial_fit);
    const TVehicleData before = fitted.data;
    find_interpolated_peaks(fitted);
    EXPECT_EQ(fitted.data, before);
}

TEST(FindInterpolatedPeaks, MaxRpmBeyondTheWordRangeKeepsItsLargestValue) {
    // Torque stays positive up to the end of the scan at 1.25 x 80000 rpm.
    TVehicle v = interpolated({{30000_fl, 300_fl}, {80000_fl, 290_fl}});
    // Makes sure the last step of the scan still has torque, so that max_rpm would be 99950 if it
    // could hold it.
    ASSERT_GT(engine_torque(v, 99950_fl), 0);
    find_interpolated_peaks(v);
    EXPECT_EQ(v.data.max_rpm(), 65535);
}

TEST(FindInterpolatedPeaks, AbsurdTableSpeedsEndTheScan) {
    // 1.25 x 1e30 cannot be reached in steps of 50, so the speed limit alone would not end the
    // loop. The scan must also stop after a bounded number of steps.
    TVehicle v = interpolated({{3200_fl, 300_fl}, {1e30_fl, 269_fl}});
    const auto start = std::chrono::steady_clock::now();
    find_interpolated_peaks(v);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    // 2500 steps of 50 rpm are 125000 rpm, the furthest the scan may get from its start at 0.
    EXPECT_LE(v.data.peak_torque_rpm(), 2500 * 50);
}

TEST(RecalculateEnginePeaks, InterpolatedCurveReevaluatesAtItsPeakSpeeds) {
    TVehicle v = interpolated({{3200_fl, 300_fl}, {4400_fl, 269_fl}}, 1_fl, 0.9_fl);
    v.data.set_peak_torque_rpm(3200);
    v.data.set_peak_hp_rpm(4400);
    v.data.set_curve_valid(true);
    // Peak speeds are taken as given and just the values are worked out again: 300 x 0.9 = 270 at
    // 3200 rpm. The valid flag describes the fitted cubic, so it is switched off for an
    // interpolated curve.
    recalculate_engine_peaks(v);
    EXPECT_NEAR(ld(v.data.peak_torque()), 270.0L, 1e-8L);
    EXPECT_NEAR(ld(v.data.peak_hp()), 4400.0L / 5252 * 269 * 0.9L, 1e-8L);
    EXPECT_EQ(v.data.peak_torque_rpm(), 3200);
    EXPECT_FALSE(v.data.curve_valid());

    // With peak speeds of 0 there is no point to evaluate, so the old values 11 and 12 stay. The
    // valid flag is cleared all the same.
    TVehicle zero = interpolated({{3200_fl, 300_fl}, {4400_fl, 269_fl}});
    zero.data.set_peak_torque(11);
    zero.data.set_peak_hp(12);
    zero.data.set_curve_valid(true);
    recalculate_engine_peaks(zero);
    EXPECT_EQ(zero.data.peak_torque(), 11);
    EXPECT_EQ(zero.data.peak_hp(), 12);
    EXPECT_FALSE(zero.data.curve_valid());
}

TEST(RecalculateEnginePeaks, FittedCurveIsFittedAgainWithTheNewPowerFactor) {
    TVehicle v = interpolated({{3200_fl, 300_fl}, {4400_fl, 269_fl}}, 1_fl, 0.9_fl);
    v.data.set_curve_type(curve_polynomial_fit);
    recalculate_engine_peaks(v);
    EXPECT_TRUE(v.data.curve_valid());
    // The fit of the same table without a power factor peaks at 300.23. Scaling by 0.9 lowers the
    // torque but does not move the zero crossing, so max_rpm keeps its unscaled value.
    EXPECT_NEAR(ld(v.data.peak_torque()), 300.23L * 0.9L, 0.005L);
    EXPECT_EQ(v.data.max_rpm(), 6583);
    TVehicle other = v;
    // A curve type that is neither fitted nor interpolated must leave the record untouched, byte
    // for byte.
    other.data.set_curve_type(static_cast<TCurveType>(2));
    const TVehicleData before = other.data;
    recalculate_engine_peaks(other);
    EXPECT_EQ(other.data, before);
}

}  // namespace
}  // namespace kv::model
