#include "platform/bgi/framebuffer.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace kv::bgi {
namespace {

std::string row_pixels(const TFramebuffer& fb, int y, int x0, int x1) {
    std::string s;
    for (int x = x0; x <= x1; ++x) s += fb.pixel(x, y) ? '#' : '.';
    return s;
}

int lit(const TFramebuffer& fb) {
    int n = 0;
    for (int y = 0; y < ScreenHeightPx; ++y)
        for (int x = 0; x < ScreenWidthPx; ++x) n += fb.pixel(x, y) != 0;
    return n;
}

TEST(Framebuffer, LinesFollowTheExactLine) {
    TFramebuffer fb;
    const TLinePen pen{4, 0xFFFF, 1};
    fb.line(10, 5, 20, 5, pen);
    EXPECT_EQ(row_pixels(fb, 5, 9, 21), ".###########.");
    EXPECT_EQ(fb.pixel(15, 5), 4);
    fb.clear();
    // A shallow line: the row of each column rounded, halves away from the start row.
    fb.line(0, 0, 4, 2, pen);
    EXPECT_EQ(row_pixels(fb, 0, 0, 4), "#....");
    EXPECT_EQ(row_pixels(fb, 1, 0, 4), ".##..");
    EXPECT_EQ(row_pixels(fb, 2, 0, 4), "...##");
    fb.clear();
    // Steep and drawn backwards: one pixel per row.
    fb.line(3, 9, 0, 0, pen);
    EXPECT_EQ(lit(fb), 10);
    EXPECT_EQ(fb.pixel(3, 9), 4);
    EXPECT_EQ(fb.pixel(0, 0), 4);
}

TEST(Framebuffer, ClippedToTheScreen) {
    TFramebuffer fb;
    const TLinePen pen{15, 0xFFFF, 3};
    // Ends far outside on both sides, thick: three full rows and nothing else.
    fb.line(-1'000'000'000'000LL, 240, 1'000'000'000'000LL, 240, pen);
    EXPECT_EQ(lit(fb), 3 * ScreenWidthPx);
    fb.clear();
    fb.line(320, -5'000'000, 320, 5'000'000, TLinePen{});
    EXPECT_EQ(lit(fb), ScreenHeightPx);
    fb.clear();
    fb.line(-10, -10, 10, 10, TLinePen{});
    EXPECT_EQ(lit(fb), 11);
    fb.clear();
    fb.line(700, 0, 900, 479, TLinePen{});  // wholly off the screen
    fb.line(0, 479, 0, 479, TLinePen{15, 0xFFFF, 3});  // a thick dot in the corner
    EXPECT_EQ(lit(fb), 2);
    fb.line(std::numeric_limits<long long>::min(), 0, std::numeric_limits<long long>::max(), 479, TLinePen{});
}

TEST(Framebuffer, PatternsRunAlongTheLine) {
    TFramebuffer fb;
    const TLinePen dashed{2, 0xFFC0, 1};
    const int end_phase = fb.line(0, 0, 39, 0, dashed);
    EXPECT_EQ(row_pixels(fb, 0, 0, 39), "##########......##########......########");
    EXPECT_EQ(end_phase, 39 % 16);
    // A line going on from the last pixel continues the pattern there.
    fb.line(39, 0, 39, 20, dashed, end_phase);
    std::string column;
    for (int y = 0; y <= 20; ++y) column += fb.pixel(39, y) ? '#' : '.';
    EXPECT_EQ(column, "###......##########..");
    // Vertical: the pattern counts rows.
    fb.clear();
    fb.line(5, 100, 5, 131, TLinePen{2, 0xE000, 1});
    column.clear();
    for (int y = 100; y <= 131; ++y) column += fb.pixel(5, y) ? '#' : '.';
    EXPECT_EQ(column, "###.............###.............");
}

TEST(Framebuffer, CharactersKeepTheirCells) {
    TFramebuffer fb;
    const auto g0 = fb.generation();
    fb.put_char(632, 472, 'A', 14);
    fb.put_char(633, 0, 'B', 1);   // would stick out on the right
    fb.put_char(0, -1, 'C', 1);    // above the top
    fb.put_char(0, 473, 'D', 1);   // below the bottom
    fb.put_char(632, 472, 'E', 0x1F);
    ASSERT_EQ(fb.glyphs().size(), 1u);
    EXPECT_EQ(fb.glyphs()[0], (TGlyph{632, 472, 'E', 15}));
    ASSERT_NE(fb.glyph_at(632, 472), nullptr);
    EXPECT_EQ(fb.glyph_at(0, 0), nullptr);
    EXPECT_GT(fb.generation(), g0);
    fb.clear();
    EXPECT_TRUE(fb.glyphs().empty());
    EXPECT_EQ(fb.glyph_at(632, 472), nullptr);
}

}  // namespace
}  // namespace kv::bgi
