#include "platform/term/attr_map.h"

#include <gtest/gtest.h>

namespace kv::term {
namespace {

TEST(AttrMap, DosAttributesOnTerminalColours) {
    struct Case {
        std::uint8_t attr;
        int colours;
        TTermStyle style;
    };
    // Terminal colours: 0 black 1 red 2 green 3 yellow 4 blue 5 magenta 6 cyan 7 white.
    const Case cases[] = {
        {0x07, 16, {7, 0, false, false}},    // light grey on black
        {0x1F, 16, {15, 4, false, false}},   // bright white on blue
        {0x70, 16, {0, 7, false, false}},    // black on light grey
        {0x4E, 16, {11, 1, false, false}},   // yellow on red
        {0x36, 16, {3, 6, false, false}},    // brown on cyan
        {0x8F, 16, {15, 8, false, false}},   // blink bit: bright background
        {0xF0, 16, {0, 15, false, false}},
        {0x1F, 8, {7, 4, true, false}},      // eight colours: bright is bold
        {0x8A, 8, {2, 0, true, false}},      // blink ignored
        {0x25, 8, {5, 2, false, false}},
        {0x70, 0, {-1, -1, false, true}},    // no colour: light background is reverse
        {0x0F, 0, {-1, -1, true, false}},
        {0x07, 0, {-1, -1, false, false}},
    };
    for (const auto& c : cases) EXPECT_EQ(map_attribute(c.attr, c.colours), c.style) << int(c.attr) << " " << c.colours;
}

}  // namespace
}  // namespace kv::term
