// The force and load models of a simulation step: tire traction, rolling
// resistance with the tire loss, aerodynamic drag and lift, weight transfer and
// the growth of a drag slick.
#pragma once

#include "model/real.h"
#include "run/chronology.h"
#include "run/run_state.h"
#include "run/run_vehicle.h"

namespace kv::run {

// Friction coefficient at tire slip s (%) for slip constant k (%): rises from 0,
// peaks near s = k with 0.98645 x peak_mu, then falls almost linearly.
Float traction_curve(const Float& peak_mu, const Float& s, const Float& k);

// traction_coef and tractive_force at the present tire slip.
void apply_traction(TRunState& s, const Real& tire_slip, const Real& slip_constant);

// The tire loss's tractive correction is taken against this share of the car weight.
inline const Float tire_loss_weight_share = 0.4_fl;

// current_mph, tire_loss and rolling_force (the tire loss included).
void apply_rolling_resistance(TRunState& s, const TRunVehicle& v);

// air_speed, yaw_angle, drag_force, lift_force and effective_weight at the present speed.
void apply_aerodynamics(TRunState& s, const TRunVehicle& v);

// driven_load from effective_weight, drag_force and accel. A rear-drive load above
// the effective weight is limited to it and marks the line in progress with "*"
// while that line is not longer than an event line. An invalid drive type leaves
// the load and writes its error line, ended when end_error_line is set.
void apply_weight_transfer(TRunState& s, const TRunVehicle& v, TChronology& c, bool end_error_line);

// Rolling radius in ft of a drag slick at input shaft speed input_rpm in gear g.
Float slick_radius(const TRunVehicle& v, const Float& input_rpm, int g);

// 840.3381 / revs_per_mile: the rolling radius in ft.
Float rolling_radius(const Float& revs_per_mile);

// The open differential's share of the inertial load: 13/59 x 115/143.
Float open_diff_factor_a();
Float open_diff_factor_b();

}  // namespace kv::run
