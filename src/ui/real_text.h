// The runtime's text forms of a Real as the input lines use them: Val, the decimals a
// picture shows, and the removal of blanks.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/real.h"

namespace kv::ui {

// Val for a Real: leading blanks, an optional sign, digits with an optional point and
// decimals (at least one digit in all), an optional exponent (E or e, optional sign,
// digits); nothing may follow. Returns 0 when the whole text converted, else the
// 1-based position of the first character that could not be taken (the length + 1 when
// the text ends too early or its value lies beyond the range of a Real); value is then 0.
int val_real(std::string_view s, Real& value);

// The number of '#' after the first '.' of a picture, wherever they stand; 0 without a point.
std::uint8_t picture_decimals(std::string_view pic);

// Removes every blank.
void strip_spaces(std::string& s);

}  // namespace kv::ui
