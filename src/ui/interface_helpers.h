// The arrow-key translation that the profile dialogs apply first to every event.
#pragma once

#include "platform/term/event.h"

namespace kv::ui {

// Plain Down becomes Tab and plain Up Shift+Tab; every other event passes unchanged.
void dialog_arrow_keys(term::TEvent& event);

}  // namespace kv::ui
