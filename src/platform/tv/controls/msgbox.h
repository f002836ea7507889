// Message boxes: a text in a dialog with Yes, No, OK and Cancel buttons as asked, run
// modally; the result is the command of the button that closed it (cmCancel for Escape).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/tv/views/format_str.h"
#include "platform/term/geometry.h"
#include "platform/tv/views/device.h"

namespace kv::tv {

// Inserted into the application instead of the desktop.
enum : std::uint16_t { mfInsertInApp = 0x0080 };

// The size of the box MessageBox shows.
constexpr TPoint message_box_size{40, 9};

// msg follows the static-text rules (character 3 centres a line, 13 starts a new one)
// after FormatStr has filled in params. A box of 40 x 9 centred in the desktop.
std::uint16_t MessageBox(std::string_view msg, const FormatArgs& params, std::uint16_t options);
// The same in the given rectangle (desktop coordinates).
std::uint16_t MessageBoxRect(const TRect& r, std::string_view msg, const FormatArgs& params,
                             std::uint16_t options);

// params with the file name params[name] shortened (shortened_path) to the longest that
// lets msg show whole in a box of this size, so that the box's own words are not cut; a
// name that fits is kept as it is.
FormatArgs fit_file_name(std::string_view msg, FormatArgs params, std::size_t name,
                         TPoint box = message_box_size);

}  // namespace kv::tv
