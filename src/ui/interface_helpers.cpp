/*
 * Rewrites the key code inside the event itself, so the code that handles it next sees Tab or
 * Shift+Tab.
 */
#include "ui/interface_helpers.h"

#include "platform/term/keys.h"

namespace kv::ui {

void dialog_arrow_keys(term::TEvent& event) {
    if (event.what != term::evKeyDown) return;
    if (event.keyDown.keyCode == term::kbDown)
        event.keyDown.keyCode = term::kbTab;
    else if (event.keyDown.keyCode == term::kbUp)
        event.keyDown.keyCode = term::kbShiftTab;
}

}  // namespace kv::ui
