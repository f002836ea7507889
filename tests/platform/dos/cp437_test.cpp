#include "platform/dos/cp437.h"

#include <gtest/gtest.h>

#include <set>

namespace kv::dos {
namespace {

TEST(Cp437, GlyphSamplesAcrossTheTable) {
    const std::pair<int, char32_t> samples[] = {
        {0x00, U' '},    {0x01, U'☺'},    {0x03, U'♥'},    {0x07, U'•'},    {0x0A, U'◙'},
        {0x0D, U'♪'},    {0x10, U'►'},    {0x18, U'↑'},    {0x1B, U'←'},    {0x1F, U'▼'},
        {0x20, U' '},    {'A', U'A'},     {'~', U'~'},     {0x7F, U'⌂'},    {0x80, U'Ç'},
        {0x9E, U'₧'},    {0xB0, U'░'},    {0xB3, U'│'},    {0xB5, U'╡'},    {0xC4, U'─'},
        {0xC9, U'╔'},    {0xCD, U'═'},    {0xDB, U'█'},    {0xE1, U'ß'},    {0xE6, U'µ'},
        {0xF8, U'°'},    {0xFD, U'²'},    {0xFE, U'■'},    {0xFF, U'\u00A0'},
    };
    for (const auto& [ch, glyph] : samples) EXPECT_EQ(cp437_to_unicode(static_cast<std::uint8_t>(ch)), glyph) << ch;
}

TEST(Cp437, EveryCharacterAboveTheControlsHasItsOwnGlyph) {
    std::set<char32_t> seen;
    for (int c = 0x20; c < 0x100; ++c) seen.insert(cp437_to_unicode(static_cast<std::uint8_t>(c)));
    EXPECT_EQ(seen.size(), 0xE0u);
    for (int c = 0x20; c < 0x100; ++c) {
        if (c == 0x7F) continue;  // the house glyph is not typed
        EXPECT_EQ(unicode_to_cp437(cp437_to_unicode(static_cast<std::uint8_t>(c))), c) << c;
    }
}

TEST(Cp437, TypedCharactersTheTableLacksAreRefused) {
    for (char32_t u : {U'€', U'☺', U'\u0007', U'\u00E3', U'ő', U'\u263A', U'⌂'}) EXPECT_FALSE(unicode_to_cp437(u)) << static_cast<unsigned>(u);
    EXPECT_EQ(unicode_to_cp437(U'β'), 0xE1);  // the keyboard's Greek beta for the sharp s
}

TEST(Cp437, TextToUtf8KeepsLineControls) {
    EXPECT_EQ(cp437_to_utf8("a\xCD\xFD\r\n"), "a═²\r\n");
}

// Text from outside: each character with a glyph as itself, anything else one "?".
TEST(Cp437, Utf8TextToCp437) {
    struct Case {
        std::string_view utf8;
        std::string_view cp437;
    } cases[] = {
        {"lp: Drucker \"Büro\" ist aus", "lp: Drucker \"B\x81ro\" ist aus"},
        {"½ ≥ β ░", "\xAB \xF2 \xE1 \xB0"},
        {"€5\t☺", "?5??"},                             // no glyph, a control, a control's glyph
        {"a\xFF" "b\xC3", "a?b?"},                       // a stray byte, a cut sequence
        {"\xC0\x80 \xED\xA0\x80 \xF4\x90\x80\x80", "?? ??? ????"},  // overlong, surrogate, beyond U+10FFFF
        {"\xF0\x9F\x96\xA8 printer", "? printer"},          // one character outside the plane
    };
    for (const Case& c : cases) EXPECT_EQ(utf8_to_cp437(c.utf8), c.cp437) << c.utf8;
}

}  // namespace
}  // namespace kv::dos
