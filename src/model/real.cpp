#include "model/real.h"

#include <array>
#include <cmath>
#include <cstring>
#include <limits>

namespace kv {

namespace {

#if KV_SOFT_FLOAT
namespace mp = boost::multiprecision;
Float frexp_(const Float& x, int* e) { return mp::frexp(x, e); }
Float ldexp_(const Float& x, int e) { return mp::ldexp(x, e); }
Float trunc_(const Float& x) { return mp::trunc(x); }
#else
Float frexp_(const Float& x, int* e) { return std::frexp(x, e); }
Float ldexp_(const Float& x, int e) { return std::ldexp(x, e); }
Float trunc_(const Float& x) { return std::trunc(x); }
#endif

constexpr int mantissa_bits = 40;  // the implicit 1 and 39 stored bits
constexpr int exponent_bias = 129;

// |x| as q x 2^(exp2 - 40) with q in [2^39, 2^40] after rounding halves away from zero.
// Returns the biased exponent byte the value would take.
int split(const Float& ax, std::uint64_t& q) {
    int e = 0;
    Float m = frexp_(ax, &e);  // ax = m x 2^e, m in [0.5, 1)
    Float y = ldexp_(m, mantissa_bits);
    Float whole = trunc_(y);
    q = static_cast<std::uint64_t>(to_long_double(whole));
    if (y - whole >= Float(0.5L)) ++q;
    if (q == (std::uint64_t{1} << mantissa_bits)) {
        q >>= 1;
        ++e;
    }
    return e + exponent_bias - 1;  // 1.f form: exponent e - 1
}

}  // namespace

bool is_finite(const Float& x) {
#if KV_SOFT_FLOAT
    return boost::multiprecision::isfinite(x);
#else
    return std::isfinite(x);
#endif
}

long double to_long_double(const Float& x) {
#if KV_SOFT_FLOAT
    // Through the mantissa: a direct conversion loses values below about 2^-105.
    int e = 0;
    const Float m = frexp_(x, &e);
    return std::ldexp(m.convert_to<long double>(), e);
#else
    return x;
#endif
}

Float real_max() {
    static const Float m = ldexp_(Float((std::uint64_t{1} << mantissa_bits) - 1), 127 - mantissa_bits);
    return m;
}
Float real_min() {
    static const Float m = ldexp_(Float(1), -128);
    return m;
}

#if KV_SOFT_FLOAT || !defined(__x86_64__)
// What a Real stores of a value beyond its range: 0 for NaN, else the largest Real
// with the value's sign; the range flag notes it.
namespace {
Float out_of_range(const Float& x) {
    detail::range_left = true;
    if (x != x) return Float(0);
    return x > 0 ? real_max() : -real_max();
}
}  // namespace
#endif

#if KV_SOFT_FLOAT
// Every software Float already carries at most 40 significant bits. Arithmetic keeps the
// Real's exponent limits, but a Float made from a long double keeps that value's
// exponent: below 2^-128 it is 0, from the top binade (exponent 127) up it saturates.
Float round_to_real(const Float& x) {
    if (!is_finite(x)) return out_of_range(x);
    if (x == 0) return Float(0);
    if (x.backend().exponent() < -128) return Float(0);
    if (x.backend().exponent() > 126) return out_of_range(x);
    return x;
}
#elif !defined(__x86_64__)
Float round_to_real(const Float& x) {
    if (x == 0) return Float(0);
    if (!is_finite(x)) return out_of_range(x);
    const bool negative = x < 0;
    const Float ax = negative ? Float(-x) : x;
    std::uint64_t q = 0;
    const int biased = split(ax, q);
    if (biased <= 0) return Float(0);
    if (biased > 255) return out_of_range(x);
    Float r = ldexp_(Float(static_cast<long double>(q)), biased - exponent_bias - (mantissa_bits - 1));
    return negative ? Float(-r) : r;
}
#endif

Real48 Real48::encode(const Float& x) {
    Real48 out;
    const Float r = round_to_real(x);
    if (r == 0) return out;
    const bool negative = r < 0;
    std::uint64_t q = 0;
    const int biased = split(negative ? Float(-r) : r, q);
    std::uint64_t fraction = q & ((std::uint64_t{1} << (mantissa_bits - 1)) - 1);
    if (negative) fraction |= std::uint64_t{1} << (mantissa_bits - 1);
    out.bytes[0] = static_cast<std::uint8_t>(biased);
    for (int i = 1; i <= 5; ++i) {
        out.bytes[i] = static_cast<std::uint8_t>(fraction & 0xFF);
        fraction >>= 8;
    }
    return out;
}

#if !KV_SOFT_FLOAT && defined(__x86_64__)
// The record's fields are read in every step of a run: the mantissa as an integer
// times a power of two from a table.
Float Real48::decode() const {
    if (bytes[0] == 0) return Float(0);
    static const auto scale = [] {
        std::array<long double, 256> s{};
        for (int b = 1; b < 256; ++b) s[b] = std::ldexp(1.0L, b - exponent_bias - (mantissa_bits - 1));
        return s;
    }();
    std::uint64_t fraction = 0;
    for (int i = 5; i >= 1; --i) fraction = (fraction << 8) | bytes[i];
    const bool negative = (fraction >> (mantissa_bits - 1)) & 1;
    fraction &= (std::uint64_t{1} << (mantissa_bits - 1)) - 1;
    const std::uint64_t q = fraction | (std::uint64_t{1} << (mantissa_bits - 1));
    const long double r = static_cast<long double>(static_cast<std::int64_t>(q)) * scale[bytes[0]];
    return negative ? -r : r;
}
#else
Float Real48::decode() const {
    if (bytes[0] == 0) return Float(0);
    std::uint64_t fraction = 0;
    for (int i = 5; i >= 1; --i) fraction = (fraction << 8) | bytes[i];
    const bool negative = (fraction >> (mantissa_bits - 1)) & 1;
    fraction &= (std::uint64_t{1} << (mantissa_bits - 1)) - 1;
    const std::uint64_t q = fraction | (std::uint64_t{1} << (mantissa_bits - 1));
    Float r = ldexp_(Float(static_cast<long double>(q)), bytes[0] - exponent_bias - (mantissa_bits - 1));
    return negative ? Float(-r) : r;
}
#endif

#if KV_SOFT_FLOAT
namespace mp = boost::multiprecision;
Float Abs(const Float& x) { return mp::abs(x); }
Float Sqrt(const Float& x) { return mp::sqrt(x); }
Float Exp(const Float& x) { return mp::exp(x); }
Float Ln(const Float& x) { return mp::log(x); }
Float Sin(const Float& x) { return mp::sin(x); }
Float Cos(const Float& x) { return mp::cos(x); }
Float ArcTan(const Float& x) { return mp::atan(x); }
#else
Float Abs(const Float& x) { return std::fabs(x); }
Float Sqrt(const Float& x) { return std::sqrt(x); }
Float Exp(const Float& x) { return std::exp(x); }
Float Ln(const Float& x) { return std::log(x); }
Float Sin(const Float& x) { return std::sin(x); }
Float Cos(const Float& x) { return std::cos(x); }
Float ArcTan(const Float& x) { return std::atan(x); }
#endif
Float Sqr(const Float& x) { return x * x; }
Float Int(const Float& x) { return trunc_(x); }
Float Frac(const Float& x) { return x - trunc_(x); }

namespace {
long long saturate(const Float& w) {
    constexpr long double lim = 9.2e18L;
    const long double v = to_long_double(w);
    if (v != v) return 0;
    if (v >= lim) return std::numeric_limits<long long>::max();
    if (v <= -lim) return std::numeric_limits<long long>::min();
    return __builtin_llrintl(v);  // v is whole: exact, and no switch of the x87 rounding mode
}
}  // namespace

long long Trunc(const Float& x) { return saturate(trunc_(x)); }

long long Round(const Float& x) {
    Float w = trunc_(x);
    Float f = x - w;
    if (f >= Float(0.5L)) w += 1;
    else if (f <= Float(-0.5L)) w -= 1;
    return saturate(w);
}

}  // namespace kv
