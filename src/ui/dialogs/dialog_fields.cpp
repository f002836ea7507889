/*
 * Carries single values to and from controls in their record form: a Real48 for a number, a 16-bit
 * word for a choice.
 */
#include "ui/dialogs/dialog_fields.h"

#include "platform/tv/views/view.h"

namespace kv::ui {

Real field_value(tv::TView* p) {
    Real48 r;
    p->GetData(r.bytes.data());
    return Real::exact(r.decode());
}

void set_field_value(tv::TView* p, const Float& x) {
    const Real48 r = Real48::encode(x);
    p->SetData(r.bytes.data());
}

void set_choice(tv::TView* p, std::uint16_t item) { p->SetData(&item); }

}  // namespace kv::ui
