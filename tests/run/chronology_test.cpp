/*
 * Checks how written text is split into lines and how the unfinished line's length is counted, for
 * a chronology that keeps its lines and for the null one.
 */
#include <gtest/gtest.h>

#include "run/chronology.h"

namespace kv::run {
namespace {

TEST(Chronology, LineFeedStartsALineAndCarriageReturnIsIgnored) {
    TMemoryChronology c;
    c.write("Center");
    c.write_line(" line");
    c.write("Launch");
    EXPECT_EQ(c.line_length(), 6u);
    c.write("\r\nGear");  // CR LF
    // The CR after the LF adds no character, so "Speed" leaves a length of 5.
    c.write("\n\rSpeed");  // LF CR
    ASSERT_EQ(c.lines().size(), 4u);
    EXPECT_EQ(c.lines()[0], "Center line");
    EXPECT_EQ(c.lines()[1], "Launch");
    EXPECT_EQ(c.lines()[2], "Gear");
    EXPECT_EQ(c.lines()[3], "Speed");
    EXPECT_EQ(c.line_length(), 5u);
}

TEST(Chronology, NullSinkStillCountsTheLineInProgress) {
    TNullChronology c;
    c.write("abc\r");
    EXPECT_EQ(c.line_length(), 3u);
    c.write("\r\nxy");
    EXPECT_EQ(c.line_length(), 2u);
}

}  // namespace
}  // namespace kv::run
