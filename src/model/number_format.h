// The system's number format x:w:d: fixed-point text with d decimals (no point when
// d is 0), rounded halves away from zero on the exact binary value, right-aligned in
// at least w columns and wider when the number needs it.
#pragma once

#include <string>
#include <string_view>

#include "model/real.h"

namespace kv {

std::string fix(const Float& x, int width, int decimals);
inline std::string fix(const Real& x, int width, int decimals) { return fix(x.value(), width, decimals); }

// Text or integer :w, right-aligned in at least w columns.
std::string pad(std::string_view text, int width);
std::string pad(long long n, int width);

}  // namespace kv
