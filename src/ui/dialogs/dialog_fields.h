// Building blocks of the profile dialogs.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/tv/views/geometry.h"
#include "platform/tv/views/view_flags.h"

namespace kv::tv {
class TGroup;
}

namespace kv::ui {

class TInputReal;

// Inserts the line, then its label over label_bounds; the line gets help_ctx. Returns
// the line.
TInputReal* insert_labelled(tv::TGroup& g, TInputReal* line, const tv::TRect& label_bounds, std::string_view text,
                            std::uint16_t help_ctx = tv::hcNoContext);

}  // namespace kv::ui
