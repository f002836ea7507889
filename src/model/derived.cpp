/*
 * Estimates a vehicle's secondary quantities from its basic ones, reading and writing the same
 * record. The inertia reset works from the weight and ends by computing the effective masses, both
 * sized by the gear count; rolling resistance is independent of that chain and follows the tire.
 * Nothing here notices a later change of an input, so the caller must run the routine again.
 */
#include "model/derived.h"

#include "model/units.h"
#include "platform/hooks.h"
#include "platform/tv/views/commands.h"

namespace kv::model {

namespace {
const Float rr_scale = 26.5_fl;
const Float slick_width_factor = 1.192_fl;
}  // namespace

// Ratios of 3.35, 0, 1.34 count as one gear. The bound is tested first, so a seventh ratio is
// never read.
int num_gears(const TVehicle& v) {
    int n = 0;
    while (n < 6 && v.data.gear_ratio(n + 1) > 0) ++n;
    return n;
}

void calc_effective_mass(TVehicle& v) {
    TVehicleData& d = v.data;
    const int n = num_gears(v);
    const Real w = d.car_weight();
    const Real fd = d.final_drive_ratio();
    const Real fe = d.final_drive_efficiency();
    // Wheel rotation in radians per foot travelled, the inverse of the rolling radius; its square
    // turns an inertia into a mass.
    const Float q = d.revs_per_mile() / ft_per_mile_per_2pi;
    for (int i = 1; i <= n; ++i) {
        // Each inertia is scaled by the square of its speed relative to the wheels: engine and
        // gearbox by gear times final drive (3.35 * 3.08 squared is about 106), the driveshaft by
        // the final drive alone, the rest by 1.
        d.set_effective_mass(i, w / g_ft_per_s2 +
                                    ((d.engine_inertia() + d.trans_inertia(i)) * d.gear_efficiency(i) * fe *
                                         Sqr(d.gear_ratio(i) * fd) +
                                     d.driveshaft_inertia() * fe * Sqr(fd.value()) + d.driveline_inertia() +
                                     d.nondrive_inertia()) *
                                        Sqr(q));
    }
    // Clears masses left from a gearbox with more gears.
    for (int i = n + 1; i <= 6; ++i) d.set_effective_mass(i, 0);
}

void reset_rolling_resistance(TVehicle& v) {
    TVehicleData& d = v.data;
    // Starting from the base values each time keeps repeated calls from compounding the scale.
    d.set_rl0(0.010_fl);
    d.set_rl1(0.0001_fl);
    d.set_rl2(0);
    // The scale is undefined for a loaded diameter of 0 or less, a negative root
    // argument, or a slick without tread width: the unscaled coefficients stay.
    auto scale_by = [&d](const Float& root_arg) {
        if (!(d.loaded_diameter() > 0) || root_arg < 0) return;
        // A radial with aspect ratio 60 and loaded diameter 24.7 gets rl0 = 0.010 * 26.5 *
        // Sqrt(0.6) / 24.7, about 0.0083.
        for (int k = 0; k <= 2; ++k) d.set_rl(k, d.rl(k) * rr_scale * Sqrt(root_arg) / d.loaded_diameter());
    };
    switch (d.tire_type()) {
    case tire_radial:
        d.set_rl0(0.010_fl);
        scale_by(d.aspect_ratio() / 100);
        d.set_tractive_corr_a(-0.023_fl);
        d.set_tractive_corr_b(0.0502_fl);
        break;
    case tire_bias_ply:
        d.set_rl0(0.015_fl);
        scale_by(d.aspect_ratio() / 100);
        d.set_tractive_corr_a(-0.024_fl);
        d.set_tractive_corr_b(0.0366_fl);
        break;
    case tire_drag_slick: {
        d.set_rl0(0.015_fl);
        if (d.tread_width() > 0) {
            // Sidewall height over a widened tread takes the place of the aspect ratio.
            const Real s = (d.unloaded_diameter() - d.wheel_size()) / 2 / (d.tread_width() * slick_width_factor);
            scale_by(s);
        }
        d.set_tractive_corr_a(-0.024_fl);
        d.set_tractive_corr_b(0.0366_fl);
        break;
    }
    default:
        break;
    }
}

void reset_rotational_inertia(TVehicle& v) {
    TVehicleData& d = v.data;
    d.set_inertia_flag(0);
    const Real w = d.car_weight();
    if (w <= 0) {
        hooks::message_box_help("\x03You must define the vehicle weight before this operation can complete.", {},
                                tv::mfError | tv::mfOKButton, hcNoWeight);
        return;
    }
    d.set_engine_inertia(w / g_ft_per_s2 * 0.0025_fl);
    const int n = num_gears(v);
    for (int i = 1; i <= n; ++i) d.set_trans_inertia(i, n * 0.006_fl);
    for (int i = n + 1; i <= 6; ++i) d.set_trans_inertia(i, 0);
    d.set_driveshaft_inertia(w / 2500 * 0.1_fl);
    d.set_driveline_inertia(w / g_ft_per_s2 * 0.015_fl);
    d.set_nondrive_inertia(w / g_ft_per_s2 * 0.015_fl);
    // The driveline takes over the non-driven share, so the two still add up to the same total.
    if (d.drive_type() == drive_all_wheel) {
        d.set_nondrive_inertia(0);
        d.set_driveline_inertia(d.driveline_inertia() * 2);
    }
    // Must come last, since it reads the inertias just set.
    calc_effective_mass(v);
}

}  // namespace kv::model
