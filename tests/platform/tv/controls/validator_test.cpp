/*
 * Checks the validators without any screen: the base class, the character filter, the number range
 * and the text-to-number conversion under it. The tests keep apart what may be typed, which looks
 * at characters only, and what is valid as a finished entry. Transfer is tested as a third path,
 * which moves a value between text and a data record.
 */
#include "platform/tv/controls/validator.h"

#include <gtest/gtest.h>

#include <cstring>

namespace kv::tv {
namespace {

struct Recording : TValidator {
    bool ok = true;
    int errors = 0;
    bool IsValid(const std::string&) override { return ok; }
    void Error() override { ++errors; }
};

TEST(Validator, ValidCallsErrorOnlyOnFailure) {
    Recording v;
    EXPECT_TRUE(v.Valid("x"));
    EXPECT_EQ(v.errors, 0);
    v.ok = false;
    EXPECT_FALSE(v.Valid("x"));
    EXPECT_EQ(v.errors, 1);
    std::string s = "x";
    // The base class moves no data, so it reports a size of 0 and the null pointer is never
    // needed.
    EXPECT_EQ(v.Transfer(s, nullptr, TVTransfer::vtDataSize), 0);
}

TEST(FilterValidator, EveryCharacterInTheSet) {
    TFilterValidator v(char_set("abc"));
    std::string s = "abca";
    EXPECT_TRUE(v.IsValidInput(s, false));
    EXPECT_TRUE(v.IsValid("cab"));
    EXPECT_TRUE(v.IsValid(""));
    EXPECT_FALSE(v.IsValid("abd"));
}

// A minus sign may be typed only when the minimum is below zero; the range itself is not looked at
// yet.
TEST(RangeValidator, FilterWhileTyping) {
    struct Case {
        std::int32_t min, max;
        const char* text;
        bool typed;
    } cases[] = {
        {0, 999, "123", true}, {0, 999, "+12", true}, {0, 999, "-1", false},
        {-5, 5, "-3", true},   {0, 999, "1.5", false}, {0, 999, "1 2", false},
    };
    for (const auto& c : cases) {
        TRangeValidator v(c.min, c.max);
        std::string s = c.text;
        EXPECT_EQ(v.IsValidInput(s, false), c.typed) << c.text;
    }
}

// "+" has only permitted characters but no number, and "99999999999" does not fit 32 bits; both
// must fail here.
TEST(RangeValidator, AcceptsWholeNumbersInRange) {
    struct Case {
        const char* text;
        bool valid;
    } cases[] = {
        {"100", true}, {"40000", true}, {"99", false}, {"40001", false}, {"", false}, {"+", false},
        {"+500", true}, {"99999999999", false}, {"5-", false},
    };
    TRangeValidator v(100, 40000);
    for (const auto& c : cases) EXPECT_EQ(v.IsValid(c.text), c.valid) << c.text;
    TRangeValidator negative(-10, -1);
    EXPECT_TRUE(negative.IsValid("-10"));
    EXPECT_FALSE(negative.IsValid("0"));
}

TEST(RangeValidator, TransfersOnlyWithTheOption) {
    TRangeValidator v(0, 1000);
    std::string s = "123";
    std::int32_t n = 0;
    EXPECT_EQ(v.Transfer(s, &n, TVTransfer::vtGetData), 0);
    v.Options |= voTransfer;
    EXPECT_EQ(v.Transfer(s, &n, TVTransfer::vtGetData), 4);
    EXPECT_EQ(n, 123);
    // -42 lies outside 0 to 1000 and is still written to the text: setting data does not check the
    // range.
    n = -42;
    EXPECT_EQ(v.Transfer(s, &n, TVTransfer::vtSetData), 4);
    EXPECT_EQ(s, "-42");
    EXPECT_EQ(v.Transfer(s, nullptr, TVTransfer::vtDataSize), 4);
}

// Blanks are accepted before the number but not after it, and "$" starts a hexadecimal one: $FF is
// 15 * 16 + 15 = 255.
TEST(ValLong, RuntimeConversion) {
    struct Case {
        const char* text;
        bool ok;
        std::int32_t value;
    } cases[] = {
        {"0", true, 0}, {"  12", true, 12}, {"-2147483648", true, INT32_MIN}, {"2147483647", true, INT32_MAX},
        {"2147483648", false, 0}, {"$FF", true, 255}, {"12 ", false, 0}, {"", false, 0}, {"-", false, 0},
    };
    for (const auto& c : cases) {
        std::int32_t v = 0;
        EXPECT_EQ(val_long(c.text, v), c.ok) << c.text;
        // The value is compared only on success; nothing is required of it after a failure.
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
}

}  // namespace
}  // namespace kv::tv
