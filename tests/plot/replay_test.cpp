#include "plot/replay.h"

#include "platform/bgi/graph.h"
#include "plot/plotting.h"
#include "plot_fixture.h"

namespace kv::plot {
namespace {

using test::rec;

class Replay : public test::PlotTest {
protected:
    void SetUp() override {
        int driver = bgi::Detect, mode = 0;
        bgi::InitGraph(driver, mode, "");
        ASSERT_EQ(bgi::GraphResult(), bgi::grOk);
        plot_init();
        display_file_open("pic.dat", true);
    }
    void TearDown() override { bgi::CloseGraph(); }

    // Closes the drawing, reopens it and replays it on a clear screen, centring each
    // character on its position and hanging it below.
    void play(int start = 1) {
        display_file_close();
        display_file_open("pic.dat", false);
        replay_again(start);
    }
    static void replay_again(int start = 1) {
        device_init();
        bgi::SetGraphMode(bgi::GetGraphMode());
        bgi::SetTextJustify(bgi::CenterText, bgi::TopText);
        display_file_play(start);
    }
    static std::uint8_t px(int x, int y) { return bgi::framebuffer().pixel(x, y); }
    static int lit() {
        int n = 0;
        for (int y = 0; y < bgi::ScreenHeightPx; ++y)
            for (int x = 0; x < bgi::ScreenWidthPx; ++x) n += px(x, y) != 0;
        return n;
    }
};

TEST_F(Replay, SmallWindowAndViewportGiveTheMappedPixels) {
    plot_set_window(0, 10, 0, 10);
    plot_set_viewport(0.5_fl, 0.75_fl, 0.5_fl, 0.75_fl);
    plot_set_color(4);
    plot_move_to(0, 0);
    plot_line_to(10, 0);    // bottom edge: row 479 - Round(239.5) = 239, columns 320 to 479
    plot_line_to(10, 10);   // right edge up to row 479 - Round(359.25) = 120
    plot_set_color(2);
    plot_line_to(100, 10);  // far beyond the right side: clipped
    plot_move_to(0, 5);
    plot_line_to(0, -1000); // far below the bottom: clipped
    plot_text("A", 5, 5);
    play();
    EXPECT_EQ(px(321, 239), 4);
    EXPECT_EQ(px(479, 239), 4);
    EXPECT_EQ(px(319, 239), 0);
    EXPECT_EQ(px(479, 121), 4);
    EXPECT_EQ(px(478, 119), 0);
    EXPECT_EQ(px(479, 120), 2);  // the next line starts there
    EXPECT_EQ(px(480, 120), 2);
    EXPECT_EQ(px(639, 120), 2);
    EXPECT_EQ(px(320, 479), 2);
    EXPECT_EQ(px(320, 180), 2);
    EXPECT_EQ(px(320, 179), 0);
    // The character at (0.625, 0.625): column Round(399.375) = 399, row 479 - Round(299.375)
    // = 180, its cell centred on the column and hanging from the row, in the text colour.
    const bgi::TGlyph* a = bgi::framebuffer().glyph_at(395, 180);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->ch, 'A');
    EXPECT_EQ(a->colour, 15);
    EXPECT_EQ(bgi::framebuffer().glyphs().size(), 1u);
}

TEST_F(Replay, LineStyleAndThickness) {
    plot_set_line_style(bgi::DashedLn, 1);
    plot_move_to(0, 0);
    plot_line_to(31.0_fl / 639, 0);
    plot_set_line_style(bgi::SolidLn, 3);
    plot_move_to(0, 0.5_fl);
    plot_line_to(0.1_fl, 0.5_fl);
    play();
    std::string dashes;
    for (int x = 0; x < 32; ++x) dashes += px(x, 479) ? '#' : '.';
    EXPECT_EQ(dashes, "##########......##########......");
    // Row 479 - Round(239.5) = 239, one more on either side.
    EXPECT_EQ(px(30, 238), 1);
    EXPECT_EQ(px(30, 239), 1);
    EXPECT_EQ(px(30, 240), 1);
    EXPECT_EQ(px(30, 237), 0);
    EXPECT_EQ(px(30, 241), 0);
}

TEST_F(Replay, ColourIsRestoredAfterLinesAndCharacters) {
    plot_set_color(4);
    plot_set_text_color(14);
    plot_move_to(0.5_fl, 0.5_fl);
    plot_line_to(0.6_fl, 0.5_fl);
    plot_char('x', 0.2_fl, 0.2_fl);
    display_file_close();
    display_file_open("pic.dat", false);
    bgi::SetGraphMode(bgi::VGAHi);
    bgi::SetColor(7);
    display_file_play(1);
    EXPECT_EQ(bgi::GetColor(), 7);
    EXPECT_EQ(px(330, 239), 4);
    ASSERT_EQ(bgi::framebuffer().glyphs().size(), 1u);
    EXPECT_EQ(bgi::framebuffer().glyphs()[0].colour, 14);
    EXPECT_EQ(device_state().line_color, 4);
    EXPECT_EQ(device_state().text_color, 14);
}

TEST_F(Replay, PenAndCharacterBase) {
    // A draw before any move starts at the bottom-left corner; characters leave the pen.
    display_file_append(rec(opDraw, 0.1_fl, 0));
    display_file_append(rec('Q', 0.5_fl, 0.5_fl));
    display_file_append(rec(opDraw, 0.1_fl, 0.1_fl));
    // Characters measured from half the screen height: y = 0 lands on row 240.
    display_file_append(rec(opCharBase, 0, 0.5_fl));
    display_file_append(rec('R', 0.5_fl, 0));
    play();
    EXPECT_EQ(px(0, 479), 1);
    EXPECT_EQ(px(64, 479), 1);
    EXPECT_EQ(px(64, 431), 1);  // the second line starts where the first ended
    EXPECT_EQ(device_state().pen_x, 64);
    EXPECT_EQ(device_state().char_base_row, 240);
    ASSERT_EQ(bgi::framebuffer().glyphs().size(), 2u);
    EXPECT_EQ(bgi::framebuffer().glyphs()[1].ch, 'R');
    EXPECT_EQ(bgi::framebuffer().glyphs()[1].y, 240);
}

TEST_F(Replay, CodesWithoutAnEffectArePassedOver) {
    for (int op : {3, 4, 5, 9, 11, 30, 128, 300, -3, -4, -6, -7, -8, -10, -101, -3000})
        display_file_append(rec(op, 0.5_fl, 0.5_fl));
    display_file_append(rec(opDraw, 0.5_fl, 0));
    play();
    EXPECT_EQ(lit(), 321);  // only the last line, from (0, 0) to (320, 0)
    EXPECT_TRUE(bgi::framebuffer().glyphs().empty());
}

TEST_F(Replay, StartingAtTheEndDrawsNothing) {
    display_file_append(rec(opDraw, 1, 1));
    play(2);
    EXPECT_EQ(lit(), 0);
    for (int start : {0, -4, 999}) {
        replay_again(start);
        EXPECT_EQ(lit(), 0) << start;
    }
}

TEST_F(Replay, Jumps) {
    display_file_append(rec(opJump, 4, 0));       // 1
    display_file_append(rec(opDraw, 1, 1));       // 2: jumped over
    display_file_append(rec(opJump, -1, 0));      // 3: would stop
    display_file_append(rec(opDraw, 0.5_fl, 0));  // 4
    display_file_append(rec(opJump, 3.4_fl, 0));  // 5: back to 3, which stops
    display_file_append(rec(opDraw, 0, 1));       // 6: never reached
    play();
    EXPECT_EQ(lit(), 321);
    EXPECT_EQ(px(100, 379), 0);
    EXPECT_EQ(px(0, 0), 0);
}

TEST_F(Replay, LoopsAreBounded) {
    display_file_append(rec(opDraw, 0.5_fl, 0));
    display_file_append(rec(opJump, 2, 0));  // onto itself
    play();
    EXPECT_EQ(console.escape_polls, 65535);
    EXPECT_EQ(lit(), 321);

    // Escape stops the loop at once.
    console.escape_polls = 0;
    console.escape = true;
    replay_again();
    EXPECT_EQ(console.escape_polls, 1);
}

TEST_F(Replay, PauseRingsAndWaits) {
    display_file_append(rec(opDraw, 0.5_fl, 0));
    display_file_append(rec(opPause, 0, 0));
    display_file_append(rec(opMove, 0, 0.5_fl));
    display_file_append(rec(opDraw, 0.5_fl, 0.5_fl));
    struct Case {
        std::deque<char> keys;
        int lit;
    } cases[] = {
        {{'x'}, 642},   // any key goes on
        {{27}, 321},    // Escape stops
        {{}, 321},      // so does the end of input
    };
    display_file_close();
    display_file_open("pic.dat", false);
    for (const auto& c : cases) {
        console.bells = 0;
        console.keys = c.keys;
        replay_again();
        EXPECT_EQ(console.bells, 1);
        EXPECT_EQ(lit(), c.lit);
    }
}

}  // namespace
}  // namespace kv::plot
