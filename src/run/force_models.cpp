/*
 * Computes the forces of a simulation step, with each result left in the run state for the next
 * function to read. Traction gives the tractive force that the tire loss needs; aerodynamics gives
 * the drag and effective weight that weight transfer turns into driven load, and that load feeds
 * the next traction call. Calling them in another order mixes values of different steps.
 */
#include "run/force_models.h"

#include "model/units.h"

namespace kv::run {

Float traction_curve(const Float& peak_mu, const Float& s, const Float& k) {
    // At s = k the bracket is 0.9850 x 1.07 - 0.0675, which gives the 0.98645 peak factor.
    return peak_mu * ((1 - Exp(-4.2_fl * s / k)) * 1.07_fl - 0.0675_fl * s / k);
}

void apply_traction(TRunState& s, const Real& tire_slip, const Real& slip_constant) {
    s.traction_coef = traction_curve(s.peak_mu, tire_slip, slip_constant);
    s.tractive_force = s.traction_coef * s.driven_load;
}

void apply_rolling_resistance(TRunState& s, const TRunVehicle& v) {
    Real& mph = run_globals.current_mph;
    mph = s.speed * model::mph_per_ft_per_s;
    // When the driven load is 40 % of the car weight the ratio is 1 and the correction is simply a
    // + b.
    s.tire_loss = s.tractive_force *
                  (v.tractive_corr_a + v.tractive_corr_b * s.driven_load / (v.car_weight * tire_loss_weight_share)) /
                  s.tire_radius;
    s.rolling_force = s.effective_weight * (v.rl0 + v.rl1 * mph + v.rl2 * mph * mph) + s.tire_loss;
}

void apply_aerodynamics(TRunState& s, const TRunVehicle& v) {
    s.air_speed = s.speed + s.headwind;
    if (s.crosswind == 0) {
        s.yaw_angle = 0;  // ArcTan(0 / air_speed), also when the air stands
    } else if (s.air_speed == 0) {  // standing air: the relative wind comes from the side alone
        s.yaw_angle = (s.crosswind > 0 ? 1_fl : -1_fl) * 1.5707963267948966_fl;
    } else {
        s.yaw_angle = ArcTan(s.crosswind / s.air_speed);
    }
    // half_rho_area already holds the half, the density and the frontal area. The yaw angle is
    // squared, so the side the wind comes from does not matter.
    s.drag_force = s.half_rho_area * (v.drag_coeff + 0.614_fl * Sqr(s.yaw_angle)) * s.air_speed * s.air_speed;
    // Lift scales with the drag; without a drag coefficient it follows the dynamic pressure alone.
    if (v.drag_coeff == 0) {
        s.lift_force = s.half_rho_area * v.lift_coeff * s.air_speed * s.air_speed;
    } else {
        // Dividing by the coefficient keeps the yaw share of the drag in the lift.
        s.lift_force = s.drag_force / v.drag_coeff * v.lift_coeff;
    }
    s.effective_weight = v.car_weight - s.lift_force;
}

Float open_diff_factor_a() { return 13_fl / 59; }
Float open_diff_factor_b() { return 115_fl / 143; }

void apply_weight_transfer(TRunState& s, const TRunVehicle& v, TChronology& c, bool end_error_line) {
    const Real& wb = v.wheelbase;
    switch (v.drive_type) {
    case model::drive_rear: {
        // Static share plus the moments of drag and acceleration over the wheelbase; the
        // front-drive case subtracts the same two moments.
        Float load = s.effective_weight * s.rear_arm / wb + s.drag_force * s.drag_height / wb +
                     s.vehicle_mass * s.accel * s.cg_height / wb;
        if (v.diff_type != model::diff_limited_slip)
            load = load - s.vehicle_mass * 2 * s.accel / v.final_drive_ratio * open_diff_factor_a() * open_diff_factor_b();
        s.driven_load = load;
        if (s.driven_load > s.effective_weight) {
            // Each limited step adds one star until the line holds 54 characters.
            if (c.line_length() < 54) c.write("*");
            s.driven_load = s.effective_weight;
        }
        break;
    }
    case model::drive_front:
        s.driven_load = s.effective_weight * s.front_arm / wb - s.drag_force * s.drag_height / wb -
                        s.vehicle_mass * s.accel * s.cg_height / wb;
        break;
    case model::drive_all_wheel:
        s.driven_load = s.effective_weight;
        break;
    default:
        c.write("\r\n");
        c.write("Error! drive_type invalid in kv_run.");
        if (end_error_line) c.write("\r\n");
        break;
    }
}

Float rolling_radius(const Float& revs_per_mile) { return model::ft_per_mile_per_2pi / revs_per_mile; }

Float slick_radius(const TRunVehicle& v, const Float& input_rpm, int g) {
    // The inner quotient is the wheel speed in rpm: 2000 rpm adds 5e-8 x 4,000,000 = 0.2 ft.
    return rolling_radius(v.revs_per_mile) + 5e-8_fl * Sqr(input_rpm / v.final_drive_ratio / v.gear_ratio[g]);
}

}  // namespace kv::run
