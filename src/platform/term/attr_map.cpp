/*
 * Splits the attribute into foreground (bits 0-2), bright (3), background (4-6) and blink (7),
 * then fits them to the colours the terminal has.
 */
#include "platform/term/attr_map.h"

#include <array>

namespace kv::term {

namespace {

// Swaps bits 0 and 2, so 1 becomes 4 and 3 becomes 6.
constexpr std::array<short, 8> dos_to_ansi = {0, 4, 2, 6, 1, 5, 3, 7};

}  // namespace

TTermStyle map_attribute(std::uint8_t attr, int colours) {
    const int fg = attr & 0x07;
    const int bg = (attr >> 4) & 0x07;
    const bool bright = (attr & 0x08) != 0;
    const bool blink = (attr & 0x80) != 0;
    TTermStyle s;
    if (colours >= 16) {
        // With 16 colours 0x1E gives foreground 3 + 8 = 11 on background 4.
        s.fg = static_cast<short>(dos_to_ansi[static_cast<std::size_t>(fg)] + (bright ? 8 : 0));
        s.bg = static_cast<short>(dos_to_ansi[static_cast<std::size_t>(bg)] + (blink ? 8 : 0));
    } else if (colours >= 8) {
        s.fg = dos_to_ansi[static_cast<std::size_t>(fg)];
        s.bg = dos_to_ansi[static_cast<std::size_t>(bg)];
        s.bold = bright;
    } else {
        s.reverse = bg != 0;
        s.bold = bright;
    }
    return s;
}

}  // namespace kv::term
