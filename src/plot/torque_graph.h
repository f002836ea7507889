// The picture of the engine graph: the torque and horsepower curves against engine
// speed in a framed plot area with a dotted grid, speed and value labels, the axis
// title, the legend and the exit prompt, recorded into the open display file.
#pragma once

#include <vector>

#include "model/real.h"

namespace kv::model {
class TVehicle;
}

namespace kv::plot {

// The larger of the peak torque and the peak power.
Real graph_y_max(const model::TVehicle& v);
// A fitted curve: max_rpm. An interpolated one: the highest table speed times
// 1.333333333, or the rev limit when that is higher. Any other curve type: 0.
Real graph_x_max(const model::TVehicle& v);

// The speed ticks: from 0 in steps of a tenth of XMax rounded down to whole hundreds,
// and at least 100 rpm, while not above XMax.
std::vector<Real> speed_ticks(const Real& x_max);
// The value ticks: a tenth of YMax rounded down to the step that the digit count of
// the rounded YMax selects (at least one step), or a tenth of YMax below 10.
std::vector<Real> value_ticks(const Real& y_max);
// Decimals of the value labels: 1 below 10, else 0.
int value_decimals(const Real& y_max);

// Records the picture (a display file must be open for writing and plot_init done).
// XMax and YMax must be above 0. Stops adding once the display file is full.
void record_torque_graph(const model::TVehicle& v);

}  // namespace kv::plot
