/*
 * Converts between Alt key codes and characters, handles the ~ marks in labels and shortens long
 * paths. The two key code functions read the same row strings: a character's index plus the row's
 * first scan code is its scan code, so editing a string changes both directions together. The
 * functions keep no state between calls.
 */
#include "platform/tv/views/text_util.h"

#include <algorithm>

namespace kv::tv {

namespace {

// Scan codes of the Alt+letter keys in the order of the keyboard rows.
constexpr std::string_view alt_row1 = "QWERTYUIOP";  // 0x10..0x19
constexpr std::string_view alt_row2 = "ASDFGHJKL";   // 0x1E..0x26
constexpr std::string_view alt_row3 = "ZXCVBNM";     // 0x2C..0x32
constexpr std::string_view alt_digits = "1234567890-=";  // 0x78..0x83

}  // namespace

int CStrLen(std::string_view s) {
    int n = 0;
    for (char c : s)
        if (c != '~') ++n;
    return n;
}

char UpCase(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

char HotChar(std::string_view s) {
    auto p = s.find('~');
    // A closing mark is not required: "~File" and "~F~ile" both give 'F', while "~~" or a mark at
    // the very end gives 0.
    if (p == std::string_view::npos || p + 1 >= s.size() || s[p + 1] == '~') return 0;
    return UpCase(s[p + 1]);
}

char GetAltChar(std::uint16_t keyCode) {
    // The scan code sits in the high byte and the low byte must be 0: 0x1E00 is scan 0x1E, index 0
    // of the second row, 'A'.
    if ((keyCode & 0xFF) != 0) return 0;
    int scan = keyCode >> 8;
    if (scan >= 0x10 && scan < 0x10 + static_cast<int>(alt_row1.size())) return alt_row1[scan - 0x10];
    if (scan >= 0x1E && scan < 0x1E + static_cast<int>(alt_row2.size())) return alt_row2[scan - 0x1E];
    if (scan >= 0x2C && scan < 0x2C + static_cast<int>(alt_row3.size())) return alt_row3[scan - 0x2C];
    if (scan >= 0x78 && scan < 0x78 + static_cast<int>(alt_digits.size())) return alt_digits[scan - 0x78];
    return 0;
}

std::uint16_t GetAltCode(char c) {
    c = UpCase(c);
    auto code = [](int scan) { return static_cast<std::uint16_t>(scan << 8); };
    if (auto p = alt_row1.find(c); p != std::string_view::npos) return code(0x10 + static_cast<int>(p));
    if (auto p = alt_row2.find(c); p != std::string_view::npos) return code(0x1E + static_cast<int>(p));
    if (auto p = alt_row3.find(c); p != std::string_view::npos) return code(0x2C + static_cast<int>(p));
    if (auto p = alt_digits.find(c); p != std::string_view::npos) return code(0x78 + static_cast<int>(p));
    return 0;
}

std::string shortened_path(std::string_view path, int room_in) {
    const auto room = static_cast<std::size_t>(std::max(room_in, 0));
    if (path.size() <= room) return std::string(path);
    // Returns as much of the mark as fits, which also keeps the unsigned subtraction below from
    // wrapping. Room 10 keeps the last 7 bytes.
    if (room <= path_cut_mark.size()) return std::string(path_cut_mark.substr(0, room));
    return std::string(path_cut_mark) + std::string(path.substr(path.size() - (room - path_cut_mark.size())));
}

}  // namespace kv::tv
