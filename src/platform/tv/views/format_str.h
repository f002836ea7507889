// The framework's format routine: %s a text, %d a whole number, %x a hexadecimal
// number; "%6s" right-aligns in 6 columns, "%-3s" left-aligns in 3.
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace kv::tv {

// Arguments of a format string: %d and %x take a number, %s a text.
using FormatArg = std::variant<long, std::string>;
using FormatArgs = std::vector<FormatArg>;

// Arguments are taken in order; a missing one gives an empty field. The result is a
// string of the system's kind: at most 255 characters.
std::string FormatStr(std::string_view format, const FormatArgs& params);
// The same before the cut to 255 characters.
std::string format_uncut(std::string_view format, const FormatArgs& params);

}  // namespace kv::tv
