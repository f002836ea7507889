#include "run/shift_points.h"

#include "model/atmosphere.h"
#include "model/derived.h"
#include "model/kv_math.h"
#include "model/units.h"
#include "platform/hooks.h"

namespace kv::run {

namespace {

// Multiplies coef[j] by factor^j, j = 1..3; the power is a running Real product.
void scale_by_powers(std::array<Real, 4>& coef, const Real& factor) {
    Real p = 1;
    for (int j = 1; j <= 3; ++j) {
        p = p * factor;
        coef[j] = coef[j] * p;
    }
}

void refuse(std::string_view what) {
    hooks::ui().console_write(std::string(what) + " before determining shift points.\r\n");
}

}  // namespace

void net_force_poly(const model::TVehicle& v, std::array<Real, 4>& coef, int gear, const Float& slip) {
    const model::TVehicleData& d = v.data;
    const Real aero = 0.5_fl * d.frontal_area() * d.drag_coeff() *
                      model::air_density(d.temperature(), d.humidity(), d.barometer(), d.elevation()) *
                      Sqr(model::ft_per_s_per_mph);  // lb per mph^2
    const Real eff = d.gear_efficiency(gear) * d.final_drive_efficiency();
    // Tractive force at the wheels, lb, as a cubic in the engine speed.
    std::array<Real, 5> k{};
    if (d.curve_valid()) {
        for (int i = 1; i <= 4; ++i)
            k[i] = d.torque_coef(i) * d.gear_ratio(gear) * d.final_drive_ratio() * d.revs_per_mile() /
                   model::ft_per_mile_per_2pi * eff;
    }
    // Engine rpm per mph in that gear.
    const Real m = (1 + slip / 100) * d.revs_per_mile() * d.final_drive_ratio() * d.gear_ratio(gear) / 60;
    const Real w = d.car_weight();
    coef[0] = k[1] - d.rl0() * w;
    coef[1] = k[2] * m - d.rl1() * w;
    coef[2] = k[3] * Sqr(m) - (d.rl2() * w + aero);
    coef[3] = k[4] * Sqr(m) * m;
}

void determine_shift_points(model::TVehicle& v, TShiftRpms& shift_rpm, const Real& max_rpm) {
    model::TVehicleData& d = v.data;
    if (d.final_drive_ratio() <= 0 || d.revs_per_mile() <= 0) {
        refuse("Enter final drive ratio and tire size");
        return;
    }
    const int n = model::num_gears(v);
    // The accelerations divide by the gears' effective masses: a profile may hold none.
    for (int g = 1; n >= 2 && g <= n; ++g) {
        if (d.effective_mass(g) <= 0) {
            refuse("Enter vehicle weight and rotational inertia");
            return;
        }
    }

    for (Real& r : shift_rpm) r = no_shift_rpm;
    const Real s = 0;
    for (int g = 1; g <= n - 1; ++g) {
        std::array<Real, 4> a{}, b{}, diff{};
        net_force_poly(v, a, g, s);
        net_force_poly(v, b, g + 1, s);
        // Road speed, mph, per engine rpm in gear g; both forces become cubics in it.
        const Real f = 60 / (d.revs_per_mile() * d.final_drive_ratio() * d.gear_ratio(g) * (1 + s / 100));
        const Real fb = 60 / (d.revs_per_mile() * d.final_drive_ratio() * d.gear_ratio(g + 1) * (1 + s / 100)) *
                        d.gear_ratio(g + 1) / d.gear_ratio(g);
        scale_by_powers(a, f);
        scale_by_powers(b, fb);
        // Acceleration in gear g minus that in gear g + 1, ft/s^2.
        for (int j = 0; j <= 3; ++j) {
            a[j] = a[j] / d.effective_mass(g);
            b[j] = b[j] / d.effective_mass(g + 1);
            diff[j] = a[j] - b[j];
        }
        shift_rpm[g - 1] = model::poly_root(diff, 4, 1.1_fl * d.peak_hp_rpm());
        if (max_rpm > 0 && max_rpm < shift_rpm[g - 1]) shift_rpm[g - 1] = max_rpm;
    }
    d.set_shift_points_generated(true);
}

}  // namespace kv::run
