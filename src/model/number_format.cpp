#include "model/number_format.h"

#include <cmath>
#include <cstdio>

namespace kv {

namespace {

// True when |x| x 10^d lies exactly halfway between two integers. With x = O x 2^F,
// O odd, x x 10^d = O x 5^d x 2^(F+d), which is an odd multiple of 1/2 exactly
// when F + d = -1.
bool is_tie(long double ax, int d) {
    if (ax == 0 || !std::isfinite(ax)) return false;
    int e = 0;
    long double m = std::frexp(ax, &e);  // ax = m x 2^e
    // The 64-bit integer mantissa and its exponent.
    long double scaled = std::ldexp(m, 64);
    unsigned long long mant = static_cast<unsigned long long>(scaled);
    int f = e - 64;
    while ((mant & 1ULL) == 0) {
        mant >>= 1;
        ++f;
    }
    return f + d == -1;
}

std::string printf_fixed(long double ax, int d) {
    const int n = std::snprintf(nullptr, 0, "%.*Lf", d, ax);
    std::string out(static_cast<size_t>(n) + 1, '\0');
    std::snprintf(out.data(), out.size(), "%.*Lf", d, ax);
    out.resize(static_cast<size_t>(n));
    return out;
}

// Digits of |x| with d decimals, halves away from zero.
std::string magnitude_text(long double ax, int d) {
    if (!is_tie(ax, d)) return printf_fixed(ax, d);
    // One more decimal is exact here and ends in 5: drop it and carry upward.
    std::string s = printf_fixed(ax, d + 1);
    s.pop_back();
    if (d == 0) s.pop_back();  // the point
    int i = static_cast<int>(s.size()) - 1;
    for (; i >= 0; --i) {
        if (s[i] == '.') continue;
        if (s[i] == '9') {
            s[i] = '0';
        } else {
            ++s[i];
            break;
        }
    }
    if (i < 0) s.insert(s.begin(), '1');
    return s;
}

}  // namespace

std::string fix(const Float& x, int width, int decimals) {
    if (decimals < 0) decimals = 0;
    long double v = to_long_double(x);
    if (!std::isfinite(v)) v = 0;
    const bool negative = std::signbit(v) && v != 0;
    std::string digits = magnitude_text(std::fabs(v), decimals);
    bool all_zero = true;
    for (char c : digits)
        if (c >= '1' && c <= '9') all_zero = false;
    std::string text = (negative && !all_zero ? "-" : "") + digits;
    return pad(text, width);
}

std::string pad(std::string_view text, int width) {
    std::string out;
    if (width > static_cast<int>(text.size())) out.assign(static_cast<size_t>(width) - text.size(), ' ');
    out.append(text);
    return out;
}

std::string pad(long long n, int width) { return pad(std::to_string(n), width); }

}  // namespace kv
