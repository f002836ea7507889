#include "ui/real_text.h"

#include <locale.h>
#include <stdlib.h>

#include <algorithm>
#include <string>

namespace kv::ui {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The point is a point whatever locale the terminal brought along.
long double c_strtold(const std::string& text) {
    static const locale_t c_locale = newlocale(LC_ALL_MASK, "C", locale_t{});
    return strtold_l(text.c_str(), nullptr, c_locale);
}

}  // namespace

int val_real(std::string_view s, Real& value) {
    value = 0;
    const int n = static_cast<int>(s.size());
    int i = 0;
    while (i < n && s[i] == ' ') ++i;
    const int start = i;
    if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
    int digits = 0;
    while (i < n && is_digit(s[i])) ++i, ++digits;
    if (i < n && s[i] == '.') {
        ++i;
        while (i < n && is_digit(s[i])) ++i, ++digits;
    }
    if (digits == 0) return i < n ? i + 1 : n + 1;
    if (i < n && (s[i] == 'E' || s[i] == 'e')) {
        ++i;
        if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
        int exp_digits = 0;
        while (i < n && is_digit(s[i])) ++i, ++exp_digits;
        if (exp_digits == 0) return i < n ? i + 1 : n + 1;
    }
    if (i < n) return i + 1;

    // The text is well formed: the C library converts it, correctly rounded to the
    // extended format, and the Real takes it from there.
    const std::string text(s.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(i - start)));
    const long double x = c_strtold(text);
    const long double ax = x < 0 ? -x : x;
    if (!(ax <= to_long_double(real_max()))) return n + 1;
    // Below the smallest Real (2^-128) the value is 0. The software Float does not flush
    // such a number when it is built from one, so it never gets to see it.
    value = ax < 0x1p-128L ? Float(0) : Float(x);
    return 0;
}

std::uint8_t picture_decimals(std::string_view pic) {
    const auto point = pic.find('.');
    if (point == std::string_view::npos) return 0;
    return static_cast<std::uint8_t>(std::count(pic.begin() + static_cast<std::ptrdiff_t>(point), pic.end(), '#'));
}

void strip_spaces(std::string& s) { s.erase(std::remove(s.begin(), s.end(), ' '), s.end()); }

}  // namespace kv::ui
