// Shift points: for each pair of adjacent gears, the engine speed at which the
// vehicle accelerates as hard in the next gear as in the lower one, at the same
// road speed, from the fitted torque curve.
#pragma once

#include <array>

#include "model/real.h"
#include "model/vehicle.h"

namespace kv::run {

// Element g - 1 is the shift out of gear g, rpm; no_shift_rpm means no shift.
using TShiftRpms = std::array<Real, 5>;
inline constexpr int no_shift_rpm = 32767;

// coef: the net force on the vehicle in gear (1..6), lb, as the cubic
// coef[0] + coef[1] v + coef[2] v^2 + coef[3] v^3 in the road speed v, mph: tractive
// force minus rolling resistance and aerodynamic drag. slip: tire slip, %.
void net_force_poly(const model::TVehicle& v, std::array<Real, 4>& coef, int gear, const Float& slip);

// Fills shift_rpm (capped at max_rpm when it is positive) and sets the vehicle's
// shift_points_generated; without a final drive ratio and a tire size, or without
// the gears' effective masses, writes a console line and changes nothing.
void determine_shift_points(model::TVehicle& v, TShiftRpms& shift_rpm, const Real& max_rpm);

}  // namespace kv::run
