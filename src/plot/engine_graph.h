// The engine's torque and horsepower against engine speed on the graphics screen, from
// the Engine dialog's Graph button.
#pragma once

#include <cstdint>

namespace kv::model {
class TVehicle;
}

namespace kv::plot {

// The help context of the box shown when the graph cannot be drawn.
inline constexpr std::uint16_t hcGraphError = 8462;

// Records the picture in "kv1temp.tmp" in the current directory, shows it on the
// graphics screen, erases the file and waits for a key or a mouse button; then the
// interface is repainted. Where graphics cannot start, the curve has no range or the
// file cannot be made, an error box says so instead. The vehicle is not changed.
void graph_torque_curve(const model::TVehicle& v);

}  // namespace kv::plot
