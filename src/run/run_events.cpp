// The event test at the end of every simulation step, the event pass and the
// chronology lines of the events.
#include <string>

#include "model/number_format.h"
#include "model/units.h"
#include "platform/hooks.h"
#include "run/engine_model.h"
#include "run/kv_run.h"
#include "run/launch.h"
#include "run/run_lines.h"
#include "run/run_output.h"
#include "run/run_state.h"

namespace kv::run {

// Tells whether event_pass is worth calling, without changing any state. The last test is looser
// than its counterpart in event_pass, which also wants the distance marks passed, so a pass may
// find nothing to do.
bool TRun::event_due() const {
    const auto& g = run_globals;
    const int gear = g.current_gear;
    if (s.locked && gear != s.gear_count && gear <= 5 && g.engine_rpm >= rv.shift_rpm[gear] &&
        g.tire_slip < g.slip_constant)
        return true;
    if (s.mark_index <= 9 && s.distance >= distance_marks()[s.mark_index]) return true;
    if (s.speed_mark_index <= 3 && s.speed >= speed_marks()[s.speed_mark_index]) return true;
    // The index needs no bound here: init_run stores 32767 in entry 2, so an index of 2 still
    // reads a limit.
    if (s.speed >= run_parameters.speed_interval[g.interval_index]) return true;
    return s.accel <= 0.001_fl;
}

// "*" when the driven rear axle carries the whole effective weight.
void TRun::event_mark() {
    if (rv.drive_type == model::drive_rear && s.driven_load >= s.effective_weight) c_.write("*");
}

// Handles the events of one step in a fixed order. The shift comes first because it moves time,
// distance and speed on, and the later tests must read the new values. stopped_ is tested between
// the handlers so that a run ended in one of them goes no further.
void TRun::event_pass() {
    auto& g = run_globals;
    hooks::UserInterface& ui = hooks::ui();
    if (ui.key_pressed() && ui.read_key() == 27) s.aborted = true;
    s.clutch_launch = false;

    const int gear = g.current_gear;
    if (gear != s.gear_count && gear <= 5 && g.tire_slip < g.slip_constant && g.engine_rpm >= rv.shift_rpm[gear] &&
        s.locked)
        shift(gear);
    if (stopped_) return;
    if (s.speed_mark_index <= 3 && s.speed >= speed_marks()[s.speed_mark_index]) speed_point();
    if (stopped_) return;
    if (g.interval_index < 2 && s.speed >= run_parameters.speed_interval[g.interval_index]) interval_point();
    if (stopped_) return;
    // Just after a shift run_time equals engage_time and accel is the coasting value, which must
    // not be taken for top speed. A mark_index of 10 means that marks 0 to 9 are all behind.
    if (s.accel <= 0.001_fl && s.run_time != s.engage_time && s.mark_index == 10) {
        s.finished = true;
        c_.write("\r\n" + std::string("Top Speed      ") +
                 standard_fields(s.run_time, s.distance, s.speed, s.accel, g.engine_rpm));
        event_mark();
    }
    if (s.mark_index <= 9 && s.distance >= distance_marks()[s.mark_index]) distance_mark();
}

// Carries the vehicle through the whole shift in one jump, coasting for sd seconds. current_gear
// changes only near the end, so an early return leaves the old gear in place.
void TRun::shift(int gear) {
    auto& g = run_globals;
    const Real& sd = rv.shift_duration[gear];
    c_.write("\r\n" + std::to_string(gear) + "-" + std::to_string(gear + 1) + " Shift      " +
             standard_fields(s.run_time, s.distance, s.speed, s.accel, g.engine_rpm));
    // A negative duration would turn the run's clock back.
    if (sd < 0) {
        stop_damaged("A shift duration is negative.");
        return;
    }
    s.run_time = s.run_time + sd;
    s.engage_time = s.run_time;
    s.locked = false;
    s.load_torque = 0;
    // Scaled by the two ratios alone: 5000 rpm going from a ratio of 2.0 to 1.5 becomes 3750 rpm.
    s.input_rpm = s.input_rpm * rv.gear_ratio[gear + 1] / rv.gear_ratio[gear];
    s.rolling_force = s.rolling_force - s.tire_loss;
    s.accel = -(s.drag_force + s.rolling_force) / s.vehicle_mass;
    // Distance has to be advanced before speed, as the formula needs the speed at the start of the
    // shift.
    s.distance = s.distance + s.speed * sd + s.accel * Sqr(sd) / 2;
    s.speed = s.speed + s.accel * sd;
    if (s.is_manual && rv.power_shift[gear]) {
        // The tick handler sounds engine_rpm while the run waits, so a power shift sets the new
        // speed before the wait. Otherwise the old speed is kept until after it, and then 3000 rpm
        // per second is lost: 1200 rpm for a shift of 0.4 s.
        g.engine_rpm = free_rev_rpm(g.engine_rpm, sd, rv.engine_inertia, v_);
        if (!wait_for(s.run_time)) return;
    } else {
        if (!wait_for(s.run_time)) return;
        g.engine_rpm = g.engine_rpm - 3000 * sd;
    }
    if (!in_range()) return;
    if (g.engine_rpm > rv.rev_limit) {
        c_.write("\r\n** Rev Limiter Activated **" + fix(g.engine_rpm, 26, 0));
        g.engine_rpm = rv.rev_limit;
    }
    g.current_gear = static_cast<std::uint16_t>(gear + 1);
    s.drive_inertia = gear_drive_inertia(v_.data, gear + 1);
    event_mark();
}

namespace {

// Time taken back to the moment a speed was crossed in the step just made, with the
// step's acceleration; without acceleration the point stays at the step's end.
Float back_time_of(const Float& back_speed, const Float& accel) { return accel == 0 ? Float(0) : back_speed / accel; }

}  // namespace

// Works back from the end of the step to the moment the mark was crossed. At 90 ft/s and 20 ft/s^2
// a mark of 88 ft/s lies 2 / 20 = 0.1 s back, and 88 x 0.1 + 0.5 x 20 x 0.01 = 8.9 ft back.
void TRun::speed_point() {
    const Real p = speed_marks()[s.speed_mark_index];
    s.back_speed = s.speed - p;
    s.back_time = back_time_of(s.back_speed, s.accel);
    s.back_distance = travel_distance(p, s.accel, s.back_time);
    if (!in_range()) return;
    c_.write("\n\r" + std::string(15, ' ') +
             standard_fields(s.run_time - s.back_time, s.distance - s.back_distance, s.speed - s.back_speed, s.accel,
                             run_globals.engine_rpm));
    TAccelResult& r = s.accel_results[s.speed_mark_index];
    r.time = s.run_time - s.back_time;
    r.distance = s.distance - s.back_distance;
    r.speed = p * model::mph_per_ft_per_s;
    s.speed_mark_index = s.speed_mark_index + 1;
    event_mark();
}

// Steps back as speed_point does, for the interval's two speeds: index 0 is the start and 1 the
// finish. The finish leaves the index at 2, which ends the testing in event_pass.
void TRun::interval_point() {
    auto& g = run_globals;
    const int i = g.interval_index;
    const Real p = run_parameters.speed_interval[i];
    s.back_speed = s.speed - p;
    s.back_time = back_time_of(s.back_speed, s.accel);
    s.back_distance = travel_distance(p, s.accel, s.back_time);
    if (!in_range()) return;
    std::string label = "***  Start";
    if (i == 1) {
        label = "*** Finish";
        s.interval_done = true;
    }
    s.interval_time[i] = s.run_time - s.back_time;
    s.interval_dist[i] = s.distance - s.back_distance;
    c_.write("\n\r" + pad(label, 15) +
             standard_fields(s.run_time - s.back_time, s.distance - s.back_distance, s.speed - s.back_speed, s.accel,
                             g.engine_rpm));
    g.interval_index = static_cast<std::uint16_t>(i + 1);
    event_mark();
}

void TRun::distance_mark() {
    const int i = s.mark_index;
    const Real& m = distance_marks()[i];
    // Zero or negative, since the mark has been reached. For 10 ft past it at 101 ft/s and 20
    // ft/s^2, the speed there was Sqrt(10201 - 400) = 99 ft/s, and 2 x -10 / (101 + 99) puts the
    // crossing 0.1 s back.
    s.mark_offset = m - s.distance;
    // Abs keeps the root defined when the acceleration, carried back to the mark, would give a
    // negative square.
    s.mark_speeds[i] = Sqrt(Abs(Sqr(s.speed) + 2 * s.accel * s.mark_offset));
    // Standing at the mark: nothing to take back.
    const Float closing = s.speed + s.mark_speeds[i];
    if (closing == 0) s.mark_times[i] = s.run_time;
    else s.mark_times[i] = s.run_time + 2 * s.mark_offset / closing;
    if (i == 0 && !wait_for(s.run_time)) return;
    if (!in_range()) return;
    std::string label(15, ' ');
    if (i == 0) label = "Rollout        ";
    if (i == 9) label = "Finish Line    ";
    c_.write("\r\n" + label + fix(s.mark_times[i], 8, 3) + fix(m, 7, 0) + fix(to_mph(s.mark_speeds[i]), 10, 2) +
             fix(to_gs(s.accel), 7, 2) + fix(run_globals.engine_rpm, 6, 0));
    s.mark_index = i + 1;
    event_mark();
    if (s.mark_index > 9) passed_finish_line();
}

// Playback ends at the last mark for both kinds of run. A quarter-mile run is finished here; any
// other goes on until event_pass finds its top speed.
void TRun::passed_finish_line() {
    stop_playback();
    if (run_parameters.run_type == run_quarter_mile) {
        s.finished = true;
    } else if (run_outputs.run_status_text) {
        run_outputs.run_status_text->replace_status(top_speed_status_text, true);
    }
}

}  // namespace kv::run
