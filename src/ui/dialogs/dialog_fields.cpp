#include "ui/dialogs/dialog_fields.h"

#include <cstring>

#include "platform/tv/views/group.h"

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

void make_read_only(tv::TView* p) {
    p->options &= static_cast<std::uint16_t>(~tv::ofSelectable);
    // A disabled input line is never validated; it draws as any other.
    p->SetState(tv::sfDisabled, true);
}

void hide_control(tv::TView* p) {
    // not selectable: a label still shown cannot hand it the focus either
    p->options &= static_cast<std::uint16_t>(~tv::ofSelectable);
    p->SetState(tv::sfDisabled, true);
    p->Hide();
}

void restore_hidden_data(tv::TGroup& g, const std::uint8_t* before, std::uint8_t* rec) {
    std::size_t at = 0;
    for (tv::TView* p : g.Subviews()) {
        const std::size_t n = p->DataSize();
        if (n > 0 && !(p->state & tv::sfVisible)) std::memcpy(rec + at, before + at, n);
        at += n;
    }
}

void TLoadedRecord::keep(tv::TGroup& g, const void* rec) {
    const auto* b = static_cast<const std::uint8_t*>(rec);
    bytes_.assign(b, b + g.DataSize());
}

void TLoadedRecord::restore_hidden(tv::TGroup& g, void* rec) const {
    if (bytes_.size() != g.DataSize()) return;  // never loaded: nothing to keep
    restore_hidden_data(g, bytes_.data(), static_cast<std::uint8_t*>(rec));
}

}  // namespace kv::ui
