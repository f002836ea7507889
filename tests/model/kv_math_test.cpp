/*
 * Exercises power and the polynomial routines poly_value, poly_slope and poly_root, both on
 * ordinary input and where the plain formula fails: a negative base with a fractional exponent, 0
 * to a negative power, a zero slope, no real root. Polynomials are passed as coefficients in
 * ascending order with a count. RecordingUi stands in for the screen and keeps what power shows
 * there as a list of events.
 */
#include "model/kv_math.h"

#include <array>
#include <gtest/gtest.h>

#include "model/recording_ui.h"

namespace kv::model {
namespace {

long double ld(const Float& x) { return to_long_double(x); }

TEST(Power, WholeAndFractionalExponents) {
    testing::RecordingUi ui;
    struct Case {
        Float x, y;
        long double expected;
    } cases[] = {
        {2_fl, 3_fl, 8}, {2_fl, -2_fl, 0.25L}, {5_fl, 0_fl, 1}, {0_fl, 0_fl, 1}, {0_fl, 3_fl, 0},
        {4_fl, 0.5_fl, 2}, {0_fl, 0.5_fl, 0}, {-2_fl, 3_fl, -8}, {-2_fl, -3_fl, -0.125L},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(ld(power(c.x, c.y)), c.expected, 1e-11L) << ld(c.x) << " ^ " << ld(c.y);
    }
    // None of these cases may reach the error message, not even the negative bases, whose
    // exponents are whole.
    EXPECT_TRUE(ui.events.empty());
}

TEST(Power, RoundsTheRunningProductAtEachStep) {
    // 1.1^3 with a rounding after each product equals ((1.1 * 1.1) rounded * 1.1) rounded.
    Real x = 1.1_fl;
    // Storing into a Real rounds, so step is rounded once per product.
    Real step = x * x;
    step = step * x;
    EXPECT_EQ(power(x, 3).value(), step.value());
}

TEST(Power, NegativeBaseWithFractionalExponentShowsTheConsoleMessage) {
    testing::RecordingUi ui;
    const Real r = power(-2_fl, 0.5_fl);
    EXPECT_EQ(r, 0);
    const std::vector<std::string> expected = {
        "clear", "write:Bad value passed to power function. See kv_math.\r\n", "key"};
    EXPECT_EQ(ui.events, expected);
}

TEST(Power, ZeroToANegativeWholePowerGivesTheLargestReal) {
    EXPECT_EQ(power(0_fl, -1_fl), real_max());
    EXPECT_EQ(power(0_fl, -4_fl), real_max());
    // A product that underflows to 0 is the same case.
    EXPECT_EQ(power(1e-30_fl, -2_fl), real_max());
}

TEST(PolyRoot, ConvergesFromEitherSide) {
    const std::array<Real, 10> c = {-4_fl, 0_fl, 1_fl};
    EXPECT_NEAR(ld(poly_root(c, 3, 3_fl)), 2.0L, 1e-9L);
    EXPECT_NEAR(ld(poly_root(c, 3, -3_fl)), -2.0L, 1e-9L);
}

TEST(PolyRoot, LinearPolynomialTakesOneStep) {
    const std::array<Real, 10> c = {-6_fl, 3_fl};
    // Newton's step lands on the root of a line from any start: from 0, 0 - (-6) / 3 = 2.
    for (Float x0 : {-1000_fl, 0_fl, 2_fl, 17.5_fl}) EXPECT_EQ(poly_root(c, 2, x0), 2);
}

TEST(PolyRoot, WithoutARealRootReturnsThe199thIterate) {
    const std::array<Real, 10> c = {1_fl, 0_fl, 1_fl};
    Real x = 2_fl;
    // The same Newton step done by hand; equality of the results fixes the number of iterations at
    // 199.
    for (int step = 1; step <= 199; ++step) x = x - poly_value(c, 3, x) / poly_slope(c, 3, x);
    const Real root = poly_root(c, 3, 2_fl);
    EXPECT_EQ(root.value(), x.value());
    EXPECT_GE(ld(Abs(poly_value(c, 3, root))), 0.000005L);
}

TEST(PolyRoot, ZeroSlopeStopsAtTheCurrentIterate) {
    // All coefficients 0 (a torque multiplier of 0): value and slope vanish everywhere.
    const std::array<Real, 10> zero{};
    // A further step would divide by 0, so the start value comes back.
    EXPECT_EQ(poly_root(zero, 4, 3500_fl), 3500);
    // x^2 + 1 starting on its flat point.
    const std::array<Real, 10> c = {1_fl, 0_fl, 1_fl};
    EXPECT_EQ(poly_root(c, 3, 0_fl), 0);
}

TEST(PolyValue, SumsInAscendingOrderAndHandlesShortCounts) {
    const std::array<Real, 10> c = {1_fl, 2_fl, 3_fl, 4_fl};
    // 1 + 4 + 12 + 32 = 49.
    EXPECT_EQ(poly_value(c, 4, 2_fl), 49);
    EXPECT_EQ(poly_slope(c, 4, 2_fl), 2 + 12 + 48);
    EXPECT_EQ(poly_slope(c, 1, 2_fl), 0);
    EXPECT_EQ(poly_value(c, 0, 2_fl), 0);
    EXPECT_EQ(poly_value(c, -3, 2_fl), 0);
    // A count beyond the coefficients given is clamped to them.
    EXPECT_EQ(poly_value(std::span<const Real>(c).first(2), 9, 2_fl), 5);
}

}  // namespace
}  // namespace kv::model
