// The entry of a run, the launch with a slipping clutch, the loop with its
// simulation step, and the end of the run with its results.
#include "run/kv_run.h"

#include <string>

#include "model/number_format.h"
#include "model/units.h"
#include "platform/hooks.h"
#include "platform/tv/views/commands.h"
#include "run/engine_model.h"
#include "run/force_models.h"
#include "run/launch.h"
#include "run/playback_hooks.h"
#include "run/run_lines.h"
#include "run/run_output.h"

namespace kv::run {

// The null sink stands in for an unbound chronology, so the run can write without testing for one.
void kv_run(model::TVehicle& v) {
    TNullChronology none;
    TChronology& c = run_outputs.chronology ? *run_outputs.chronology : none;
    TRun run(v, c);
    run.run();
}

// Real-time pacing. Escape pressed while the run waits aborts it as in an event pass;
// false then, and the caller returns at once.
bool TRun::wait_for(const Float& t) {
    // Without real-time pacing the playback is not consulted and the run goes on at full speed.
    if (!s.real_time || playback().wait_until(t)) return true;
    // aborted ends the main loop; stopped_ also keeps the event pass from running before the loop
    // head is reached.
    s.aborted = true;
    stopped_ = true;
    return false;
}

void TRun::stop_playback() {
    if (!s.real_time) return;
    playback().stop(c_);
    // Clearing the flag makes a second call harmless: an abort stops playback first, and
    // end_of_run calls this again.
    s.real_time = false;
}

// Leaves stopped_ alone, so after a plain abort, such as the time limit, one more event pass still
// runs. stop_damaged sets stopped_ itself to prevent that.
void TRun::abort_run(std::string_view reason) {
    stop_playback();
    s.aborted = true;
    hooks::message_box_help("\x03Unable to finish acceleration run. " + std::string(reason) + "\r\x03Run aborted.", {},
                            tv::mfError | tv::mfOKButton, hcRunAborted);
}

bool TRun::over_time_limit() {
    // A time of exactly 3600 s still passes, while reaching max_steps does not.
    if (steps < max_steps && s.run_time <= max_run_time()) return false;
    abort_run("The run exceeds its time limit.");
    return true;
}

bool TRun::in_range() {
    if (!real_range_left()) [[likely]] return true;
    stop_damaged("A value of the run is out of range.");
    return false;
}

// Only a damaged record gets here: nothing of the run is kept, not even in the record.
void TRun::stop_damaged(std::string_view reason) {
    v_.data = record_before_;
    stopped_ = true;
    abort_run(reason);
}

void TRun::run() {
    auto& d = v_.data;
    // Returns before init_run, so no set-up is done and no results are handed over.
    if (!d.curve_valid() && !has_interpolated_curve(v_)) {
        c_.write("\r\n");
        c_.write_line("Define engine torque before proceeding.");
        return;
    }
    if (!init_run()) return;
    // Stays fixed for the run; apply_aerodynamics multiplies it by the coefficient and the square
    // of the air speed.
    s.half_rho_area = d.frontal_area() * 0.5_fl * air_density_of(v_);
    if (run_parameters.sound_enabled && !playback().start()) {
        // Escape during the pre-launch tone: the run ends at its first loop head.
        s.aborted = true;
        stopped_ = true;
    }
    if (!s.aborted && s.is_manual && d.clutch_slip()) clutch_launch();

    // Each pass takes steps until an event is due or forced, then makes one event pass. While
    // clutch_launch is set the stepping is skipped and the pass goes straight to the events.
    for (;;) {
        if (s.finished || s.aborted) break;
        if (!s.clutch_launch) {
            bool forced = false;
            do {
                forced = step();
                ++steps;
                // The range check comes first, so a damaged value is reported as such and not as a
                // time limit. A step that already forced the event pass skips both checks.
                if (!forced) forced = !in_range() || over_time_limit();
            } while (!forced && !event_due());
        }
        if (!stopped_) event_pass();
    }
    // Aborted runs come here too, so that playback is stopped and the status text restored.
    end_of_run();
}

// Jumps from standstill to clutch lock-up without stepping. traction_limited_launch stores the
// rollout and lock-up figures in the record; this method logs them and sets up the state from
// which step continues with a locked coupling.
void TRun::clutch_launch() {
    auto& d = v_.data;
    auto& g = run_globals;
    s.clutch_launch = true;
    traction_limited_launch(s.speed, s.peak_mu, g.slip_constant, s.cg_height / d.wheelbase(), v_, c_);
    if (!in_range()) return;
    // Mark 0 is the rollout point, whose time end_of_run subtracts from the others.
    s.mark_speeds[0] = d.rollout_speed();
    s.mark_times[0] = d.rollout_time();
    if (!wait_for(d.rollout_time())) return;
    c_.write("Rollout        " + fix(s.mark_times[0], 8, 3) + pad("0", 7) + fix(to_mph(s.mark_speeds[0]), 10, 2) +
             fix(d.launch_g(), 7, 2) + fix(g.engine_rpm, 6, 0));
    s.mark_index = 1;
    // Distance counts from the rollout point: locking after 5 ft with a 1 ft rollout gives 4 ft.
    s.distance = d.clutch_lock_distance() - d.rollout_ft();
    s.accel = d.launch_accel();
    s.run_time = d.clutch_lock_time();
    if (!wait_for(s.run_time)) return;
    c_.write("\r\nClutch Engaged " + standard_fields(s.run_time, s.distance, s.speed, s.accel, g.engine_rpm));
    g.tire_slip = g.slip_constant;
    // Weight in lb times acceleration in g gives a force in lb: 3000 lb at 0.5 g is 1500 lb.
    s.tractive_force = g.launch_mass_lb * d.launch_g();
    // Must precede the weight transfer, which reads the drag and effective weight set here.
    apply_aerodynamics(s, rv);
    apply_weight_transfer(s, rv, c_, true);
    s.input_torque = table_torque(g.engine_rpm);
    // Inverse of the locked engine speed in step: 2100 rpm with 5 % slip gives 2000 rpm.
    s.input_rpm = g.engine_rpm / (g.converter_slip_pct + 100) * 100;
    s.locked = true;
    // drive_inertia includes the engine exactly while the coupling is locked; step adds and
    // removes it at each change.
    s.drive_inertia = s.drive_inertia + rv.engine_inertia;
    in_range();  // the loop head ends a stopped run before its event pass
}

namespace {

// (1 - num / den) x 100. Where den is 0 nothing turns against the standing part:
// 0 % when num is 0 too, else the full slip of the side that turns.
Float slip_percent(const Float& num, const Float& den) {
    if (den == 0) return num == 0 ? Float(0) : (num > 0 ? Float(-100) : Float(100));
    // A shaft at 1800 rpm behind an engine at 2000 rpm gives 10 %.
    return (1 - num / den) * 100;
}

}  // namespace

// Advances the run by one dt: coupling torque, input shaft speed, tire slip, then forces and
// motion. The shaft equation uses the tractive force of the step before, and the driven load
// computed at the end serves the next step. A true return leaves the remaining stages undone.
bool TRun::step() {
    auto& g = run_globals;
    const int gear = g.current_gear;

    // 1. Engine and coupling
    if (s.locked) {
        s.input_torque = table_torque(g.engine_rpm);
    } else {
        // The factor 30 / pi turns rad/s² into rpm per second.
        s.engine_accel = (table_torque(g.engine_rpm) - s.load_torque) * 30 / (model::pi * rv.engine_inertia);
        g.engine_rpm = g.engine_rpm + s.engine_accel * s.dt;
        if (g.engine_rpm > rv.rev_limit) g.engine_rpm = rv.rev_limit;
        if (g.engine_rpm < s.min_rpm) g.engine_rpm = s.min_rpm;
        s.coupling_slip = slip_percent(s.input_rpm, g.engine_rpm);
        const Real& cs = s.coupling_slip;
        // Locks within one point of the steady slip: with 5 %, at 6 % or less. The engine's
        // inertia then joins the drive.
        if (cs <= g.converter_slip_pct + 1) {
            s.locked = true;
            s.drive_inertia = s.drive_inertia + rv.engine_inertia;
            s.input_torque = table_torque(g.engine_rpm);
        } else if (s.is_manual) {
            // Below 10 % the coefficient fades towards 0 with the slip; a slip equal to
            // clutch_engage_const gives 0.3 x 0.632 = 0.19.
            if (cs >= 10) s.clutch_coef = 0.3_fl;
            else if (cs >= 0) s.clutch_coef = 0.3_fl * (1 - Exp(-cs / g.clutch_engage_const));
            else s.clutch_coef = -0.3_fl * (1 - Exp(cs / g.clutch_engage_const));
            s.input_torque = s.clutch_coef * s.clutch_scale;
            s.load_torque = s.input_torque;
        } else {
            // The bounds keep the rounded index within 0 to 100. Outside them the last table
            // values and load torque stay in use.
            if (cs >= 0 && cs <= 100) {
                const TConverterRow& row = s.converter_table[static_cast<std::size_t>(Round(cs))];
                s.conv_k = row.k_factor;
                s.conv_ratio = row.torque_ratio;
                // 2400 rpm with a factor of 200 loads the engine with 144 lb.ft.
                s.load_torque = Sqr(g.engine_rpm / s.conv_k);
            }
            s.input_torque = s.load_torque * s.conv_ratio;
        }
    }

    // 2. Feather throttle
    if (rv.feather_throttle && gear == 1 && g.tire_slip > g.slip_constant) s.input_torque = s.input_torque / 2;

    // 3. Input shaft acceleration
    s.input_accel = 30 / (model::pi * s.drive_inertia) *
                    (s.input_torque - s.tire_radius * s.tractive_force /
                                          (rv.gear_ratio[gear] * rv.final_drive_ratio * rv.gear_efficiency[gear] *
                                           rv.final_drive_efficiency));

    // 4. Real-time pacing
    if (!wait_for(s.run_time)) return true;

    // 5. Input shaft speed; the rev limiter of a locked engine acts here silently
    s.input_rpm = s.input_rpm + s.dt * s.input_accel;
    // Uses 1 rather than 0, so the tire slip below has a turning wheel to divide by.
    if (s.input_rpm < 0) s.input_rpm = 1;
    if (s.input_rpm > s.input_rpm_limit) s.input_rpm = s.input_rpm_limit;

    // 6. Engine of a locked coupling
    if (s.locked) g.engine_rpm = s.input_rpm * (g.converter_slip_pct + 100) / 100;
    // An engine pulled below its minimum opens the coupling, and the next step begins in the
    // slipping branch.
    if (g.engine_rpm < s.min_rpm && s.locked) {
        s.locked = false;
        s.drive_inertia = s.drive_inertia - rv.engine_inertia;
    }

    // 7. Drag slick growth
    if (rv.tire_type == model::tire_drag_slick) s.tire_radius = slick_radius(rv, s.input_rpm, gear);

    // 8. Tire slip
    g.tire_slip = slip_percent(s.speed * rv.gear_ratio[gear] * rv.final_drive_ratio * 30,
                               s.tire_radius * s.input_rpm * model::pi);

    // 9. Forces and integration
    if (g.tire_slip < 0 || g.tire_slip > 100) {
        // Speed and distance are not integrated in this branch. With no tractive force, the shaft
        // meets no tire load in the next step.
        s.tractive_force = 0;
        if (g.tire_slip > 100) {
            // Checked before the slip is formatted for the chronology.
            if (!in_range()) return true;
            c_.write("\r\nTire slip is out of range. Slip = " + fix(g.tire_slip, 3, 0));
        }
        if (s.speed < 0) {
            s.speed = 0.1_fl;
            abort_run("This vehicle model is unstable.");
            return true;
        }
    } else {
        apply_traction(s, g.tire_slip, g.slip_constant);
        apply_rolling_resistance(s, rv);
        s.accel = (s.tractive_force - (s.drag_force + s.rolling_force)) / s.vehicle_mass;
        // Needs the old speed, so it comes before the speed update: 100 ft/s, 10 ft/s² and 0.01 s
        // give 1.0005 ft.
        s.distance = s.distance + s.speed * s.dt + s.accel * s.dt * s.dt / 2;
        s.speed = s.speed + s.dt * s.accel;
    }

    // 10. Aerodynamics at the new speed
    apply_aerodynamics(s, rv);

    // 11. Launch or gear engagement, at the time before this step's increment
    if (s.run_time == s.engage_time) {
        if (!in_range()) return true;
        // An engagement at time 0 is the launch; a later one follows a gear change.
        if (s.run_time == 0) {
            c_.write("Launch         " + fix(s.run_time, 8, 3) + pad("-", 3) + fix(rv.rollout, 4, 1) + "\"" +
                     fix(to_mph(s.speed), 9, 2) + fix(to_gs(s.accel), 7, 2) + fix(g.engine_rpm, 6, 0));
        } else {
            c_.write("\r\nGear Engagement" + standard_fields(s.run_time, s.distance, s.speed, s.accel, g.engine_rpm));
        }
    }

    // 12.
    s.run_time = s.run_time + s.dt;

    // 13. Weight transfer
    apply_weight_transfer(s, rv, c_, false);
    return false;
}

void TRun::end_of_run() {
    const auto& p = run_parameters;
    auto& g = run_globals;
    stop_playback();
    // Placed before the abort test, so an aborted top-speed run gets its banner back as well.
    if (p.run_type == run_top_speed && run_outputs.run_status_text)
        run_outputs.run_status_text->replace_status(status_banner_text, false);
    // An aborted run hands over nothing to the panes.
    if (s.aborted) return;
    if (p.run_type == run_top_speed) {
        TAccelResult& top = s.accel_results[4];
        top.time = s.run_time;
        top.distance = s.distance;
        top.speed = s.speed * model::mph_per_ft_per_s;
    }
    if (s.interval_done) {
        c_.write("\r\nOption Interval - Time = " + fix(s.interval_time[1] - s.interval_time[0], 5, 2) +
                 " Distance = " + fix(s.interval_dist[1] - s.interval_dist[0], 4, 0));
    }
    auto& i = g.mark_loop_index;
    // The slip shows times from mark 0: a rollout at 0.3 s turns 2.3 s into 2.0 s. The second loop
    // restores them, because the acceleration pane receives the unshifted times.
    for (i = 1; i <= 10; ++i) s.mark_times[i] = s.mark_times[i] - s.mark_times[0];
    if (run_outputs.time_slip_window) run_outputs.time_slip_window->ShowResults(s.mark_times);
    for (i = 1; i <= 10; ++i) s.mark_times[i] = s.mark_times[i] + s.mark_times[0];
    if (run_outputs.acceleration_data_window)
        run_outputs.acceleration_data_window->ShowResults(s.mark_times, s.mark_speeds, s.accel_results);
}

}  // namespace kv::run
