/*
 * Solves a launch with a slipping clutch in closed form, and supplies the tire grip, free-revving
 * and gear inertia figures. launch_figures finds the lock-up speed, mass and acceleration for the
 * current gear, with the force held to the traction limit. traction_limited_launch turns them into
 * rollout and lock-up times and distances, stores these in the vehicle record and moves the
 * caller's speed to lock-up, where the stepped simulation takes over.
 */
#include "run/launch.h"

#include "model/units.h"
#include "run/engine_model.h"
#include "run/force_models.h"
#include "run/run_state.h"

namespace kv::run {

Float travel_distance(const Float& v, const Float& a, const Float& t) { return v * t + a * 0.5_fl * Sqr(t); }

void tire_traction(Real& mu, Real& slip_const, model::TVehicle& v, TChronology& c) {
    auto& d = v.data;
    // Read as unsigned: a negative type is out of range too.
    if (static_cast<std::uint16_t>(d.tire_type()) > model::tire_drag_slick) {
        // Written to the record itself, so later readers see the radial type too.
        d.set_tire_type(model::tire_radial);
        c.write_line("Tire type is out of range.  Forced to Radial Tire.");
    }
    switch (d.tire_type()) {
    case model::tire_radial:
        slip_const = 15;
        // A tread width of 10 gives 1.52 here, against 2.0 for a drag slick.
        mu = d.tread_width() / 6.57_fl;
        break;
    case model::tire_bias_ply:
        slip_const = 24;
        mu = d.tread_width() / 7;
        break;
    default:  // drag slick
        slip_const = 35;
        mu = d.tread_width() / 5;
        break;
    }
    // The adder is a percentage: 10 raises the coefficient by a tenth.
    mu = mu * (d.traction_adder() / 100 + 1);
}

// Adds up the time for each 10 rpm, as the mean of the seconds per rpm at both ends, until t is
// used up. The result lies on that grid, so it can pass the exact speed by less than one step.
// Torque that turns negative ends the gain early.
Float free_rev_rpm(const Float& rpm0, const Float& t, const Float& i, model::TVehicle& v) {
    const Real inertia = i;
    auto time_per_rpm = [&](const Real& rpm) -> Float {
        Real tq = engine_torque_at(v, rpm);
        // Zero torque would divide by zero.
        if (tq == 0) tq = 1;
        return inertia * model::pi / 30 / tq;
    };
    // A shift duration read from a profile can be of any size: the engine stops
    // gaining speed on this grid 100,000 rpm above its start.
    constexpr int max_steps = 10000;
    Real r = rpm0;
    Real rn = r + 10;
    Real t1 = time_per_rpm(r);
    Real t2 = time_per_rpm(rn);
    Real elapsed = 0;
    for (int n = 0; t > elapsed && t2 > 0 && n < max_steps; ++n) {
        elapsed = elapsed + (t1 + t2) / 2 * 10;
        r = rn;
        rn = rn + 10;
        t1 = t2;
        t2 = time_per_rpm(rn);
    }
    return r;
}

// Refers each inertia to the input shaft by the square of the gearing in between: a driveshaft
// inertia of 0.4 behind a 2:1 gear without losses adds 0.1.
Float gear_drive_inertia(const model::TVehicleData& d, int g) {
    return d.trans_inertia(g) + d.driveshaft_inertia() / (Sqr(d.gear_ratio(g)) * d.gear_efficiency(g)) +
           d.driveline_inertia() /
               (Sqr(d.gear_ratio(g) * d.final_drive_ratio()) * d.gear_efficiency(g) * d.final_drive_efficiency());
}

TLaunchFigures launch_figures(const Float& mu, const Float& slip_const, const Float& height_ratio,
                              model::TVehicle& v) {
    const auto& d = v.data;
    const int g = run_globals.current_gear;
    const Real h = height_ratio;
    const Real w = d.car_weight();
    const Float r_l = d.loaded_diameter() / 12 / 2;  // part of each expression, never stored
    TLaunchFigures f;

    // 800 revs per mile, gearing of 4 x 2.5 and 15 % slip give 153.3 rpm per mph, so a 4600 rpm
    // start locks at 30 mph, or 44 ft/s.
    f.rpm_per_mph = d.revs_per_mile() * d.final_drive_ratio() * d.gear_ratio(1) / 60 * (slip_const / 100 + 1);
    // A damaged record's gearing can round to 0: the set-up refuses that launch.
    if (f.rpm_per_mph != 0) f.lock_speed = d.start_rpm() / f.rpm_per_mph * model::ft_per_s_per_mph;
    // The engine's share is taken out of the mass because the slipping clutch does not yet tie its
    // speed to the wheels.
    f.launch_mass = d.effective_mass(g) - d.engine_inertia() * d.gear_efficiency(g) * d.final_drive_efficiency() *
                                              Sqr(d.gear_ratio(g) * d.final_drive_ratio()) / Sqr(r_l);
    Real force = engine_torque_at(v, d.start_rpm()) * d.gear_ratio(g) * d.final_drive_ratio() / r_l *
                 d.gear_efficiency(g) * d.final_drive_efficiency();
    f.engine_force = force;

    // The limit divides by the unrounded denominator; the field keeps it for the set-up's check.
    Float denominator = 1;
    bool has_limit = true;
    switch (d.drive_type()) {
    case model::drive_rear:
        // The force shifts load onto the driven axle, which raises the limit again; solving for it
        // puts h x mu in the denominator. 3000 lb, half on the rear, with mu 1 and h 0.2 gives
        // 1500 / 0.8 = 1875 lb.
        if (d.diff_type() == model::diff_limited_slip) denominator = 1 - h * mu;
        else denominator = (1 - h * mu) + mu * 2 * open_diff_factor_a() / d.final_drive_ratio() * open_diff_factor_b();
        f.force_limit = w * (mu * d.rear_weight_pct() / 100) / denominator;
        break;
    case model::drive_front:
        // Acceleration unloads the front axle, so the same figures give 1500 / 1.2 = 1250 lb.
        denominator = h * mu + 1;
        f.force_limit = w * (mu * d.front_weight_pct() / 100) / denominator;
        break;
    case model::drive_all_wheel:
        f.force_limit = w * mu;
        break;
    default:  // the set-up has reported the drive type: no traction limit
        has_limit = false;
        break;
    }
    f.traction_denominator = denominator;
    if (has_limit && f.force_limit < force) {
        force = f.force_limit;
        f.traction_limited = true;
    }

    Real& mph = run_globals.current_mph;
    // Sets the shared current_mph to the lock-up speed, at which the rolling resistance is taken
    // for the whole launch.
    mph = f.lock_speed * model::mph_per_ft_per_s;
    Real rolling = w * (d.rl0() + d.rl1() * mph + d.rl2() * Sqr(mph));
    // A first estimate without tire loss, used only for the axle load on which that loss depends.
    const Real a0 = (force - rolling) / f.launch_mass;
    Real load;
    switch (d.drive_type()) {
    case model::drive_rear: load = w * d.rear_weight_pct() / 100 + w / model::g_ft_per_s2 * a0 * h; break;
    case model::drive_front: load = w * d.front_weight_pct() / 100 - w / model::g_ft_per_s2 * a0 * h; break;
    default: load = w; break;
    }
    // Multiplying by revs per mile over the constant is dividing by the rolling radius.
    const Real loss = force * (d.tractive_corr_a() + d.tractive_corr_b() / (w * tire_loss_weight_share) * load) *
                      d.revs_per_mile() / model::ft_per_mile_per_2pi;
    rolling = rolling + loss;
    force = force - rolling;
    f.accel = force / f.launch_mass;
    return f;
}

void traction_limited_launch(Real& speed, const Float& mu, const Float& slip_const, const Float& height_ratio,
                             model::TVehicle& v, TChronology& c) {
    auto& d = v.data;
    const TLaunchFigures f = launch_figures(mu, slip_const, height_ratio, v);
    run_globals.launch_mass_lb = f.launch_mass * model::g_ft_per_s2;
    if (f.traction_limited) c.write_line("Traction limited Start.  WOT not used.");
    const Real& a = f.accel;
    // From v² = 2as: 16 ft/s² over 2 ft gives 8 ft/s, reached in 0.5 s. Abs keeps the root defined
    // for a negative acceleration.
    d.set_rollout_speed(Sqrt(Abs(2 * a * d.rollout_ft())));
    d.set_rollout_time(d.rollout_speed() / a);
    // Counts from the speed the caller passed in, so speed must not be overwritten until the
    // distance below is stored.
    const Real t = (f.lock_speed - speed) / a;
    d.set_clutch_lock_time(t);
    d.set_clutch_lock_distance(speed * t + a * Sqr(t) / 2);
    d.set_launch_accel(a);
    d.set_launch_g(a / model::g_ft_per_s2);
    speed = f.lock_speed;
}

}  // namespace kv::run
