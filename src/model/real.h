// The system's number types.
//
// Float  - the type all arithmetic runs in: 80-bit extended in the hardware build,
//          a 40-bit-mantissa software float in the software build.
// Real   - a variable of the system's 6-byte type: holds a Float rounded to a 40-bit
//          mantissa (ties away from zero, underflow to 0) at every assignment.
// Real48 - the six raw bytes of the file encoding.
//
// Constants are written with the _fl suffix (0.1_fl) so that they keep extended
// precision; a plain double cannot be stored into a Real.
#pragma once

#include <array>
#include <compare>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>

#if KV_SOFT_FLOAT
#include <boost/multiprecision/cpp_bin_float.hpp>
#endif

namespace kv {

#if KV_SOFT_FLOAT
using Float = boost::multiprecision::number<
    boost::multiprecision::cpp_bin_float<40, boost::multiprecision::digit_base_2, void, std::int16_t, -128, 127>,
    boost::multiprecision::et_off>;
#else
using Float = long double;
#endif

constexpr bool soft_float_build =
#if KV_SOFT_FLOAT
    true;
#else
    false;
#endif

inline Float operator""_fl(long double x) { return Float(x); }
inline Float operator""_fl(unsigned long long x) { return Float(static_cast<long double>(x)); }

// Rounds x to the Real grid: 40-bit mantissa, halves away from zero, results below
// 2^-128 in magnitude become 0. NaN becomes 0 and overflow saturates at the largest
// Real, so that no NaN or infinity is ever stored.
// Largest and smallest non-zero magnitudes of a Real.
Float real_max();
Float real_min();

namespace detail {
inline thread_local bool range_left = false;
}  // namespace detail

// Sticky, as a co-processor's exception flags are: set when a value stored into a
// Real lay beyond the largest Real (it was stored saturated) or was not a number (it
// was stored as 0), until it is cleared. Underflow to 0 does not set it. Per thread.
inline bool real_range_left() { return detail::range_left; }
inline void clear_real_range_left() { detail::range_left = false; }

#if !KV_SOFT_FLOAT && defined(__x86_64__)
namespace detail {
// 2^(b - 129 - 39) for every exponent byte b: the weight of a Real mantissa's last bit.
struct RealScale {
    long double s[256]{};
    constexpr RealScale() {
        long double w = 1.0L;
        for (int i = 0; i < 129 + 39 - 1; ++i) w /= 2;
        for (int b = 1; b < 256; ++b, w *= 2) s[b] = w;
    }
};
inline constexpr RealScale real_scale{};
}  // namespace detail

// The run stores into Reals dozens of times a step: round on the bits of the 80-bit
// format (64-bit mantissa with explicit leading 1, 15-bit exponent) and build the
// result as the rounded mantissa times a power of two.
inline Float round_to_real(const Float& x) {
    static_assert(std::numeric_limits<long double>::digits == 64, "x87 extended long double expected");
    std::uint64_t m;
    std::uint16_t se;
    std::memcpy(&m, &x, 8);
    std::memcpy(&se, reinterpret_cast<const unsigned char*>(&x) + 8, 2);
    int e = se & 0x7FFF;
    const bool negative = (se & 0x8000) != 0;
    if (e == 0x7FFF) [[unlikely]] {  // infinity or NaN
        detail::range_left = true;
        if ((m << 1) != 0) return Float(0);
        return negative ? -real_max() : real_max();
    }
    if (m == 0 || e == 0) return Float(0);  // zero, or far below the smallest Real
    constexpr int dropped = 64 - 40;
    std::uint64_t r = m + (std::uint64_t{1} << (dropped - 1));  // halves away from zero on the magnitude
    if (r < m) {                                                 // carry out of the mantissa
        r = std::uint64_t{1} << 63;
        ++e;
    }
    r >>= dropped;
    const int biased = e - 16383 + 129;
    if (biased <= 0) return Float(0);
    if (biased > 255) [[unlikely]] {
        detail::range_left = true;
        return negative ? -real_max() : real_max();
    }
    const long double out = static_cast<long double>(static_cast<std::int64_t>(r)) * detail::real_scale.s[biased];
    return negative ? -out : out;
}
#else
Float round_to_real(const Float& x);
#endif

class Real {
public:
    Real() = default;
    Real(const Float& x) : v_(round_to_real(x)) {}
    template <std::integral I>
    Real(I x) : v_(round_to_real(Float(static_cast<long long>(x)))) {}
    Real(double) = delete;  // write constants as 0.1_fl
    Real(float) = delete;

    Real& operator=(const Float& x) { v_ = round_to_real(x); return *this; }
    template <std::integral I>
    Real& operator=(I x) { v_ = round_to_real(Float(static_cast<long long>(x))); return *this; }
    Real& operator=(double) = delete;

    // A value known to lie on the Real grid already (a decoded Real48): no rounding.
    static Real exact(const Float& x) {
        Real r;
        r.v_ = x;
        return r;
    }

    operator Float() const { return v_; }
    const Float& value() const { return v_; }

private:
    Float v_ = 0;
};

}  // namespace kv

#if KV_SOFT_FLOAT
// A Real converts to Float, which the software float would take as a licence to
// treat it as an arithmetic operand of its own mixed-type operators; the
// operators below are the ones meant for it.
template <>
struct boost::multiprecision::is_compatible_arithmetic_type<kv::Real, kv::Float> : boost::mpl::false_ {};
#endif

namespace kv {

// Arithmetic on Reals yields Float; mixing with integers and Floats is allowed,
// with doubles it is not (they would lose the extended precision of a constant).
template <class T>
concept RealOperand = std::same_as<std::remove_cvref_t<T>, Real> || std::same_as<std::remove_cvref_t<T>, Float> ||
                      std::integral<std::remove_cvref_t<T>>;
template <class A, class B>
concept RealMix = RealOperand<A> && RealOperand<B> &&
                  (std::same_as<std::remove_cvref_t<A>, Real> || std::same_as<std::remove_cvref_t<B>, Real>);

template <class T>
inline Float to_float(const T& x) {
    if constexpr (std::same_as<std::remove_cvref_t<T>, Real>) return x.value();
    else if constexpr (std::integral<std::remove_cvref_t<T>>) return Float(static_cast<long long>(x));
    else return x;
}

template <class A, class B> requires RealMix<A, B>
inline Float operator+(const A& a, const B& b) { return to_float(a) + to_float(b); }
template <class A, class B> requires RealMix<A, B>
inline Float operator-(const A& a, const B& b) { return to_float(a) - to_float(b); }
template <class A, class B> requires RealMix<A, B>
inline Float operator*(const A& a, const B& b) { return to_float(a) * to_float(b); }
template <class A, class B> requires RealMix<A, B>
inline Float operator/(const A& a, const B& b) { return to_float(a) / to_float(b); }
template <class A, class B> requires RealMix<A, B>
inline bool operator==(const A& a, const B& b) { return to_float(a) == to_float(b); }
template <class A, class B> requires RealMix<A, B>
inline bool operator!=(const A& a, const B& b) { return to_float(a) != to_float(b); }
template <class A, class B> requires RealMix<A, B>
inline bool operator<(const A& a, const B& b) { return to_float(a) < to_float(b); }
template <class A, class B> requires RealMix<A, B>
inline bool operator<=(const A& a, const B& b) { return to_float(a) <= to_float(b); }
template <class A, class B> requires RealMix<A, B>
inline bool operator>(const A& a, const B& b) { return to_float(a) > to_float(b); }
template <class A, class B> requires RealMix<A, B>
inline bool operator>=(const A& a, const B& b) { return to_float(a) >= to_float(b); }
inline Float operator-(const Real& a) { return -a.value(); }

// The six bytes of the file encoding.
struct Real48 {
    std::array<std::uint8_t, 6> bytes{};

    static Real48 encode(const Float& x);  // rounds x to Real first
    Float decode() const;                  // exact; an exponent byte of 0 is 0
    bool operator==(const Real48&) const = default;
};

// The runtime's numeric functions, on Float.
Float Abs(const Float& x);
Float Sqr(const Float& x);
Float Sqrt(const Float& x);
Float Exp(const Float& x);
Float Ln(const Float& x);
Float Sin(const Float& x);
Float Cos(const Float& x);
Float ArcTan(const Float& x);
Float Int(const Float& x);    // whole part, toward zero
Float Frac(const Float& x);   // x - Int(x)
long long Trunc(const Float& x);  // toward zero, saturating at the range of long long
long long Round(const Float& x);  // halves away from zero, saturating
bool is_finite(const Float& x);
long double to_long_double(const Float& x);

}  // namespace kv
