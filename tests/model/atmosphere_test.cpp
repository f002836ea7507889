/*
 * Compares the atmosphere functions with known figures and then drives them to their limits: dry
 * and saturated air, temperatures where the vapour pressure underflows, station pressure at or
 * below the vapour pressure, and absolute zero. power_correction returns its factor and also
 * leaves the air density in the shared atmosphere_state, so the tests read that state after the
 * call whose density they want. ld turns results into long double for comparisons within a
 * tolerance; plain equality is kept for results that must be exact.
 */
#include "model/atmosphere.h"

#include <cmath>
#include <gtest/gtest.h>

namespace kv::model {
namespace {

long double ld(const Float& x) { return to_long_double(x); }

TEST(VapourPressure, TableFormulasAndTheExtendedLineBelowZero) {
    // The tolerance follows the expected figure: 1e-9 where it is exact, wider where it is
    // rounded.
    struct Case {
        Float t_c;
        long double mmhg, tolerance;
    } cases[] = {
        {20_fl, 17.54L, 1e-9L},      {20.5_fl, 18.095L, 1e-9L}, {64_fl, 179.31L, 1e-9L},
        {64.5_fl, 185.63L, 5e-3L},   {65_fl, 189.40L, 5e-3L},   {-17_fl, 1.031L, 1e-9L},
        {-17.5_fl, 0.97928L, 5e-6L}, {-5.5_fl, 2.8795L, 1e-9L}, {0_fl, 4.579L, 1e-9L},
    };
    for (const auto& c : cases) EXPECT_NEAR(ld(vapour_pressure(c.t_c)), c.mmhg, c.tolerance) << ld(c.t_c);
}

TEST(ElevationPressureDrop, KnownElevations) {
    EXPECT_NEAR(ld(elevation_pressure_drop(1000_fl)), -1.0551798L, 1e-9L);
    EXPECT_NEAR(ld(elevation_pressure_drop(5280_fl)), -5.2669L, 5e-5L);
    EXPECT_EQ(elevation_pressure_drop(0_fl), 0);
}

TEST(Dewpoint, FromHumidity) {
    // With no humidity the result is absolute zero, -459.67 deg F, at both temperatures. Saturated
    // air gives its own temperature back at 60 but 19.895 at 20.
    struct Case {
        Float humidity, temperature;
        long double dewpoint, tolerance;
    } cases[] = {
        {0_fl, 60_fl, -459.67L, 1e-9L},  {0_fl, -40_fl, -459.67L, 1e-9L}, {100_fl, 60_fl, 60.0L, 1e-9L},
        {50_fl, 80_fl, 59.696L, 5e-4L},  {100_fl, 20_fl, 19.895L, 5e-4L},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(ld(dewpoint_from_humidity(c.humidity, c.temperature)), c.dewpoint, c.tolerance)
            << ld(c.humidity) << "% at " << ld(c.temperature);
    }
}

TEST(Humidity, FromDewpoint) {
    // A dewpoint above the temperature is held at 100 %.
    EXPECT_EQ(humidity_from_dewpoint(60_fl, 70_fl), 100);
    EXPECT_NEAR(ld(humidity_from_dewpoint(80_fl, 60_fl)), 50.54L, 5e-3L);
    const Real dewpoint = dewpoint_from_humidity(50_fl, 80_fl);
    EXPECT_NEAR(ld(humidity_from_dewpoint(80_fl, dewpoint)), 50.0L, 0.01L);
}

TEST(Humidity, FarBelowTheTableTheRatioOfTheFormulaStands) {
    // Both vapour pressures underflow to 0 at these temperatures.
    ASSERT_EQ(vapour_pressure((-2000_fl - 32) * 5 / 9), 0);
    // 9 deg F apart is 5 deg C, hence the 5 in the exponent; the result is about 54.58 %. Dividing
    // the two pressures would be 0 / 0.
    EXPECT_NEAR(ld(humidity_from_dewpoint(-2000_fl, -2009_fl)), 100 * std::exp(-0.1211L * 5), 1e-9L);
    EXPECT_EQ(humidity_from_dewpoint(-2000_fl, -2000_fl), 100);
}

TEST(PowerCorrection, StandardDayIsOneAndSetsTheDensity) {
    EXPECT_NEAR(ld(power_correction(60_fl, 0_fl, 29.92_fl, 0_fl)), 1.0L, 1e-9L);
    EXPECT_NEAR(ld(atmosphere_state.air_density_kg), 1.22319L, 5e-6L);
    EXPECT_NEAR(ld(air_density(60_fl, 0_fl, 29.92_fl, 0_fl)), 0.0023734L, 5e-8L);
    EXPECT_EQ(atmosphere_state.air_density_slug, air_density(60_fl, 0_fl, 29.92_fl, 0_fl));
}

TEST(PowerCorrection, HotHumidSiteAboveSeaLevel) {
    const Real correction = power_correction(90_fl, 50_fl, 29.5_fl, 1000_fl);
    EXPECT_NEAR(ld(correction), 1.12886L, 5e-6L);
    EXPECT_NEAR(ld(1 / correction), 0.88585L, 5e-6L);
    EXPECT_NEAR(ld(air_density(90_fl, 50_fl, 29.5_fl, 1000_fl)), 0.0021130L, 5e-8L);
}

TEST(PowerCorrection, VeryColdDenseSiteIsNegative) {
    EXPECT_NEAR(ld(power_correction(-300_fl, 0_fl, 99.99_fl, -20000_fl)), -0.0225L, 5e-5L);
}

TEST(PowerCorrection, StationPressureAtOrBelowTheVapourPressureIsNegative) {
    // At 100 % and 150 deg F the vapour pressure is about 7.6 inHg: pick the barometer
    // that puts the station pressure exactly on it.
    const Real e_in = vapour_pressure((150_fl - 32) * 5 / 9) * 0.03937007874015748_fl;
    // At 100 % humidity and elevation 0 the vapour takes up the whole station pressure, and the
    // factor is -(100 / 85 - 1), about -0.17647.
    const Real at = power_correction(150_fl, 100_fl, e_in, 0_fl);
    EXPECT_NEAR(ld(at), ld(-(100 / 85_fl - 1)), 1e-12L);
    EXPECT_TRUE(is_finite(atmosphere_state.air_density_kg.value()));
    EXPECT_GT(atmosphere_state.air_density_kg, 0);
    const Real below = power_correction(150_fl, 100_fl, 5_fl, 0_fl);
    EXPECT_LT(below, 0);
    // Barometer 5 at 35000 ft: the station pressure itself is negative.
    EXPECT_LT(power_correction(60_fl, 0_fl, 5_fl, 35000_fl), 0);
}

TEST(PowerCorrection, AtOrBelowAbsoluteZeroThereIsNoAir) {
    // -459.67 deg F rounds to a hair above 0 K: the formulas still have a (huge) value there.
    EXPECT_TRUE(is_finite(power_correction(-459.67_fl, 0_fl, 29.92_fl, 0_fl).value()));
    // These lie below absolute zero: the factor takes the same limit as with no dry air, and the
    // densities are exactly 0.
    for (Float t : {-459.7_fl, -500_fl, -1e30_fl}) {
        EXPECT_NEAR(ld(power_correction(t, 0_fl, 29.92_fl, 0_fl)), ld(-(100 / 85_fl - 1)), 1e-12L) << ld(t);
        EXPECT_EQ(atmosphere_state.air_density_kg, 0);
        EXPECT_EQ(air_density(t, 50_fl, 29.92_fl, 0_fl), 0);
    }
}

}  // namespace
}  // namespace kv::model
