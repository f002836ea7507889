/*
 * Builds the text lines of the report as strings, reading the vehicle and the given date, time and
 * time step without changing them. The columns are made by counted blanks and fixed number widths,
 * so a label and the blanks after it have to be changed together.
 */
#include "results/report_lines.h"

#include "model/number_format.h"
#include "model/units.h"
#include "model/vehicle.h"

namespace kv::results {

namespace {

constexpr char superscript_two = '\xFD';   // 253
constexpr char single_vertical = '\xB3';   // 179
constexpr char double_horizontal = '\xCD';  // 205
constexpr std::size_t heading_name_width = 20;
constexpr std::string_view product = "Kestrelvane for DOS ";
constexpr std::string_view version = "v3.0f";

std::string blanks(std::size_t n) { return std::string(n, ' '); }

// Parentheses are needed: in braces the 80 would be taken as a character, not as a count.
std::string rule() { return std::string(80, double_horizontal); }

// effective_mass x g / car_weight; a weight of 0 (possible only in a damaged profile)
// gives 0 rather than a division by zero.
Float mass_factor(const model::TVehicleData& d, int gear) {
    if (d.car_weight() == 0) return 0;
    return d.effective_mass(gear) * model::g_ft_per_s2 / d.car_weight();
}

// The gear digit and two blanks put the vertical bar at column 51 when 47 characters precede the
// cell, right under the bar of the "Gear" heading (45 blanks and 5 characters).
std::string mass_factor_cell(const model::TVehicleData& d, int gear) {
    return std::to_string(gear) + "  " + single_vertical + fix(mass_factor(d, gear), 8, 2);
}

// Labels are 18 characters long, so 18 + 5 + 24 gives the 47 that mass_factor_cell's alignment
// needs.
std::string inertia_row(std::string_view label, const Real& inertia) {
    return std::string(label) + fix(inertia, 5, 3) + blanks(24);
}

}  // namespace

std::string two_digits(std::uint16_t n) {
    std::string s = std::to_string(n);
    return s.size() == 1 ? "0" + s : s;
}

std::string report_heading(std::string_view profile_name, const dos::TDosDate& date, const dos::TDosTime& time) {
    std::string line(profile_name);
    line += blanks(profile_name.size() < heading_name_width ? heading_name_width - profile_name.size() : 1);
    line += product;
    line += version;
    line += ' ';
    // A day number outside the table gives a blank name instead of a read past its end.
    const std::string_view weekday = date.day_of_week < weekday_names.size() ? weekday_names[date.day_of_week] : "";
    const std::string date_text = pad(weekday, 10) + ", " + std::to_string(date.month) + "/" +
                                  std::to_string(date.day) + "/" + std::to_string(date.year);
    // The longest usual date, 10 for the weekday, 2 for the comma and blank and 10 for the
    // figures, just fills the 22 columns.
    line += pad(date_text, 22);
    line += "   ";
    line += two_digits(time.hour) + ":" + two_digits(time.minute) + ":" + two_digits(time.second);
    return line;
}

std::vector<std::string> derived_data_lines(const model::TVehicle& v) {
    const model::TVehicleData& d = v.data;
    std::vector<std::string> lines;
    lines.push_back(rule());
    // Each coefficient is scaled by the inverse of the exponent printed after it: 0.015 shows as
    // 1.500E-2. Factor and exponent text must change together.
    lines.push_back("Rolling Resistance = Weight*(" + fix(d.rl0() * 100.0_fl, 5, 3) + "E-2 + " +
                    fix(d.rl1() * 10000.0_fl, 5, 3) + "E-4*MPH + " + fix(d.rl2() * 1000000.0_fl, 5, 3) + "E-6*MPH" +
                    superscript_two + ").");
    lines.push_back("Tractive Correction= Fg*(" + fix(d.tractive_corr_a(), 5, 3) + " + " +
                    fix(d.tractive_corr_b(), 6, 4) + "/(car_weight*0.4)*Wdr)/Re");
    lines.push_back(blanks(45) + "Gear " + single_vertical + " Mass Factor");
    lines.push_back(std::string("Rotational Inertia (slug-ft") + superscript_two + "):" + blanks(17) +
                    mass_factor_cell(d, 1));
    // Inertia and mass factor merely share a row: the left side names a component, the right side
    // counts on through gears 2 to 6.
    lines.push_back(inertia_row("   Engine       - ", d.engine_inertia()) + mass_factor_cell(d, 2));
    lines.push_back(inertia_row("   Transmission - ", d.trans_inertia(1)) + mass_factor_cell(d, 3));
    lines.push_back(inertia_row("   DriveShaft   - ", d.driveshaft_inertia()) + mass_factor_cell(d, 4));
    lines.push_back(inertia_row("   Driveline    - ", d.driveline_inertia()) + mass_factor_cell(d, 5));
    lines.push_back(inertia_row("   Non-Drive    - ", d.nondrive_inertia()) + mass_factor_cell(d, 6));
    lines.push_back(rule());
    return lines;
}

std::string torque_data_line(const model::TVehicle& v, const Real& time_step) {
    const std::string_view kind = v.data.curve_type() == model::curve_polynomial_fit
                                      ? "Polynomial generated Torque Data."
                                      : "Interpolated Torque Data.";
    return std::string(kind) + "              Iteration Time Step = " + fix(time_step, 6, 4);
}

}  // namespace kv::results
