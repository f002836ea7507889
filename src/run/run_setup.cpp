// The set-up of a run and the engine torque lookup.
#include <string>

#include "model/derived.h"
#include "model/number_format.h"
#include "model/units.h"
#include "platform/hooks.h"
#include "platform/tv/views/commands.h"
#include "run/engine_model.h"
#include "run/force_models.h"
#include "run/kv_run.h"
#include "run/launch.h"
#include "run/playback_hooks.h"
#include "run/run_state.h"

namespace kv::run {

namespace {

void information_box(const std::string& text, std::uint16_t help_ctx) {
    hooks::message_box_help(text, {}, tv::mfInformation | tv::mfOKButton, help_ctx);
}

}  // namespace

// Returns false in every case, so that a check can show its message and fail in one return
// statement.
bool TRun::refuse(std::string_view reason) {
    information_box("\x03Illegal vehicle parameters.  " + std::string(reason), hcIllegalStart);
    return false;
}

// A value the set-up stored beyond the Real range comes from a damaged record: it is
// refused, and the record keeps the values it had.
bool TRun::set_up_in_range() {
    // The range flag is cleared at the top of init_run, so it speaks for the set-up's own
    // calculations.
    if (!real_range_left()) return true;
    v_.data = record_before_;
    return refuse("A value computed from them is out of range.");
}

// From step 9 on the tone may be sounding and real_time may be set; a refusal after that point has
// to undo both.
bool TRun::refused_after_tone() {
    playback().no_sound();
    s.real_time = false;
    return false;
}

// Values that the step divides by, or that leave the run without meaning, are
// refused before anything is written to the chronology.
bool TRun::vehicle_can_run() {
    const auto& d = v_.data;
    const int n = model::num_gears(v_);
    if (n == 0) return refuse("The transmission has no forward gear.");
    if (d.wheelbase() <= 0) return refuse("The wheelbase must be greater than 0.");
    if (d.car_weight() <= 0) return refuse("The vehicle weight must be greater than 0.");
    if (d.revs_per_mile() <= 0) return refuse("Tire revs per mile must be greater than 0.");
    if (d.final_drive_ratio() <= 0) return refuse("The final drive ratio must be greater than 0.");
    bool efficient = d.final_drive_efficiency() > 0;
    for (int g = 1; g <= n; ++g) efficient = efficient && d.gear_efficiency(g) > 0;
    if (!efficient) return refuse("Gear and final drive efficiencies must be greater than 0.");
    bool inert = d.engine_inertia() > 0;
    for (int g = 1; g <= n; ++g) inert = inert && Real(gear_drive_inertia(d, g)) > 0;
    if (!inert) return refuse("Rotational inertias must be greater than 0.");
    if (d.trans_type() == model::trans_automatic) {
        // build_converter_table divides by 100 - slippage, so 100 % itself must be refused.
        if (d.converter_slippage() < 0 || d.converter_slippage() >= 100)
            return refuse("Converter slippage must be at least 0 and below 100 %.");
        if (d.converter_stall_speed() <= 0) return refuse("The converter stall speed must be greater than 0.");
    }
    return true;
}

// The converter table divides by the square root of this torque. The check must follow the
// subtraction of the pump drag, which can bring a small engine torque down to zero or less.
bool TRun::converter_can_run() {
    if (table_torque(v_.data.converter_stall_speed()) <= 0)
        return refuse("The engine has no torque at the converter stall speed.");
    return true;
}

// Concerns only a manual gearbox with a slipping clutch. It reads peak_mu, slip_constant and
// cg_height, so init_run can call it only after its steps 10 and 13.
bool TRun::launch_can_run() {
    const auto& d = v_.data;
    if (!(s.is_manual && d.clutch_slip())) return true;
    if (d.loaded_diameter() <= 0) return refuse("The loaded tire diameter must be greater than 0.");
    const TLaunchFigures f = launch_figures(s.peak_mu, run_globals.slip_constant, s.cg_height / d.wheelbase(), v_);
    if (f.rpm_per_mph == 0) return refuse("Revs per mile and gear ratios are too small for a traction limited start.");
    if (f.traction_denominator <= 0) return refuse("The center of mass is too high for a traction limited start.");
    if (f.launch_mass <= 0) return refuse("The effective mass of first gear is too small for a traction limited start.");
    // The launch's times divide by its acceleration; a negative one would turn the clock back.
    if (f.accel <= 0) return refuse("The launch force is used up by the rolling resistance.");
    if (f.lock_speed < 0) return refuse("The start rpm must not be negative for a traction limited start.");
    return true;
}

// Fills rows 0 to 100 with sr running down from 100, so row 0 belongs to sr 100 and row 100 to sr
// 0. It needs the finished torque table and a stall torque above 0.
void TRun::build_converter_table() {
    const auto& d = v_.data;
    const Real& slip = run_globals.converter_slip_pct;
    const Real stall_torque = table_torque(d.converter_stall_speed());
    for (int sr = 100; sr >= 0; --sr) {
        const int j = 100 - sr;
        Real raw_k;
        // Rows up to the slippage take the exponential curve, the others the quadratic one. At sr
        // 0 the latter gives 107.4, so the last row's k_factor is just stall speed / Sqrt(stall
        // torque): 2400 rpm and 144 give 200.
        if (j <= slip) raw_k = 2.25_fl * Exp(0.047854_fl * sr);
        else raw_k = 107.4_fl + 0.0055789_fl * (sr * sr);
        TConverterRow& row = s.converter_table[j];
        row.k_factor = raw_k / 107.4_fl * d.converter_stall_speed() / Sqrt(stall_torque);
        // A straight line from the multiplier at sr 0 to 1 at sr = 100 - slip. With a multiplier
        // of 2 and a slip of 10, sr 45 gives 1.5 and sr 90 gives 1; above that the ratio falls
        // below 1.
        row.torque_ratio = d.converter_multiplier() + sr * (1 - d.converter_multiplier()) / (100 - slip);
    }
}

// Prepares the state for the first step and returns false, after a message, when the run cannot be
// made. The order of the steps matters, as later ones read what earlier ones stored. The record
// itself is changed on the way: rev limit, rollout in feet and possibly the tire type.
bool TRun::init_run() {
    auto& d = v_.data;
    auto& g = run_globals;
    const auto& p = run_parameters;
    record_before_ = d;
    clear_real_range_left();

    // 1. Results
    for (int i = 1; i <= 10; ++i) s.mark_times[i] = 0;
    for (int i = 1; i <= 4; ++i) s.accel_results[i].time = 0;

    // 2. Rev limit
    const Float max_rpm = Float(static_cast<long long>(d.max_rpm()));
    // A limit of zero or less is silently taken as the highest engine speed; one above that speed
    // is cut with a message.
    if (d.rev_limit() <= 0) d.set_rev_limit(max_rpm);
    if (d.rev_limit() > max_rpm) {
        d.set_rev_limit(max_rpm);
        information_box("\x03Rev Limit reduced to " + std::to_string(d.max_rpm()) +
                            ".\r\x03This is the maximum attainable engine speed.",
                        hcRevLimitReduced);
    }

    // 3. Lowest engine speed
    if (d.trans_type() == model::trans_automatic)
        s.min_rpm = d.converter_stall_speed() > d.start_rpm() ? d.start_rpm() : d.converter_stall_speed();
    else
        s.min_rpm = d.slip_rpm();
    s.limit_rpm = d.rev_limit();

    // 4. Starting speeds
    if (s.limit_rpm <= s.min_rpm) {
        information_box("\x03Illegal starting parameters.  The minimum engine speed is higher then the maximum Engine "
                        "speed - " +
                            std::to_string(Round(s.limit_rpm)) + " rpm.",
                        hcIllegalStart);
        return false;
    }
    if (!vehicle_can_run()) return false;

    // 5. Torque table
    s.torque_step = (s.limit_rpm - s.min_rpm) / 1000;
    // engine_rpm serves as the running speed of the loop and gets its real starting value in step
    // 6. The 1001 entries include both ends: from 1000 to 6000 rpm the step is 5 rpm. The check in
    // step 4 keeps the step above zero.
    g.engine_rpm = s.min_rpm;
    for (int i = 0; i <= 1000; ++i) {
        s.run_torque_table[i] = engine_torque_at(v_, g.engine_rpm);
        g.engine_rpm = g.engine_rpm + s.torque_step;
    }

    // 6. Gearbox; a type other than automatic is run as a manual gearbox
    if (d.trans_type() != model::trans_automatic) {
        s.is_manual = true;
        g.engine_rpm = d.start_rpm();
        g.converter_slip_pct = 0;
    } else {
        g.engine_rpm = s.min_rpm;
        // The drag grows in proportion to engine speed: a pump torque of 5 takes 10 off the entry
        // at 2000 rpm. The loop has to sweep the same speeds as step 5 to match the entries.
        s.pump_drag = d.front_pump_torque() / 1000;
        for (int i = 0; i <= 1000; ++i) {
            s.run_torque_table[i] = s.run_torque_table[i] - g.engine_rpm * s.pump_drag;
            g.engine_rpm = g.engine_rpm + s.torque_step;
        }
        s.is_manual = false;
        g.engine_rpm = d.start_rpm();
        // The engine starts at the lower of start rpm and stall speed, since the converter stalls
        // it there.
        if (d.converter_stall_speed() < g.engine_rpm) g.engine_rpm = d.converter_stall_speed();
        g.converter_slip_pct = d.converter_slippage();
        if (!converter_can_run()) return false;
    }

    // 7.
    s.coupling_slip = 0;
    s.input_rpm = 0;

    // 8. Converter table
    if (!s.is_manual) build_converter_table();

    // 9. Pre-launch tone
    playback().no_sound();
    if (p.sound_enabled) {
        s.real_time = true;
        // Twice the pitch that the tick handler gives the same engine speed: 1500 rpm sounds at
        // 200 Hz here and at 100 Hz during the run.
        playback().sound(static_cast<std::uint16_t>(2 * Round(g.engine_rpm / 15)));
    } else {
        s.real_time = false;
    }

    // 10. Starting values
    s.lift_force = 0;
    // Twice the engine's tone at the rev limit, so 800 Hz for 6000 rpm.
    g.squeal_tone = static_cast<std::uint16_t>(Round(d.rev_limit() * 2 / 15));
    s.gear_count = model::num_gears(v_);
    s.finished = false;
    s.engage_time = 0;
    s.mark_index = 0;
    // Speed records count from 1, while the distance marks start at 0 with the rollout.
    s.speed_mark_index = 1;
    s.dt = p.time_step;
    g.current_gear = 1;
    s.tire_radius = rolling_radius(d.revs_per_mile());
    s.load_torque = 0;
    // Inches to feet, which must come before the distance is set from it. A rollout of 9 in starts
    // the vehicle at -0.75 ft, so that it reaches 0 ft after rolling out.
    d.set_rollout_ft(d.rollout() / 12);
    s.distance = -d.rollout_ft();
    s.speed = 0;
    s.accel = 0;
    s.drag_force = 0;
    s.yaw_angle = 0;
    // Splits the wind by its angle in degrees: at 0 it is all headwind, at 90 all crosswind.
    s.crosswind = d.wind_speed() * model::ft_per_s_per_mph * Sin(d.wind_direction() * (1 / model::deg_per_rad));
    s.headwind = d.wind_speed() * model::ft_per_s_per_mph * Cos(d.wind_direction() * (1 / model::deg_per_rad));
    s.air_speed = 0;
    s.drive_inertia = gear_drive_inertia(d, 1);
    s.run_time = 0;
    s.effective_weight = d.car_weight();
    s.vehicle_mass = s.effective_weight / model::g_ft_per_s2;
    // Estimated from the height, 18.5 for a height of 50; without a height, a fifth of the
    // wheelbase is used instead.
    s.cg_height = 0.37_fl * d.height();
    if (s.cg_height == 0) s.cg_height = 0.2_fl * d.wheelbase();

    // 11. Centre of mass line
    c_.write_line("Center of Mass Height(h): " + fix(s.cg_height, 4, 1) + "  h/wheelbase = " +
                  fix(s.cg_height / d.wheelbase(), 4, 2));

    // 12. Axle geometry and load; an invalid drive type carries the whole weight
    s.rear_arm = d.rear_weight_pct() * d.wheelbase() / 100;
    s.front_arm = d.front_weight_pct() * d.wheelbase() / 100;
    s.drag_height = s.cg_height;
    switch (d.drive_type()) {
    // The arm over the wheelbase is the axle's share of the weight: 55 % of 3000 lb gives 1650 lb.
    case model::drive_rear: s.driven_load = s.effective_weight * s.rear_arm / d.wheelbase(); break;
    case model::drive_front: s.driven_load = s.effective_weight * s.front_arm / d.wheelbase(); break;
    case model::drive_all_wheel: s.driven_load = s.effective_weight; break;
    default:
        c_.write_line("Error! drive_type invalid in kv_run.");
        s.driven_load = s.effective_weight;
        break;
    }

    // 13. Tire
    tire_traction(s.peak_mu, g.slip_constant, v_, c_);

    // 14.
    g.clock_running = false;
    g.clutch_engage_const = 0.25_fl;
    s.locked = false;
    s.clutch_scale = d.clutch_capacity() / 0.3_fl;
    s.tractive_force = 0;
    // Equal to the constant set by tire_traction just before, the slip neither sounds the squeal,
    // which needs more, nor allows a shift, which needs less.
    g.tire_slip = g.slip_constant;
    // The rev limit brought down by the slippage: 5500 rpm at 10 % gives 5000. A manual gearbox
    // has 0 % here and keeps the full limit.
    s.input_rpm_limit = d.rev_limit() / ((g.converter_slip_pct + 100) / 100);
    s.clutch_launch = false;
    s.aborted = false;

    // 15. Speed interval
    auto& si = run_parameters.speed_interval;
    g.interval_index = 0;
    // With a start speed of 0 only the finish is watched for. If both are 0, or the finish is
    // below the start, the index of 2 switches the interval off.
    if (si[0] == 0) g.interval_index = 1;
    if ((si[0] == 0 && si[1] == 0) || si[1] < si[0]) g.interval_index = 2;
    // An end entry for event_due, which reads speed_interval without testing the index.
    si[2] = 32767;
    s.interval_dist = {};
    s.interval_time = {};
    s.interval_done = false;

    if (!launch_can_run() || !set_up_in_range()) return refused_after_tone();
    // Loaded only after the checks have passed and the set-up has made its changes to the record.
    rv.load(d);
    return true;
}

// Takes the entry at or below the speed, without interpolating. With a minimum of 1000 rpm and a
// step of 5, 3507 rpm reads entry 501, made for 3505 rpm. Below the table the first entry holds;
// above the limit there is no torque.
Float TRun::table_torque(const Float& rpm) const {
    if (rpm < s.min_rpm) return s.run_torque_table[0];
    if (rpm > s.limit_rpm) return 0;
    long long i = Trunc((rpm - s.min_rpm) / s.torque_step);
    // Guards the last entry against a quotient rounded up at the limit speed.
    if (i > 1000) i = 1000;
    return s.run_torque_table[static_cast<std::size_t>(i)];
}

}  // namespace kv::run
