/*
 * Expands a format string in one pass, taking the next argument at each %s, %d or %x and padding
 * it with spaces to the width. FormatStr cuts the finished text.
 */
#include "platform/tv/views/format_str.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace kv::tv {

namespace {

std::string as_text(const FormatArg& arg, char type) {
    // A text argument is used as it is under %d and %x too, so std::get<long> below cannot throw.
    if (const auto* text = std::get_if<std::string>(&arg)) return *text;
    const long n = std::get<long>(arg);
    char buf[24];
    // Hexadecimal keeps the low 32 bits: -1 gives FFFFFFFF.
    if (type == 'x')
        std::snprintf(buf, sizeof buf, "%X", static_cast<unsigned>(static_cast<std::uint32_t>(n)));
    else
        std::snprintf(buf, sizeof buf, "%ld", n);
    return buf;
}

}  // namespace

std::string format_uncut(std::string_view format, const FormatArgs& params) {
    std::string out;
    std::size_t next = 0;
    std::size_t i = 0;
    while (i < format.size()) {
        const char c = format[i++];
        if (c != '%') {
            out += c;
            continue;
        }
        bool left = false;
        if (i < format.size() && format[i] == '-') {
            left = true;
            ++i;
        }
        std::size_t width = 0;
        // The cap at each digit prevents overflow: 999 goes 9, 99, 255.
        while (i < format.size() && format[i] >= '0' && format[i] <= '9')
            width = std::min<std::size_t>(width * 10 + (format[i++] - '0'), 255);
        if (i >= format.size()) break;
        const char type = format[i++];
        // Any other letter is copied without using up an argument, so "%%" gives one percent sign.
        if (type != 's' && type != 'd' && type != 'x') {
            out += type;
            continue;
        }
        std::string field;
        if (next < params.size()) field = as_text(params[next], type);
        ++next;
        // The width is a minimum; a longer field is not cut.
        if (field.size() < width) {
            const std::string pad(width - field.size(), ' ');
            field = left ? field + pad : pad + field;
        }
        out += field;
    }
    return out;
}

std::string FormatStr(std::string_view format, const FormatArgs& params) {
    std::string out = format_uncut(format, params);
    if (out.size() > 255) out.resize(255);
    return out;
}

}  // namespace kv::tv
