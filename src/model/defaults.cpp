/*
 * Builds a complete starting record in one pass: plain inputs are written first, and the derived
 * values are then computed from the same record by the atmosphere, inertia, torque fit and rolling
 * resistance routines. Each of those reads fields set earlier in the function, so moving a setter
 * below the call that uses it would derive from zeros.
 */
#include "model/defaults.h"

#include "model/atmosphere.h"
#include "model/derived.h"
#include "model/torque_fit.h"
#include "model/units.h"
#include "model/vehicle.h"

namespace kv::model {

void fill_new_vehicle_defaults(TVehicle& v) {
    TVehicleData& d = v.data;
    // Clears whatever the vehicle held before, so no field of an earlier vehicle survives.
    d = TVehicleData{};

    // Driver and transmission settings.
    d.set_front_pump_torque(5.0_fl);
    d.set_feather_throttle(true);
    d.set_clutch_slip(true);
    d.set_clutch_slip_choice(choice_yes);
    d.set_feather_throttle_choice(choice_yes);
    for (int i = 1; i <= 5; ++i) {
        d.set_power_shift_choice(i, choice_no);
        d.set_power_shift(i, false);
        d.set_shift_duration(i, 0.2_fl);
    }
    const Float ratios[6] = {3.35_fl, 1.99_fl, 1.34_fl, 1.00_fl, 0.68_fl, 0_fl};
    // The sixth ratio is 0, which makes num_gears stop at five.
    for (int i = 1; i <= 6; ++i) d.set_gear_ratio(i, ratios[i - 1]);
    d.set_final_drive_ratio(3.08_fl);
    d.set_diff_type(diff_limited_slip);
    d.set_final_drive_efficiency(0.95_fl);
    const Float efficiencies[6] = {0.95_fl, 0.96_fl, 0.97_fl, 0.98_fl, 0.99_fl, 0.99_fl};
    for (int i = 1; i <= 6; ++i) d.set_gear_efficiency(i, efficiencies[i - 1]);
    d.set_clutch_capacity(400);
    d.set_rev_limit(5800);
    // Reads back the rev limit, so it must follow set_rev_limit; every shift point starts at 5800.
    for (int i = 1; i <= 5; ++i) d.set_shift_rpm(i, d.rev_limit());
    d.set_rollout(14);
    d.set_rollout_ft(d.rollout() / 12);
    d.set_spare_flag(1);
    d.set_torque_points(0);

    // Conditions.
    d.set_elevation(0);
    d.set_temperature(standard_temperature_f);
    d.set_barometer(standard_barometer_inhg);
    d.set_humidity(0);
    // With a humidity of 0 this stores -459.67.
    d.set_dewpoint(dewpoint_from_humidity(d.humidity(), d.temperature()));
    d.set_power_factor(1);
    d.set_wind_speed(0);
    d.set_wind_direction(0);

    // Chassis.
    d.set_body_type("Sedan");
    d.set_car_weight(3450);
    d.set_drive_type(drive_rear);
    d.set_trans_type(trans_manual);
    d.set_front_weight_pct(55);
    d.set_rear_weight_pct(45);
    d.set_width(69.1_fl);
    d.set_height(52.1_fl);
    d.set_wheelbase(100.5_fl);
    d.set_frontal_area(20);
    d.set_drag_coeff(0.38_fl);
    d.set_lift_coeff(0.40_fl);
    d.set_converter_multiplier(1.8_fl);
    d.set_converter_slippage(6);
    d.set_fit_prior(0);

    // Tires: the sidewall in mm to inches, twice, then one decimal.
    d.set_tire_type(tire_radial);
    d.set_tire_width(225);
    d.set_aspect_ratio(60);
    d.set_wheel_size(15);
    d.set_loaded_diameter(24.7_fl);
    // 225 mm * 0.60 is a 135 mm sidewall, about 5.315 in; twice that plus the 15 in wheel gives
    // 25.63.
    d.set_unloaded_diameter(d.wheel_size() + d.tire_width() * (d.aspect_ratio() / 100) * in_per_mm_12_digits * 2);
    // Rounding 256.3 to 256 and dividing by 10 stores 25.6.
    d.set_unloaded_diameter(Float(Round(d.unloaded_diameter() * 10)) / 10);
    d.set_revs_per_mile(815);
    d.set_tread_width(6.89_fl);
    d.set_traction_adder(0);

    // Names and notes: blank characters, length 0.
    d.set_profile_name("");
    d.set_spare_name("");
    for (std::size_t i = 0; i < notes_capacity; ++i) d.notes_chars()[i] = ' ';
    d.set_word_at(0x3C4, 0);
    d.set_shift_points_generated(false);
    d.set_inertia_flag(0);

    // Needs the weight, drive type, ratios, efficiencies and revs per mile from above, as it also
    // computes the effective masses. The weight is positive, so its message box does not appear.
    reset_rotational_inertia(v);

    // Torque table: two points.
    for (int i = 1; i <= static_cast<int>(torque_table_rows); ++i) {
        d.set_tq_rpm(i, 0);
        d.set_tq_torque(i, 0);
        d.set_tq_hp(i, 0);
    }
    d.set_tq_rpm(1, 3200);
    d.set_tq_torque(1, 300);
    // Comes to about 183 hp; the second row's 225 hp is entered directly.
    d.set_tq_hp(1, Float(3200) * 300 / lbft_rpm_per_hp);
    d.set_tq_rpm(2, 4400);
    d.set_tq_hp(2, 225);
    d.set_tq_torque(2, 269);
    d.set_torque_multiplier(1);

    // Runs after the table rows are in place; the flag records whether the fit succeeded.
    d.set_curve_valid(generate_torque_curve(d) == fit_ok);

    d.set_start_rpm(2500);
    d.set_converter_stall_speed(2000);
    d.set_slip_rpm(2000);
    // Depends on the tire type, aspect ratio and loaded diameter set above.
    reset_rolling_resistance(v);
    d.set_curve_type(curve_polynomial_fit);
}

}  // namespace kv::model
