/*
 * Feeds tables of strings to val_real, picture_decimals and strip_spaces and compares the outcome
 * with fixed results. val_real returns 0 for text it takes in full, otherwise a one-based error
 * position, and hands the number back through its second argument. Comparisons of encoded forms
 * check the stored bytes, so a near miss fails too.
 */
#include "ui/real_text.h"

#include <gtest/gtest.h>

#include "model/number_format.h"

namespace kv::ui {
namespace {

TEST(ValReal, Conversions) {
    struct Case {
        const char* text;
        int code;
        Float value;
    } cases[] = {
        {"1", 0, 1.0_fl},           {"  12.5", 0, 12.5_fl},     {"-5", 0, -5.0_fl},
        {"+5", 0, 5.0_fl},          {".5", 0, 0.5_fl},          {"5.", 0, 5.0_fl},
        {"1e3", 0, 1000.0_fl},      {"1E-2", 0, 0.01_fl},       {"2.5e+1", 0, 25.0_fl},
        {"0.0001", 0, 0.0001_fl},   {"9.9999", 0, 9.9999_fl},   {"007", 0, 7.0_fl},
        {"1e-60", 0, 0.0_fl},       {"1e-39", 0, 0.0_fl},  // below the smallest Real, 2^-128
        // errors: the position of the first character not taken, the length + 1 at the end
        {"", 1, 0.0_fl},            {" ", 2, 0.0_fl},           {"-", 2, 0.0_fl},
        {".", 2, 0.0_fl},           {"12a", 3, 0.0_fl},         {"1 ", 2, 0.0_fl},
        {"1e", 3, 0.0_fl},          {"1e+", 4, 0.0_fl},         {"1e5x", 4, 0.0_fl},
        {"$10", 1, 0.0_fl},         {"1,5", 2, 0.0_fl},         {"--1", 2, 0.0_fl},
        {"1.2.3", 4, 0.0_fl},       {"e5", 1, 0.0_fl},
        {"1e39", 5, 0.0_fl},        {"-1e39", 6, 0.0_fl},  // beyond the largest Real
    };
    for (const auto& c : cases) {
        // No case expects 99, so a call that left v untouched would fail: the rows with an error
        // code all expect 0 in v.
        Real v = 99;
        EXPECT_EQ(val_real(c.text, v), c.code) << '"' << c.text << '"';
        EXPECT_TRUE(v == Real(c.value)) << '"' << c.text << "\" gave " << fix(v, 0, 6);
    }
}

// The value is the text's nearest Real, the same Real a constant of the program gives.
TEST(ValReal, NearestReal) {
    Real v;
    ASSERT_EQ(val_real("0.1", v), 0);
    EXPECT_EQ(Real48::encode(v), Real48::encode(0.1_fl));
    ASSERT_EQ(val_real("1.466666667", v), 0);
    EXPECT_EQ(Real48::encode(v), Real48::encode(1.466666667_fl));
    // 2^-128 is about 2.94e-39, so 3e-39 lies just above it and keeps a nonzero exponent, where
    // 1e-39 became 0.
    ASSERT_EQ(val_real("3e-39", v), 0);
    EXPECT_EQ(Real48::encode(v).bytes[0], 1);  // the smallest exponent
    ASSERT_EQ(val_real("1.7e38", v), 0);
    EXPECT_EQ(Real48::encode(v), Real48::encode(1.7e38_fl));
}

// Brackets are skipped and a later point does not end the count: "#.#.##" has one hash after its
// first point and two after the second, giving 3.
TEST(PictureDecimals, HashesAfterTheFirstPoint) {
    struct Case {
        const char* pic;
        int decimals;
    } cases[] = {
        {"#[#[#[#[#]]]]", 0}, {"[#[#]][.#[#]]", 2},    {"[#][.#[#][#]]", 3},
        {"[#][.#[#[#[#]]]]", 4}, {"[0][.#[#]]", 2}, {"#.#.##", 3}, {"", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(picture_decimals(c.pic), c.decimals) << c.pic;
}

// Blanks between digits go too, not just those at the ends.
TEST(StripSpaces, RemovesEveryBlank) {
    std::string s = "  -1 2.5 ";
    strip_spaces(s);
    EXPECT_EQ(s, "-12.5");
}

}  // namespace
}  // namespace kv::ui
