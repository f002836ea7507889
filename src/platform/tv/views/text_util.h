// Small helpers on the framework's texts (code page 437 bytes) and key codes.
#pragma once

#include <cstdint>
#include <string>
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
// A path too long for room characters keeps its end, the file name, behind the cut
// mark; one that fits is itself.
inline constexpr std::string_view path_cut_mark = "...";
std::string shortened_path(std::string_view path, int room);

}  // namespace kv::tv
