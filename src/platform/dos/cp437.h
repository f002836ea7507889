// Code page 437 <-> Unicode: the glyph of each of the 256 characters (the control range
// shows its symbols, as the PC's character generator does) and the reverse for typed text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kv::dos {

char32_t cp437_to_unicode(std::uint8_t ch);

// The code page 437 character of a typed Unicode character: printable ASCII as itself,
// others from the upper half of the table; control glyphs and missing characters: none.
std::optional<std::uint8_t> unicode_to_cp437(char32_t u);

// The character whose glyph u is (1 to 255), without the look-alikes of typed text; none
// for a character the table lacks.
std::optional<std::uint8_t> cp437_of_glyph(char32_t u);

// The character of the UTF-8 sequence at text[at], which at then passes; none, with one
// byte passed, where no well-formed sequence starts (overlong forms and surrogates too).
std::optional<char32_t> next_utf8(std::string_view text, std::size_t& at);

// UTF-8 of a code page 437 text that leaves the program as text: control characters
// (below 32) stay controls, everything else becomes its glyph.
std::string cp437_to_utf8(std::string_view text);
void append_utf8(std::string& out, char32_t u);

// Code page 437 of a UTF-8 text that comes in from outside to be shown: each character
// the table has a glyph for as that character, any other (controls, characters the
// table lacks, bytes that form no character) as "?".
std::string utf8_to_cp437(std::string_view text);

}  // namespace kv::dos
