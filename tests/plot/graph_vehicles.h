// The vehicles the graph is drawn for in tests, benchmarks and the tmux probe: the new
// vehicle's defaults (a fitted curve), and the same table interpolated with its peaks
// found as the Engine dialog finds them.
#pragma once

#include "model/defaults.h"
#include "model/torque_model.h"
#include "model/vehicle.h"

namespace kv::plot::test {

inline model::TVehicle default_vehicle() {
    model::TVehicle v;
    model::fill_new_vehicle_defaults(v);
    return v;
}

inline model::TVehicle interpolated_vehicle() {
    model::TVehicle v = default_vehicle();
    v.data.set_curve_type(model::curve_interpolate);
    v.data.set_peak_torque(0);
    v.data.set_peak_torque_rpm(0);
    v.data.set_peak_hp(0);
    v.data.set_peak_hp_rpm(0);
    v.data.set_max_rpm(0);
    model::find_interpolated_peaks(v);
    return v;
}

}  // namespace kv::plot::test
