#include "run/engine_model.h"

#include "model/atmosphere.h"

namespace kv::run {

// Stand-in until the model's torque module lands.
namespace {
Float interpolate(const model::TVehicleData& d, const Float& r) {
    const int n = d.torque_points();
    int i = 1;
    for (;;) {
        if (d.tq_rpm(i) >= r || d.tq_rpm(i + 1) >= r || d.tq_rpm(i + 2) >= r || i + 2 >= n) break;
        ++i;
    }
    Real x0, y0, x1, y1, x2, y2;
    if (n == 2) {
        x0 = d.tq_rpm(1) / 2; y0 = d.tq_torque(1) / 2;
        x1 = d.tq_rpm(1); y1 = d.tq_torque(1);
        x2 = d.tq_rpm(2); y2 = d.tq_torque(2);
    } else {
        x0 = d.tq_rpm(i); y0 = d.tq_torque(i);
        x1 = d.tq_rpm(i + 1); y1 = d.tq_torque(i + 1);
        x2 = d.tq_rpm(i + 2); y2 = d.tq_torque(i + 2);
    }
    const Real l0 = (r - x1) * (r - x2) / ((x0 - x1) * (x0 - x2));
    const Real l1 = (r - x0) * (r - x2) / ((x1 - x0) * (x1 - x2));
    const Real l2 = (r - x0) * (r - x1) / ((x2 - x0) * (x2 - x1));
    return Real((y0 * l0 + y1 * l1 + y2 * l2) * d.torque_multiplier());
}
}  // namespace

Float engine_torque_at(model::TVehicle& v, const Float& rpm) {
    const auto& d = v.data;
    Real t = 0;
    const Real r = rpm;
    if (d.curve_type() == 1) t = d.power_factor() * interpolate(d, r);
    else if (d.curve_valid())
        t = d.torque_coef(1) + d.torque_coef(2) * r + d.torque_coef(3) * r * r + d.torque_coef(4) * r * r * r;
    if (t < 0) t = 0;
    return t;
}

bool has_interpolated_curve(model::TVehicle& v) { return v.data.torque_points() >= 2 && v.data.curve_type() == 1; }

Float air_density_of(const model::TVehicle& v) {
    const auto& d = v.data;
    return model::air_density(d.temperature(), d.humidity(), d.barometer(), d.elevation());
}

}  // namespace kv::run
