/*
 * Gives the dialogs one way to build number lines, move between controls and hide rows. The two
 * insert functions differ only in the validator they attach, and both return the line so that the
 * caller can label it or read it later.
 */
#include "ui/dialogs/dialog_controls.h"

#include "platform/term/keys.h"
#include "ui/interface_helpers.h"
#include "ui/yes_no_buttons.h"

namespace kv::ui {

void profile_arrow_keys(const tv::TGroup& dialog, tv::TEvent& event) {
    if (event.what != tv::evKeyDown) return;
    if (event.keyDown.keyCode != tv::kbUp && event.keyDown.keyCode != tv::kbDown) return;
    const tv::TView* focused = dialog.current;
    // A Yes/No row would pass the first test, so the second takes it out again. With no focused
    // control both casts give null and the arrows move on.
    const bool choices = dynamic_cast<const tv::TRadioButtons*>(focused) != nullptr &&
                         dynamic_cast<const TYesNoButtons*>(focused) == nullptr;
    if (!choices) dialog_arrow_keys(event);
}

TInputReal* insert_real_field(tv::TGroup& g, const tv::TRect& bounds, int maxLen, std::string_view pic,
                              bool autoFill, const Real& min, const Real& max, std::uint16_t help) {
    auto* line = new TInputReal(bounds, maxLen, new TRealRangeValidator(pic, autoFill, min, max));
    line->helpCtx = help;
    g.Insert(line);
    return line;
}

TInputReal* insert_int_field(tv::TGroup& g, const tv::TRect& bounds, int maxLen, std::int32_t min,
                             std::int32_t max, std::uint16_t help) {
    auto* line = new TInputReal(bounds, maxLen, new TIntRangeValidator(min, max));
    line->helpCtx = help;
    g.Insert(line);
    return line;
}

// The label must have a linked control, as link is used unchecked.
void show_row(tv::TLabel* label, bool visible) {
    if (visible) {
        label->Show();
        label->link->Show();
    } else {
        label->link->Hide();
        label->Hide();
    }
}

}  // namespace kv::ui
