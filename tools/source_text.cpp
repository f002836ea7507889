/*
 * Holds a text source as numbered lines and supplies the conversions a parser needs on pieces of
 * them. Failures are raised through the source, which puts its name and the line number in front
 * of the message. Texts are decoded character by character into code page 437, while numbers must
 * fill their whole text and lie within the caller's limits.
 */
#include "source_text.h"

#include <charconv>
#include <fstream>
#include <iterator>

#include "platform/dos/cp437.h"

namespace kv::tools {

Source::Source(std::string name, std::string_view text) : name_(std::move(name)) {
    int n = 0;
    // A final LF adds no empty line: "a\nb\n" gives two lines. Blank lines inside the text are
    // kept, so the numbers match the file.
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines_.push_back({++n, std::string(line)});
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
}

Source Source::from_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw SourceError(path + ": cannot be read");
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return Source(path, text);
}

void Source::fail(int line, const std::string& what) const {
    throw SourceError(name_ + ":" + std::to_string(line) + ": " + what);
}

namespace {

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// One UTF-8 character from the front of s; 0xFFFFFFFF when it is malformed.
char32_t next_utf8(std::string_view& s) {
    const auto b0 = static_cast<unsigned char>(s[0]);
    int len = b0 < 0x80 ? 1 : (b0 >> 5) == 6 ? 2 : (b0 >> 4) == 14 ? 3 : (b0 >> 3) == 30 ? 4 : 0;
    if (len == 0 || static_cast<int>(s.size()) < len) {
        s.remove_prefix(1);
        return 0xFFFFFFFF;
    }
    // The shift leaves the lead byte's payload bits: for C3 A9 the mask 0x1F gives 3, and 3 << 6 |
    // 0x29 is 0xE9.
    char32_t u = len == 1 ? b0 : b0 & (0x7F >> len);
    for (int i = 1; i < len; ++i) {
        const auto b = static_cast<unsigned char>(s[static_cast<std::size_t>(i)]);
        if ((b & 0xC0) != 0x80) {
            s.remove_prefix(1);
            return 0xFFFFFFFF;
        }
        u = u << 6 | (b & 0x3F);
    }
    s.remove_prefix(static_cast<std::size_t>(len));
    return u;
}

}  // namespace

std::string to_cp437(const Source& src, int line, std::string_view s) {
    std::string out;
    while (!s.empty()) {
        if (s[0] == '\\') {
            if (s.size() >= 2 && s[1] == '\\') {
                out += '\\';
                s.remove_prefix(2);
                continue;
            }
            // Exactly two hex digits are taken, and the byte bypasses the code page lookup: \x412
            // gives the byte 0x41 and then the character 2.
            if (s.size() >= 4 && s[1] == 'x' && hex_digit(s[2]) >= 0 && hex_digit(s[3]) >= 0) {
                out += static_cast<char>(hex_digit(s[2]) * 16 + hex_digit(s[3]));
                s.remove_prefix(4);
                continue;
            }
            src.fail(line, "a backslash starts \\\\ or \\xNN");
        }
        const char32_t u = next_utf8(s);
        if (u == 0xFFFFFFFF) src.fail(line, "malformed UTF-8");
        const auto c = dos::unicode_to_cp437(u);
        if (!c) src.fail(line, "a character that code page 437 lacks");
        out += static_cast<char>(*c);
    }
    return out;
}

long parse_number(const Source& src, int line, std::string_view text, long lo, long hi) {
    text = trim(text);
    int base = 10;
    // from_chars does not accept the 0x prefix itself, so it is removed here. A bare "0x" stays
    // decimal and fails at the x.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text.remove_prefix(2);
        base = 16;
    }
    long v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v, base);
    // Rejects trailing characters such as "12a", and also values too large for a long.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size())
        src.fail(line, "not a number: \"" + std::string(text) + "\"");
    if (v < lo || v > hi)
        src.fail(line, std::to_string(v) + " is outside " + std::to_string(lo) + " to " + std::to_string(hi));
    return v;
}

// The result is a view into s; only spaces and tabs are removed.
std::string_view trim(std::string_view s) {
    const std::size_t a = s.find_first_not_of(" \t");
    if (a == std::string_view::npos) return {};
    const std::size_t b = s.find_last_not_of(" \t");
    return s.substr(a, b - a + 1);
}

// Empty pieces are kept: "a,,b" gives three, and an empty s gives one. The pieces point into the
// caller's text.
std::vector<std::string_view> split(std::string_view s, char sep) {
    std::vector<std::string_view> out;
    while (true) {
        const std::size_t p = s.find(sep);
        out.push_back(trim(s.substr(0, p)));
        if (p == std::string_view::npos) return out;
        s.remove_prefix(p + 1);
    }
}

}  // namespace kv::tools
