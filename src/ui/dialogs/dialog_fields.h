// Controls a dialog keeps out of the user's reach: a read-only field that only shows a
// value, and the rows a dialog hides because they do not apply to the vehicle. Neither
// is ever validated nor takes the focus, so OK is never blocked by a value the user
// cannot see or change; a hidden control's data passes through the dialog unchanged.
#pragma once

#include <cstdint>
#include <vector>

#include "model/real.h"

namespace kv::tv {
class TGroup;
class TView;
}  // namespace kv::tv

namespace kv::ui {

// The Real a field's text gives (its GetData), and a value put into it (its SetData).
Real field_value(tv::TView* p);
void set_field_value(tv::TView* p, const Float& x);
// The data word of a radio-button row.
void set_choice(tv::TView* p, std::uint16_t item);

// Shown, never selected, never validated.
void make_read_only(tv::TView* p);

// Hidden for the rest of the dialog's life: no key or click reaches it, and no label
// still shown can hand it the focus.
void hide_control(tv::TView* p);

// The bytes each hidden subview of g holds in rec (g's data record) are put back from
// before, the record g was loaded with: a value the user could not see is not rounded
// to what its field would have shown.
void restore_hidden_data(tv::TGroup& g, const std::uint8_t* before, std::uint8_t* rec);

// The record of a dialog, kept as it was loaded, for restore_hidden_data.
class TLoadedRecord {
public:
    void keep(tv::TGroup& g, const void* rec);
    void restore_hidden(tv::TGroup& g, void* rec) const;

private:
    std::vector<std::uint8_t> bytes_;
};

}  // namespace kv::ui
