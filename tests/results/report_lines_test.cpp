/*
 * Checks text lines of a run report character for character: the heading, the derived vehicle data
 * and the torque line. The vehicle tests start from a TVehicle set up by Init, change its data
 * through setters, call the model's recalculation where a case includes it, and compare the
 * strings that come back. Line-drawing characters and the superscript two are code page 437 bytes,
 * written as hex escapes.
 */
#include "results/report_lines.h"

#include <gtest/gtest.h>

#include "model/derived.h"
#include "model/vehicle.h"

namespace kv::results {
namespace {

// The number is padded to two digits but not cut to them, so 5 becomes 05 while 2024 keeps its
// four digits.
TEST(TwoDigits, LeadingZero) {
    EXPECT_EQ(two_digits(0), "00");
    EXPECT_EQ(two_digits(5), "05");
    EXPECT_EQ(two_digits(10), "10");
    EXPECT_EQ(two_digits(59), "59");
    EXPECT_EQ(two_digits(2024), "2024");
}

// The name is padded to 20 columns, the product text takes 26, the date is right-aligned in 22,
// and three spaces and the time end the line at 79 columns. A name of 20 letters still gets a
// space after it, which makes 80.
TEST(ReportHeading, NameDateAndTime) {
    const std::string product = "Kestrelvane for DOS v3.0f ";
    struct Case {
        const char* name;
        // Year, month, day and weekday, with 0 for Sunday.
        dos::TDosDate date;
        // Hour, minute, second and hundredths; the hundredths are dropped, so 99 does not round
        // 23:59:59 up.
        dos::TDosTime time;
        std::string line;
    } cases[] = {
        {"", {2024, 4, 1, 1}, {9, 5, 7, 0}, std::string(20, ' ') + product + "      Monday, 4/1/2024   09:05:07"},
        {"CAR", {1999, 12, 31, 5}, {23, 59, 59, 99},
         "CAR" + std::string(17, ' ') + product + "    Friday, 12/31/1999   23:59:59"},
        {"ABCDEFGHIJKLMNOPQRST", {2025, 9, 10, 3}, {0, 0, 0, 0},
         "ABCDEFGHIJKLMNOPQRST " + product + "  Wednesday, 9/10/2025   00:00:00"},
        {"SUNDAY", {2000, 1, 2, 0}, {12, 30, 0, 0}, "SUNDAY" + std::string(14, ' ') + product + "      Sunday, 1/2/2000   12:30:00"},
    };
    for (const auto& c : cases) EXPECT_EQ(report_heading(c.name, c.date, c.time), c.line) << c.name;
}

// The right-hand end of a mass factor row. The caller passes the factor already padded to eight
// columns.
std::string mf_cell(int gear, const char* mf) { return std::to_string(gear) + "  \xB3" + mf; }

// The default vehicle's derived data, line by line.
TEST(DerivedDataLines, DefaultVehicle) {
    model::TVehicle v;
    v.Init("");
    const std::string rule(80, '\xCD');
    const std::string pad24(24, ' ');
    const std::vector<std::string> expected = {
        rule,
        "Rolling Resistance = Weight*(0.831E-2 + 0.831E-4*MPH + 0.000E-6*MPH\xFD).",
        "Tractive Correction= Fg*(-0.023 + 0.0502/(car_weight*0.4)*Wdr)/Re",
        std::string(45, ' ') + "Gear \xB3 Mass Factor",
        "Rotational Inertia (slug-ft\xFD):" + std::string(17, ' ') + mf_cell(1, "    1.29"),
        "   Engine       - 0.268" + pad24 + mf_cell(2, "    1.13"),
        "   Transmission - 0.030" + pad24 + mf_cell(3, "    1.08"),
        "   DriveShaft   - 0.138" + pad24 + mf_cell(4, "    1.06"),
        "   Driveline    - 1.608" + pad24 + mf_cell(5, "    1.05"),
        "   Non-Drive    - 1.608" + pad24 + mf_cell(6, "    0.00"),
        rule,
    };
    const std::vector<std::string> lines = derived_data_lines(v);
    EXPECT_EQ(lines, expected);
    // Entries 3 to 9 are the table heading and the six gear rows, whose bars must line up although
    // the texts before them differ in length.
    for (std::size_t i = 3; i <= 9; ++i) EXPECT_EQ(lines[i].find('\xB3'), 50u) << i;  // column 51
}

// Other vehicles: the rows that change with them.
TEST(DerivedDataLines, TableOfVehicles) {
    struct Case {
        const char* what;
        // A plain function pointer is enough, since the lambdas capture nothing.
        void (*edit)(model::TVehicle&);
        // Index into the returned lines: 0 is the upper rule, 10 the lower one.
        std::size_t line;
        std::string text;
    } cases[] = {
        {"drag slick", [](model::TVehicle& v) {
             v.data.set_tire_type(model::tire_drag_slick);
             v.data.set_unloaded_diameter(30);
             v.data.set_wheel_size(15);
             v.data.set_tread_width(10);
             model::reset_rolling_resistance(v);
         }, 1, "Rolling Resistance = Weight*(1.277E-2 + 0.851E-4*MPH + 0.000E-6*MPH\xFD)."},
        {"drag slick", [](model::TVehicle& v) {
             v.data.set_tire_type(model::tire_drag_slick);
             v.data.set_unloaded_diameter(30);
             model::reset_rolling_resistance(v);
         }, 2, "Tractive Correction= Fg*(-0.024 + 0.0366/(car_weight*0.4)*Wdr)/Re"},
        {"unknown tire type", [](model::TVehicle& v) {
             // The cast puts in a bare number instead of a named type; the line then shows 1.000
             // for the first two coefficients.
             v.data.set_tire_type(static_cast<model::TTireType>(3));
             model::reset_rolling_resistance(v);
         }, 1, "Rolling Resistance = Weight*(1.000E-2 + 1.000E-4*MPH + 0.000E-6*MPH\xFD)."},
        {"coefficients of its own", [](model::TVehicle& v) {
             // The exponents in the text are fixed and the values are scaled to them: 0.0123456
             // prints as 1.235E-2, 0.000045 as 0.450E-4.
             v.data.set_rl0(0.0123456_fl);
             v.data.set_rl1(0.000045_fl);
             v.data.set_rl2(0.0000012_fl);
             v.data.set_tractive_corr_a(0.125_fl);
             v.data.set_tractive_corr_b(-0.04_fl);
         }, 1, "Rolling Resistance = Weight*(1.235E-2 + 0.450E-4*MPH + 1.200E-6*MPH\xFD)."},
        {"coefficients of its own", [](model::TVehicle& v) {
             // The first value has three decimals, the second four, and the plus sign stays in
             // front of a negative one.
             v.data.set_tractive_corr_a(0.125_fl);
             v.data.set_tractive_corr_b(-0.04_fl);
         }, 2, "Tractive Correction= Fg*(0.125 + -0.0400/(car_weight*0.4)*Wdr)/Re"},
        {"six gears", [](model::TVehicle& v) {
             // Gear 6 reads 0.00 on the default vehicle; with a ratio, an efficiency and an
             // inertia of its own it gets a factor of 1.04.
             v.data.set_gear_ratio(6, 0.5_fl);
             v.data.set_gear_efficiency(6, 0.99_fl);
             v.data.set_trans_inertia(6, 0.03_fl);
             model::calc_effective_mass(v);
         }, 9, "   Non-Drive    - 1.608" + std::string(24, ' ') + mf_cell(6, "    1.04")},
        {"no weight", [](model::TVehicle& v) { v.data.set_car_weight(0); }, 4,
         "Rotational Inertia (slug-ft\xFD):" + std::string(17, ' ') + mf_cell(1, "    0.00")},
        {"no weight", [](model::TVehicle& v) { v.data.set_car_weight(0); }, 8,
         "   Driveline    - 1.608" + std::string(24, ' ') + mf_cell(5, "    0.00")},
    };
    // Each case edits a fresh vehicle, so none sees another's changes. In the cases without weight
    // the factors read 0.00 while the inertia in the same row stays.
    for (const auto& c : cases) {
        model::TVehicle v;
        v.Init("");
        c.edit(v);
        EXPECT_EQ(derived_data_lines(v)[c.line], c.text) << c.what;
    }
}

TEST(TorqueDataLine, KindAndTimeStep) {
    model::TVehicle v;
    v.Init("");
    EXPECT_EQ(torque_data_line(v, Real(0.01_fl)),
              "Polynomial generated Torque Data.              Iteration Time Step = 0.0100");
    // The gap before the time step is a fixed run of spaces, so the shorter text moves the step to
    // the left.
    v.data.set_curve_type(model::curve_interpolate);
    EXPECT_EQ(torque_data_line(v, Real(0.0025_fl)), "Interpolated Torque Data.              Iteration Time Step = 0.0025");
}

}  // namespace
}  // namespace kv::results
