// Message boxes: a text in a dialog with Yes, No, OK and Cancel buttons as asked, run
// modally; the result is the command of the button that closed it (cmCancel for Escape).
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/tv/views/format_str.h"
#include "platform/term/geometry.h"
#include "platform/tv/views/device.h"

namespace kv::tv {

// Inserted into the application instead of the desktop.
enum : std::uint16_t { mfInsertInApp = 0x0080 };

// msg follows the static-text rules (character 3 centres a line, 13 starts a new one)
// after FormatStr has filled in params. A box of 40 x 9 centred in the desktop.
std::uint16_t MessageBox(std::string_view msg, const FormatArgs& params, std::uint16_t options);
// The same in the given rectangle (desktop coordinates).
std::uint16_t MessageBoxRect(const TRect& r, std::string_view msg, const FormatArgs& params,
                             std::uint16_t options);

}  // namespace kv::tv
