// A dialog's own reads and writes of single controls: the Real of a field, a value put
// into it, the choice of a radio-button row. Each passes through the control's data, so
// a value shows, and comes back, with the field's decimals.
#pragma once

#include <cstdint>

#include "model/real.h"

namespace kv::tv {
class TView;
}

namespace kv::ui {

// The Real a field's text gives (its GetData), and a value put into it (its SetData).
Real field_value(tv::TView* p);
void set_field_value(tv::TView* p, const Float& x);
// The data word of a radio-button row.
void set_choice(tv::TView* p, std::uint16_t item);

}  // namespace kv::ui
