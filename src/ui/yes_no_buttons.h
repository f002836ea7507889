// A radio-button row whose Up and Down keys move to the previous and next control, as
// Shift+Tab and Tab do, instead of changing the choice. As a Yes/No row, item 0 is Yes
// and item 1 No.
#pragma once

#include <cstdint>

#include "model/vehicle_record.h"
#include "platform/tv/controls/cluster.h"
#include "platform/term/event.h"

namespace kv::ui {

// The data word of a Yes/No row, as the record stores it.
using model::choice_no;
using model::choice_yes;
using model::TChoice;

class TYesNoButtons : public tv::TRadioButtons {
public:
    using TRadioButtons::TRadioButtons;

    void HandleEvent(tv::TEvent& event) override;
};

}  // namespace kv::ui
