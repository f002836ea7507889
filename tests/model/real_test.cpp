/*
 * Pins down the Pascal-style real numbers the model calculates with: the six-byte Real48 storage
 * form, the Real type that rounds and clamps on each store, and the rounding and fixed-width text
 * routines. Most cases compare against known bytes, limits or strings. The last part runs random
 * values, many of them at or beside a rounding tie, through the fast rounding and through a slow
 * reference written on integers, and requires exact agreement.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "model/number_format.h"
#include "model/real.h"

namespace kv {
namespace {

// Bytes are stored in the order given. The index is not checked, so a list may not be longer than
// the six bytes of a Real48.
Real48 bytes(std::initializer_list<int> b) {
    Real48 r;
    int i = 0;
    for (int v : b) r.bytes[i++] = static_cast<std::uint8_t>(v);
    return r;
}

// The exponent comes first: 1 is 0.5 x 2^1 and stores 0x81, 29.92 is 0.935 x 2^5 and stores 0x85.
// The sign is the top bit of the last byte, the sole difference between 1 and -1.
TEST(Real48, EncodesKnownValues) {
    struct Case {
        Float value;
        Real48 expected;
    } cases[] = {
        {0.1_fl, bytes({0x7D, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C})},
        {29.92_fl, bytes({0x85, 0xC3, 0xF5, 0x28, 0x5C, 0x6F})},
        {1_fl, bytes({0x81, 0, 0, 0, 0, 0})},
        {-1_fl, bytes({0x81, 0, 0, 0, 0, 0x80})},
        {0_fl, bytes({0, 0, 0, 0, 0, 0})},
    };
    for (const auto& c : cases) EXPECT_EQ(Real48::encode(c.value), c.expected) << to_long_double(c.value);
}

TEST(Real48, ExponentByteZeroIsZeroWhateverTheRest) {
    EXPECT_EQ(bytes({0, 0xFF, 0x12, 0x34, 0x56, 0xFF}).decode(), 0);
}

TEST(Real48, UnderflowWritesSixZeroBytes) {
    // real_min() is 2^-128, so this is 2^-129. The pair of checks fixes the border: half the
    // smallest Real becomes zero, while the smallest itself survives the round trip.
    const Float tiny = real_min() / 2;
    EXPECT_EQ(Real48::encode(tiny), Real48{});
    EXPECT_NE(Real48::encode(real_min()), Real48{});
    EXPECT_EQ(Real48::encode(real_min()).decode(), real_min());
}

// A Float made straight from a long double can lie outside the Real range in the
// software build too: it must still store as 0 or as the largest Real.
TEST(Real48, ValuesFromLongDoubleBeyondTheRange) {
    // -129 is the first power of two below the smallest Real. -16000 needs a long double with a
    // wider exponent than double, or ldexp would already return 0.
    for (int e : {-129, -140, -200, -16000}) {
        const Float tiny(std::ldexp(1.0L, e));
        EXPECT_EQ(Real48::encode(tiny), Real48{}) << e;
        EXPECT_EQ(Real(tiny).value(), 0) << e;
        EXPECT_EQ(Real(-tiny).value(), 0) << e;
    }
    for (int e : {200, 16000}) {
        const Float huge(std::ldexp(1.0L, e));
        EXPECT_EQ(Real(huge).value(), real_max()) << e;
        EXPECT_EQ(Real(-huge).value(), -real_max()) << e;
    }
}

TEST(Real48, SmallRealsConvertToLongDouble) {
    // 3 x 2^-127 still lies above 2^-128, and 3 needs just two mantissa bits, so the result must
    // be exact and not merely close.
    for (int e : {-60, -105, -110, -120, -127}) {
        const Float x = Real48::encode(Float(std::ldexp(3.0L, e))).decode();
        EXPECT_EQ(to_long_double(x), std::ldexp(3.0L, e)) << e;
    }
    EXPECT_EQ(to_long_double(real_min()), std::ldexp(1.0L, -128));
}

TEST(Real48, RoundTripsExactly) {
    for (Float v : {0.1_fl, 29.92_fl, -3450_fl, 1.466666667_fl, real_max(), -real_min()}) {
        // Storing in a Real rounds first, as 0.1 has no exact form. Encoding and decoding the
        // rounded value must then change nothing, hence the exact comparison.
        Real r = v;
        EXPECT_EQ(Real48::encode(r).decode(), r.value());
    }
}

TEST(Real, RoundsOnEveryStoreHalvesAwayFromZero) {
    // 1 + 2^-40 is exactly halfway between 1 and the next Real above it.
    const Float half_ulp = Float(1) + Float(1) / Float(1099511627776.0L);
    Real r = half_ulp;
    // The software Float has a 40-bit mantissa itself, so there the sum is rounded before it
    // reaches the store and the tie no longer exists.
    if constexpr (!soft_float_build) {
        EXPECT_GT(r.value(), Float(1));
    }
    Real s = 1;
    s = s + 0.1_fl;
    EXPECT_EQ(Real48::encode(s), Real48::encode(1.1_fl));
}

TEST(Real, NeverStoresNanOrInfinity) {
    Real z = 0;
    Real nan = z / z;
    EXPECT_EQ(nan.value(), 0);
    Real big = real_max();
    Real over = big * 4;
    EXPECT_EQ(over.value(), real_max());
    EXPECT_TRUE(is_finite(over));
}

// The flag tells a saturated or NaN store from an ordinary one, and stays set until
// cleared.
TEST(Real, RangeFlagNotesWhatWasStoredOutOfRange) {
    // Underflow is not flagged, since a tiny value properly rounds to 0; the flag is for values
    // that were clamped or replaced.
    const Float zero = 0;
    struct Case {
        const char* what;
        Float value;
        bool flagged;
    } cases[] = {
        {"ordinary", 1.5_fl, false},
        {"largest", real_max(), false},
        {"negative largest", -real_max(), false},
        {"underflow", real_min() / 4, false},
        {"twice the largest", real_max() * 2, true},
        {"below the most negative", -real_max() * 2, true},
        {"not a number", zero / zero, true},
        {"division by zero", Float(1) / zero, true},
        {"from a long double", Float(std::ldexp(1.0L, 200)), true},
    };
    for (const auto& c : cases) {
        // The flag is shared by all stores and stays set, so without this a flagged case would
        // leak into the next one.
        clear_real_range_left();
        Real r = c.value;
        EXPECT_EQ(real_range_left(), c.flagged) << c.what;
        // An ordinary store must leave the flag alone: it may neither clear it nor set it.
        r = 2;
        EXPECT_EQ(real_range_left(), c.flagged) << c.what << ": sticky";
    }
    clear_real_range_left();
    EXPECT_FALSE(real_range_left());
}

// Ties go away from zero on both sides, unlike round-half-to-even, which would turn 2.5 into 2.
// Trunc cuts towards zero, and Frac keeps the sign: -2.5 less -2 is -0.5.
TEST(Round, PascalRounding) {
    EXPECT_EQ(Round(2.5_fl), 3);
    EXPECT_EQ(Round(-2.5_fl), -3);
    EXPECT_EQ(Round(2.4999_fl), 2);
    EXPECT_EQ(Trunc(-2.9_fl), -2);
    EXPECT_EQ(Frac(-2.5_fl), -0.5_fl);
}

TEST(Fix, FixedPointFormat) {
    struct Case {
        Float x;
        int w, d;
        const char* text;
    } cases[] = {
        {1.5_fl, 8, 3, "   1.500"},
        {0.125_fl, 0, 2, "0.13"},       // an exact tie goes away from zero
        {-0.125_fl, 0, 2, "-0.13"},
        {2.5_fl, 3, 0, "  3"},
        {99.5_fl, 2, 0, "100"},         // width grows
        {1320_fl, 7, 0, "   1320"},
        {-0.001_fl, 6, 2, "  0.00"},
        {123.456_fl, 10, 2, "    123.46"},
    };
    // w is a minimum width, so a longer number is written in full. A negative value that rounds to
    // zero loses its minus sign, as with -0.001 at two decimals.
    for (const auto& c : cases) EXPECT_EQ(fix(c.x, c.w, c.d), c.text) << c.text;
    EXPECT_EQ(pad("ab", 4), "  ab");
    EXPECT_EQ(pad(42, 1), "42");
}

}  // namespace
}  // namespace kv

namespace kv {
namespace {

// The rounding spelled out on the integer mantissa, to hold the fast forms to.
long double reference_round(long double x) {
    if (x == 0 || x != x) return 0;
    const bool negative = x < 0;
    const long double ax = negative ? -x : x;
    int e = 0;
    // m lies in [0.5, 1), so y lies in [2^39, 2^40) and its whole part is the 40-bit mantissa.
    const long double m = std::frexp(ax, &e);
    const long double y = std::ldexp(m, 40);
    const long double whole = std::trunc(y);
    auto q = static_cast<std::uint64_t>(whole);
    // Works on the magnitude, so a tie moves away from zero for either sign. q may reach 2^40
    // here; ldexp scales that correctly without a renormalising step.
    if (y - whole >= 0.5L) ++q;
    const long double r = std::ldexp(static_cast<long double>(q), e - 40);
    // Tested after rounding, so a value a hair below 2^-128 that rounds up to it is kept.
    if (r < std::ldexp(1.0L, -128)) return 0;
    const long double max = std::ldexp(static_cast<long double>((std::uint64_t{1} << 40) - 1), 127 - 40);
    if (r > max) return negative ? -max : max;
    return negative ? -r : r;
}

TEST(RealRounding, AgreesWithTheIntegerFormIncludingTies) {
    // the software Float holds 40-bit mantissas already; its conversions round themselves
    if (soft_float_build) GTEST_SKIP();
    std::mt19937_64 rng(7);
    for (int i = 0; i < 200000; ++i) {
        const std::uint64_t bits = rng();
        // Exponents run from -150 to 149, past both ends of the Real range, so underflow and
        // clamping are exercised as well.
        const int e = static_cast<int>(rng() % 300) - 150;
        // Setting the top bit and dividing by 2^64 puts m in [0.5, 1) with 64 significant bits. A
        // long double with fewer mantissa bits would lose the low ones.
        long double m = static_cast<long double>(bits | (std::uint64_t{1} << 63)) / 18446744073709551616.0L;
        if (i % 3 == 0) {  // a tie or a neighbour of one: the dropped 24 bits are 100..0, give or take one
            std::uint64_t q = (bits | (std::uint64_t{1} << 63)) & ~((std::uint64_t{1} << 24) - 1);
            q |= std::uint64_t{1} << 23;
            // Adds -1, 0 or 1. The -1 wraps to the largest 64-bit value, and the unsigned addition
            // wraps back to q - 1.
            q += static_cast<std::uint64_t>(static_cast<int>(rng() % 3) - 1);
            m = static_cast<long double>(q) / 18446744073709551616.0L;
        }
        const long double x = std::ldexp(m, e) * ((bits & 1) ? -1 : 1);
        ASSERT_EQ(to_long_double(round_to_real(Float(x))), reference_round(x)) << static_cast<double>(x) << " " << i;
        // The byte form is compared just well inside the range, leaving out values near the
        // smallest and the largest Real.
        if (std::abs(x) >= std::ldexp(1.0L, -127) && std::abs(x) < 1e38L) {
            const Real48 enc = Real48::encode(Float(x));
            ASSERT_EQ(to_long_double(enc.decode()), reference_round(x));
        }
    }
}

}  // namespace
}  // namespace kv
