// The lines of the output report that are text rather than screen images: the
// heading, the derived vehicle data between two rules and the line of the torque data
// and the time step. Code page 437, without line ends.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/real.h"
#include "platform/dos/date_time.h"

namespace kv::model {
class TVehicle;
}

namespace kv::results {

// By the DOS day of the week, 0 = Sunday.
inline constexpr std::array<std::string_view, 7> weekday_names{
    "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

// n in decimal, with a leading "0" when that is one digit long.
std::string two_digits(std::uint16_t n);

// Profile name padded to 20 columns (at least one blank), the product and version,
// the date right-aligned in 22 columns ("%10s, %d/%d/%d") and the time hh:mm:ss.
std::string report_heading(std::string_view profile_name, const dos::TDosDate& date, const dos::TDosTime& time);

// The derived data from one rule of 80 characters 205 to the other: rolling resistance,
// tractive correction, the mass-factor heading and the six rows of inertias and mass
// factors (always six, whatever the gear count); eleven lines.
std::vector<std::string> derived_data_lines(const model::TVehicle& v);

// The kind of torque data and the iteration time step (s).
std::string torque_data_line(const model::TVehicle& v, const Real& time_step);

}  // namespace kv::results
