// Controls and key handling the profile dialogs share: number fields built in one call,
// Up and Down moving between the controls, and type selectors that tell their dialog
// whenever their mark changes.
#pragma once

#include <cstdint>
#include <string_view>

#include "model/real.h"
#include "platform/tv/controls/cluster.h"
#include "platform/tv/controls/label.h"
#include "platform/term/event.h"
#include "platform/tv/views/group.h"
#include "ui/input_real.h"

namespace kv::ui {

// Plain Up and Down become Shift+Tab and Tab unless the dialog's focused control is a
// radio-button cluster of choices, inside which they change the choice. A Yes/No row
// is no such cluster: it moves on as well.
void profile_arrow_keys(const tv::TGroup& dialog, tv::TEvent& event);

// A number field inserted into g: a TInputReal with a real range check (picture,
// AutoFill, Min, Max) or with a whole-number range, and its help context.
TInputReal* insert_real_field(tv::TGroup& g, const tv::TRect& bounds, int maxLen, std::string_view pic,
                              bool autoFill, const Real& min, const Real& max, std::uint16_t help);
TInputReal* insert_int_field(tv::TGroup& g, const tv::TRect& bounds, int maxLen, std::int32_t min,
                             std::int32_t max, std::uint16_t help);

// Shows or hides a row: the label and the control it names.
void show_row(tv::TLabel* label, bool visible);

// Radio buttons whose dialog arranges its rows for the marked item: Changed runs after
// every change of the mark, by key, by click or through the data.
template <class Base>
class TSelectorButtons : public Base {
public:
    using Base::Base;

    void MovedTo(int item) override {
        Base::MovedTo(item);
        Changed();
    }
    void Press(int item) override {
        Base::Press(item);
        Changed();
    }
    void SetData(const void* rec) override {
        Base::SetData(rec);
        Changed();
    }

protected:
    virtual void Changed() = 0;
};

}  // namespace kv::ui
