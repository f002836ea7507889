// Quantities derived from other fields of the vehicle record and written back
// into it: gear count, effective mass per gear, default coast resistance and
// default rotating inertias.
#pragma once

#include <cstdint>

#include "model/vehicle.h"

namespace kv::model {

// The message of reset_rotational_inertia without a weight: the Rotational Inertia topic.
inline constexpr std::uint16_t hcNoWeight = 2095;

// Leading gear ratios > 0, at most 6: a ratio of 0 ends the gearbox.
int num_gears(const TVehicle& v);

// effective_mass[1..n] in slugs from weight, inertias and ratios; 0 above n.
void calc_effective_mass(TVehicle& v);

// rl0..rl2 for the tire type, and the tractive correction of the three known types.
void reset_rolling_resistance(TVehicle& v);

// Inertias estimated from the weight, then the effective masses; without a
// positive weight only the message box.
void reset_rotational_inertia(TVehicle& v);

}  // namespace kv::model
