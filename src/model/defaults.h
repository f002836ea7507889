// The defaults of a new vehicle: a 3450-lb rear-wheel-drive sedan with a
// five-speed manual gearbox, radial tires and a two-point torque table.
#pragma once

namespace kv::model {

class TVehicle;

// Fills a zeroed record in the order the derived values depend on.
void fill_new_vehicle_defaults(TVehicle& v);

}  // namespace kv::model
