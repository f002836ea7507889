// The logical screen as UTF-8, so that tests can write expected screens with the box
// characters as themselves.
#pragma once

#include <string>

#include "platform/dos/cp437.h"
#include "platform/term/screen.h"

namespace kv::test {

// Row y, counted from 1.
inline std::string screen_row(int y) { return dos::cp437_to_utf8(term::screen().row_text(y - 1)); }

}  // namespace kv::test
