/*
 * Checks the formatter against a table of formats, arguments and results. A width pads but does
 * not cut, %x gives upper-case digits of a 32-bit value, so -1 becomes FFFFFFFF, and a conversion
 * without an argument yields nothing. The result is limited in length.
 */
#include "platform/tv/views/format_str.h"

#include <gtest/gtest.h>

namespace kv::tv {
namespace {

TEST(FormatStr, Conversions) {
    struct Case {
        const char* format;
        FormatArgs args;
        const char* result;
    } cases[] = {
        {"%6s|", {std::string("abc")}, "   abc|"},
        {"%-3s|", {std::string("a")}, "a  |"},
        {"%2s", {std::string("abcd")}, "abcd"},
        {"%d", {-12L}, "-12"},
        {"%5d", {42L}, "   42"},
        {"%-5d|", {42L}, "42   |"},
        {"%x", {255L}, "FF"},
        {"%x", {-1L}, "FFFFFFFF"},
        {" ~%d~ of %d ", {3L, 5L}, " ~3~ of 5 "},
        {"%s Already exists.  Overwite?", {std::string("/tmp/CAR.PRO")}, "/tmp/CAR.PRO Already exists.  Overwite?"},
        {"Value not in the range %d to %d", {100L}, "Value not in the range 100 to "},
        {"100%%", {}, "100%"},
        {"no args", {}, "no args"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatStr(c.format, c.args), c.result) << c.format;
}

TEST(FormatStr, ResultIsAString) {
    // The 300 columns asked for are cut to 255, the largest length one byte can count.
    EXPECT_EQ(FormatStr("%300s", {std::string("x")}).size(), 255u);
}

}  // namespace
}  // namespace kv::tv
