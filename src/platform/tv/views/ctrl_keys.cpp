/*
 * Translates control characters to cursor keys by searching a small table.
 */
#include "platform/tv/views/ctrl_keys.h"

#include "platform/term/keys.h"
#include "platform/tv/views/device.h"

namespace kv::tv {

std::uint16_t CtrlToArrow(std::uint16_t keyCode) {
    struct Pair {
        std::uint8_t ctrl;
        std::uint16_t arrow;
    };
    static constexpr Pair pairs[] = {
        {0x13, kbLeft}, {0x04, kbRight}, {0x05, kbUp},   {0x18, kbDown}, {0x01, kbHome}, {0x06, kbEnd},
        {0x07, kbDel},  {0x16, kbIns},   {0x12, kbPgUp}, {0x03, kbPgDn}, {0x08, kbBack},
    };
    // The high byte is ignored in the comparison, so 0x1F13 and 0x0013 both give kbLeft; without a
    // match the code is returned whole.
    const auto ch = static_cast<std::uint8_t>(keyCode & 0xFF);
    for (const Pair& p : pairs)
        if (ch == p.ctrl) return p.arrow;
    return keyCode;
}

}  // namespace kv::tv
