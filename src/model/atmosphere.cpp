/*
 * Converts deg F inputs to deg C and builds on one saturation pressure function: the dewpoint is
 * found by searching it backwards, the humidity as a ratio of two of its values, and the power
 * factor from the vapour's share of the station pressure. The density comes out of the power
 * factor calculation as a side effect in the shared atmosphere_state, which each later call
 * overwrites.
 */
#include "model/atmosphere.h"

#include "model/units.h"

#include <array>

namespace kv::model {

TAtmosphereState atmosphere_state;

namespace {

constexpr int table_first_c = -17;
constexpr int table_last_c = 65;

// Saturation vapour pressure of water, mmHg, at each whole degree from -17 to 65 deg C.
const std::array<Real, table_last_c - table_first_c + 1>& vapour_pressure_table() {
    static const std::array<Real, table_last_c - table_first_c + 1> table = {
        1.031_fl,  1.132_fl,  1.241_fl,  1.361_fl,  1.49_fl,   1.632_fl,  1.785_fl,  1.95_fl,   2.131_fl,  2.326_fl,
        2.537_fl,  2.765_fl,  3.013_fl,  3.28_fl,   3.568_fl,  3.88_fl,   4.217_fl,  4.579_fl,  4.926_fl,  5.294_fl,
        5.685_fl,  6.101_fl,  6.543_fl,  7.013_fl,  7.513_fl,  8.045_fl,  8.609_fl,  9.209_fl,  9.844_fl,  10.52_fl,
        11.23_fl,  11.99_fl,  12.79_fl,  13.63_fl,  14.53_fl,  15.48_fl,  16.48_fl,  17.54_fl,  18.65_fl,  19.83_fl,
        21.07_fl,  22.38_fl,  23.76_fl,  25.21_fl,  26.74_fl,  28.35_fl,  30.04_fl,  31.82_fl,  33.7_fl,   35.66_fl,
        37.73_fl,  39.9_fl,   42.18_fl,  44.56_fl,  47.07_fl,  49.69_fl,  52.44_fl,  55.32_fl,  58.34_fl,  61.5_fl,
        64.8_fl,   68.26_fl,  71.88_fl,  75.65_fl,  79.6_fl,   83.71_fl,  88.02_fl,  92.51_fl,  97.2_fl,   102.09_fl,
        107.2_fl,  112.51_fl, 118.04_fl, 123.8_fl,  129.82_fl, 136.08_fl, 142.6_fl,  149.38_fl, 156.43_fl, 163.77_fl,
        171.38_fl, 179.31_fl, 187.54_fl,
    };
    return table;
}

// Degree -17 is index 0 and degree 65 index 82; the index is not checked, so callers must stay in
// that range.
const Real& table_entry(long long degree_c) { return vapour_pressure_table()[degree_c - table_first_c]; }

const Real mech_efficiency_pct = 85_fl;

Float to_celsius(const Real& t_f) { return (t_f - 32) * 5 / 9; }
Float to_fahrenheit(const Real& t_c) { return t_c * 1.8_fl + 32; }

}  // namespace

Real elevation_pressure_drop(Real h) { return -0.001068652_fl * h + 1.34722e-8_fl * (h * h); }

Real vapour_pressure(Real t) {
    // The line between two entries needs t's upper neighbour, so 64 is the last temperature the
    // table can serve, with 65 as its upper entry.
    if (t > 64) return 13.876_fl * Exp(0.040211_fl * t);
    if (t < -17) return 8.1524_fl * Exp(0.1211_fl * t);
    // A negative fractional t extends the line through Trunc(t) and Trunc(t) + 1.
    const long long whole = Trunc(t);
    // For t = 20.5 the entries are 17.54 and 18.65, giving 17.54 + 0.5 * 1.11 = 18.095 mmHg.
    const long long i = whole + 1;
    const Real f = t - whole;
    const Real d = table_entry(i) - table_entry(i - 1);
    return table_entry(i - 1) + f * d;
}

Real dewpoint_from_humidity(Real humidity, Real temperature) {
    // Dry air has no dewpoint; absolute zero in deg F stands for it.
    if (humidity == 0) return -459.67_fl;
    const Real tc = to_celsius(temperature);
    const Real e = humidity / 100 * vapour_pressure(tc);
    // The search stops at the first whole degree whose pressure reaches e, then interpolates back
    // to the degree below. At 68 deg F and 50 %, e is 8.77 mmHg, between 8.609 at 9 and 9.209 at
    // 10 deg C, so d is about 9.27 deg C or 48.7 deg F.
    int i = -273;
    while (i <= 100 && e > vapour_pressure(i)) ++i;
    const Real below = vapour_pressure(i - 1);
    const Real d = (i - 1) + (e - below) / (vapour_pressure(i) - below);
    // The dewpoint is capped at the air temperature, which matters for a humidity above 100 %.
    if (tc >= d) return to_fahrenheit(d);
    return to_fahrenheit(tc);
}

Real humidity_from_dewpoint(Real temperature, Real dewpoint) {
    const Real tc = to_celsius(temperature);
    const Real dc = to_celsius(dewpoint);
    if (tc < dc) return 100;
    const Real saturated = vapour_pressure(tc);
    // Far below -17 deg C both pressures underflow to 0; their ratio is still the
    // ratio of the exponential formula.
    if (saturated == 0) return Exp(0.1211_fl * (dc - tc)) * 100;
    return vapour_pressure(dc) / saturated * 100;
}

Real power_correction(Real temperature, Real humidity, Real barometer, Real elevation) {
    const Real p = barometer + elevation_pressure_drop(elevation);
    const Real tc = to_celsius(temperature);
    const Real e_mm = humidity / 100 * vapour_pressure(tc);
    const Real e_in = e_mm * in_per_mm;
    // At standard conditions the pressure ratio and the root are both 1, so the factor is k - (k -
    // 1) = 1; no_air is about -0.176.
    const Float k = 100 / mech_efficiency_pct;
    // The factor with its pressure and temperature term at 0: no air, no power.
    const Float no_air = -(k - 1);
    // Tested first, because the division and the root below need a positive absolute temperature.
    if (tc + kelvin_at_0_c <= 0) {
        atmosphere_state.air_density_kg = 0;
        return no_air;
    }
    // Stored before the pressure test below, so that early return also leaves a density for the
    // current inputs.
    atmosphere_state.air_density_kg = 353.155635_fl / (tc + kelvin_at_0_c) * (mm_per_in * p - 0.3783_fl * e_mm) / 760;
    if (p - e_in == 0) return no_air;
    return k * (standard_barometer_inhg / (p - e_in)) * Sqrt((tc + kelvin_at_0_c) / 288.7055555555556_fl) - (k - 1);
}

Real air_density(Real temperature, Real humidity, Real barometer, Real elevation) {
    // Called only for the air_density_kg it stores; the factor is dropped.
    power_correction(temperature, humidity, barometer, elevation);
    atmosphere_state.air_density_slug = atmosphere_state.air_density_kg * 0.0019403244856094984_fl;
    return atmosphere_state.air_density_slug;
}

}  // namespace kv::model
