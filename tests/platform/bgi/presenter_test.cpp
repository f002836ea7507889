#include "platform/bgi/presenter.h"

#include <gtest/gtest.h>

#include "platform/bgi/framebuffer.h"

namespace kv::bgi {
namespace {

const term::TPictureCell& cell(const term::TPicture& p, int x, int y) {
    return p[static_cast<std::size_t>(y * term::ScreenWidth + x)];
}

std::u32string row_text(const term::TPicture& p, int y, int x0, int n) {
    std::u32string s;
    for (int x = x0; x < x0 + n; ++x) s += cell(p, x, y).glyph;
    return s;
}

TEST(Presenter, LinesBecomeBrailleDots) {
    TFramebuffer fb;
    term::TPicture p;
    present(fb, p);
    for (const auto& c : p) EXPECT_EQ(c, term::TPictureCell{});

    // A cell is 8 x 19.2 pixels; a dot 4 x 4.8. Pixel (0, 0) is dot 1, (4, 0) dot 4,
    // (0, 5) dot 2, (7, 18) dot 8 of cell (0, 0); row 20 belongs to the cell below.
    fb.line(0, 0, 0, 0, TLinePen{4, 0xFFFF, 1});
    present(fb, p);
    EXPECT_EQ(cell(p, 0, 0), (term::TPictureCell{U'\u2801', 4}));
    fb.line(4, 0, 4, 0, TLinePen{4, 0xFFFF, 1});
    fb.line(0, 5, 0, 5, TLinePen{4, 0xFFFF, 1});
    fb.line(7, 18, 7, 18, TLinePen{4, 0xFFFF, 1});
    fb.line(9, 20, 9, 20, TLinePen{4, 0xFFFF, 1});
    present(fb, p);
    EXPECT_EQ(cell(p, 0, 0).glyph, U'\u2800' + (0x01 | 0x08 | 0x02 | 0x80));
    EXPECT_EQ(cell(p, 1, 1).glyph, U'\u2801');
    // The last pixel row is the bottom dot row of the last cell row.
    fb.line(639, 479, 639, 479, TLinePen{2, 0xFFFF, 1});
    present(fb, p);
    EXPECT_EQ(cell(p, 79, 24), (term::TPictureCell{U'\u2880', 2}));
}

TEST(Presenter, TheCellTakesTheColourOfMostOfItsPixels) {
    TFramebuffer fb;
    fb.line(8, 2, 15, 2, TLinePen{1, 0xFFFF, 1});   // eight blue pixels
    fb.line(8, 10, 12, 10, TLinePen{4, 0xFFFF, 1}); // five red
    term::TPicture p;
    present(fb, p);
    EXPECT_EQ(cell(p, 1, 0).attr, 1);
    fb.line(8, 12, 15, 12, TLinePen{4, 0xFFFF, 1});
    present(fb, p);
    EXPECT_EQ(cell(p, 1, 0).attr, 4);
}

TEST(Presenter, CharactersTakeTheirCells) {
    TFramebuffer fb;
    fb.line(0, 400, 639, 400, TLinePen{2, 0xFFFF, 1});  // row 20 full of dots
    // Centred texts rounded to pixels: 7 or 9 pixels apart at times, yet one cell apart;
    // a blank (no character) keeps its cell.
    const int xs[] = {20, 27, 36, 44, 60};
    const char text[] = "Abcde";
    for (int i = 0; i < 5; ++i) fb.put_char(xs[i], 390, static_cast<std::uint8_t>(text[i]), 15);
    fb.put_char(300, 19, 'T', 14);   // row 0 (19 / 19.2)
    fb.put_char(300, 29, 'H', 14);   // row 1
    fb.put_char(632, 472, 0xFE, 7);  // code page 437 glyph
    term::TPicture p;
    present(fb, p);
    EXPECT_EQ(row_text(p, 20, 2, 4), U"Abcd");
    EXPECT_EQ(cell(p, 7, 20).glyph, U'e');
    EXPECT_EQ(cell(p, 2, 20).attr, 15);
    EXPECT_EQ(cell(p, 5, 20).glyph, U'd');
    EXPECT_EQ(cell(p, 6, 20).glyph, U'\u28C0');  // the line's dots in the blank's cell
    EXPECT_EQ(cell(p, 37, 0), (term::TPictureCell{U'T', 14}));
    EXPECT_EQ(cell(p, 37, 1), (term::TPictureCell{U'H', 14}));
    EXPECT_EQ(cell(p, 79, 24), (term::TPictureCell{U'\u25A0', 7}));
}

}  // namespace
}  // namespace kv::bgi
