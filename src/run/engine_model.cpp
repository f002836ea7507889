/*
 * Passes the run's torque and curve queries straight to the vehicle model, and unpacks the weather
 * and elevation fields for its air density.
 */
#include "run/engine_model.h"

#include "model/atmosphere.h"
#include "model/torque_model.h"

namespace kv::run {

Float engine_torque_at(model::TVehicle& v, const Float& rpm) { return model::engine_torque(v, rpm); }

bool has_interpolated_curve(model::TVehicle& v) { return model::use_interpolated_curve(v); }

Float air_density_of(const model::TVehicle& v) {
    const auto& d = v.data;
    return model::air_density(d.temperature(), d.humidity(), d.barometer(), d.elevation());
}

}  // namespace kv::run
