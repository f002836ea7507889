// DOS attribute byte -> terminal colours. DOS numbers its colours blue-green-red, the
// terminal red-green-blue.
#pragma once

#include <cstdint>

namespace kv::term {

struct TTermStyle {
    short fg = -1;  // terminal colour number; -1 for the terminal's default
    short bg = -1;
    bool bold = false;
    bool reverse = false;

    friend bool operator==(const TTermStyle&, const TTermStyle&) = default;
};

// colours: how many the terminal has (0 for none). With 16, bright foregrounds are
// colours 8..15 and the blink bit selects a bright background; with 8, bright
// foregrounds are bold and blink is ignored; without colour, a light background is
// reverse video and a bright foreground bold.
TTermStyle map_attribute(std::uint8_t attr, int colours);

}  // namespace kv::term
