#include "ui/interface_helpers.h"

#include "platform/tv/views/keys.h"

namespace kv::ui {

void dialog_arrow_keys(tv::TEvent& event) {
    if (event.what != tv::evKeyDown) return;
    if (event.keyDown.keyCode == tv::kbDown)
        event.keyDown.keyCode = tv::kbTab;
    else if (event.keyDown.keyCode == tv::kbUp)
        event.keyDown.keyCode = tv::kbShiftTab;
}

}  // namespace kv::ui
