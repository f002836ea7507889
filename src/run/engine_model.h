// The engine and atmosphere questions the run asks of the vehicle model.
#pragma once

#include "model/real.h"
#include "model/vehicle.h"

namespace kv::run {

Float engine_torque_at(model::TVehicle& v, const Float& rpm);
bool has_interpolated_curve(model::TVehicle& v);
Float air_density_of(const model::TVehicle& v);

}  // namespace kv::run
