// The WordStar control keys that the framework's controls take for cursor keys.
#pragma once

#include <cstdint>

namespace kv::tv {

// Ctrl+S Left, Ctrl+D Right, Ctrl+E Up, Ctrl+X Down, Ctrl+A Home, Ctrl+F End, Ctrl+G Del,
// Ctrl+V Ins, Ctrl+R PgUp, Ctrl+C PgDn, Ctrl+H Backspace; any other key unchanged.
std::uint16_t CtrlToArrow(std::uint16_t keyCode);

}  // namespace kv::tv
