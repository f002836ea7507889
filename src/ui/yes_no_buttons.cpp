#include "ui/yes_no_buttons.h"

#include "platform/tv/views/group.h"
#include "platform/term/keys.h"

namespace kv::ui {

void TYesNoButtons::HandleEvent(tv::TEvent& event) {
    // Only the focused row moves on: the rows also see keys before and after the focused
    // view does, and every row of a dialog would otherwise take the same key.
    if (event.what == tv::evKeyDown && (state & tv::sfFocused) && owner != nullptr) {
        if (event.keyDown.keyCode == tv::kbDown) {
            owner->SelectNext(true);
            ClearEvent(event);
        } else if (event.keyDown.keyCode == tv::kbUp) {
            owner->SelectNext(false);
            ClearEvent(event);
        }
    }
    TRadioButtons::HandleEvent(event);
}

}  // namespace kv::ui
