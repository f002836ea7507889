// Small helpers on the framework's texts (code page 437 bytes) and key codes.
#pragma once

#include <cstdint>
#include <string_view>

namespace kv::tv {

// Length of a text without its ~ highlight marks.
int CStrLen(std::string_view s);
// The upper-cased character between the first pair of ~ marks, or 0.
char HotChar(std::string_view s);
// The letter or digit of an Alt key code ('A'.., '1'..'0', '-', '='), or 0.
char GetAltChar(std::uint16_t keyCode);
// The Alt key code of a letter or digit, or 0.
std::uint16_t GetAltCode(char c);
// Upper case of a to z only.
char UpCase(char c);

}  // namespace kv::tv
