/*
 * Drives the plotting calls and checks the records they append to the display file, without
 * drawing any pixels. World points pass through the window and viewport to become fractions of the
 * screen, while attributes and some other codes are stored unmapped. Window, viewport, pen and
 * matrices live in one shared state, which the fixture resets before it opens a new file for each
 * test. The tests read the records back by number and compare them with values worked out by hand.
 */
#include "plot/plotting.h"

#include "plot_fixture.h"

namespace kv::plot {
namespace {

using test::rec;

class Plotting : public test::PlotTest {
protected:
    void SetUp() override {
        plot_init();
        display_file_open("pic.dat", true);
    }
    // The records appended so far, from the first.
    std::vector<TDisplayRecord> written() {
        std::vector<TDisplayRecord> out;
        // Records are numbered from 1 and the sum is the number after the last one: five records
        // give 6, and 1 to 5 are read. The file stays open, so a test can go on plotting
        // afterwards.
        for (int n = 1; n < display_block().block_no * records_per_block + display_block().count; ++n)
            out.push_back(display_file_read(n));
        return out;
    }
    // The code must match exactly, but mapped coordinates carry rounding and get a small
    // tolerance. Whole numbers stored unmapped are compared exactly through rec.
    static void expect_near(const TDisplayRecord& r, int op, double x, double y) {
        EXPECT_EQ(r.op, op);
        EXPECT_NEAR(static_cast<double>(to_long_double(r.x.value())), x, 1e-10);
        EXPECT_NEAR(static_cast<double>(to_long_double(r.y.value())), y, 1e-10);
    }
};

TEST_F(Plotting, InitialState) {
    const auto& s = plot_state();
    EXPECT_EQ(s.current_point.w, 1);
    EXPECT_EQ(s.world_window.xhigh, 1);
    EXPECT_EQ(s.viewport.yhigh, 1);
    EXPECT_EQ(s.scale_x, 1);
    EXPECT_FALSE(s.model_transform_on);
    EXPECT_FALSE(s.viewing_transform_on);
    EXPECT_EQ(s.model_matrix[2][2], 1);
    EXPECT_EQ(s.model_matrix[0][3], 0);
}

TEST_F(Plotting, RejectedWindowsAndViewportsChangeNothing) {
    plot_set_window(0, 6500, 0, 325);
    plot_set_viewport(0.15_fl, 0.9_fl, 0.15_fl, 0.9_fl);
    // A copy, not a reference, taken with values other than the defaults, so a rejected call that
    // reset the state would show up too.
    const TPlotState before = plot_state();
    // The range check comes before the order check: x from 1 to 1 is refused for its size, since a
    // low edge must be below 1, while 0.5 to 0.5 passes that check and fails on order.
    struct Case {
        bool window;
        Float a, b, c, d;
        const char* warning;
    } cases[] = {
        {true, 0, 0, 0, 1, "WARNING: Window xlow was specified >= xhigh."},
        {true, 0, 1, 5, 5, "WARING: Window ylow was specified >= yhigh."},
        {true, 2, 1, 5, 4, "WARNING: Window xlow was specified >= xhigh."},  // y is not looked at
        {false, 0, 1.2_fl, 0, 1, "An illegal viewport size was specified."},
        {false, 0, 1, 0, 0, "An illegal viewport size was specified."},  // range before order
        {false, 1, 1, 0, 1, "An illegal viewport size was specified."},
        {false, -0.1_fl, 1, 0, 1, "An illegal viewport size was specified."},
        {false, 0.5_fl, 0.5_fl, 0, 1, "WARNING: Viewport xlow was specified >= xhigh."},
        {false, 0, 1, 0.7_fl, 0.2_fl, "WARING: Viewport ylow was specified >= yhigh."},
    };
    for (const auto& c : cases) {
        console.lines.clear();
        if (c.window) plot_set_window(c.a, c.b, c.c, c.d);
        else plot_set_viewport(c.a, c.b, c.c, c.d);
        EXPECT_EQ(console.lines, std::vector<std::string>{c.warning});
        const auto& s = plot_state();
        EXPECT_EQ(s.world_window.xlow, before.world_window.xlow);
        EXPECT_EQ(s.world_window.xhigh, before.world_window.xhigh);
        EXPECT_EQ(s.world_window.yhigh, before.world_window.yhigh);
        EXPECT_EQ(s.viewport.xlow, before.viewport.xlow);
        EXPECT_EQ(s.viewport.yhigh, before.viewport.yhigh);
        EXPECT_EQ(s.scale_x, before.scale_x);
        EXPECT_EQ(s.scale_y, before.scale_y);
    }
    // Setting a window or viewport leaves no record, whether it is accepted or refused.
    EXPECT_TRUE(written().empty());
}

TEST_F(Plotting, MovesAndDrawsThroughWindowAndViewport) {
    plot_set_window(0, 6500, 0, 325);
    plot_set_viewport(0.15_fl, 0.9_fl, 0.15_fl, 0.9_fl);
    // Halfway across the window: 3250 / 6500 x 0.75 + 0.15 = 0.525, and the same for y.
    plot_line_to(3250, 162.5_fl);
    plot_move_to(0, 0);
    plot_line_rel(6500, 325);
    // A new viewport keeps the window and rescales; a new window keeps the viewport.
    plot_set_viewport(0, 0.5_fl, 0, 0.5_fl);
    plot_line_to(6500, 325);
    plot_set_window(0, 1, 0, 1);
    plot_line_to(1, 1);
    const auto r = written();
    ASSERT_EQ(r.size(), 5u);
    expect_near(r[0], opDraw, 0.525, 0.525);
    expect_near(r[1], opMove, 0.15, 0.15);
    expect_near(r[2], opDraw, 0.9, 0.9);
    expect_near(r[3], opDraw, 0.5, 0.5);
    expect_near(r[4], opDraw, 0.5, 0.5);
    // The pen is kept in world coordinates, so it reads 1 and not the 0.5 that was written.
    EXPECT_EQ(plot_state().current_point.x, 1);
}

TEST_F(Plotting, TextCharactersAndAttributes) {
    plot_set_window(0, 10, 0, 10);
    plot_set_viewport(0.5_fl, 1, 0, 0.5_fl);
    plot_move_to(3, 3);
    // Starts at 0.5 + 2 / 10 x 0.5 = 0.6. Each further character moves on by 0.0125, an 80th of
    // the screen, whatever the window.
    plot_text("abc", 2, 4);
    plot_char('\a', 0.1_fl, 0.2_fl);
    plot_char(static_cast<char>(200), 0.1_fl, 0.2_fl);
    plot_char('~', 0.1_fl, 0.2_fl);
    plot_set_color(4);
    plot_set_line_style(3, 3);
    plot_set_text_color(14);
    const auto r = written();
    // Record 0 is the move made before the text, so the characters start at index 1.
    ASSERT_EQ(r.size(), 10u);
    expect_near(r[1], 'a', 0.6, 0.2);
    expect_near(r[2], 'b', 0.6125, 0.2);
    expect_near(r[3], 'c', 0.625, 0.2);
    EXPECT_EQ(r[4].op, '?');
    EXPECT_EQ(r[5].op, '?');
    EXPECT_EQ(r[6].op, '~');
    EXPECT_EQ(r[7], rec(opLineColor, 4, 0));
    EXPECT_EQ(r[8], rec(opLineStyle, 3, 3));
    EXPECT_EQ(r[9], rec(opTextColor, 14, 0));
    EXPECT_EQ(plot_state().current_point.x, 3);  // text leaves the pen alone
}

TEST_F(Plotting, FrameIsTheViewportWhateverTheWindow) {
    plot_set_window(-5, 99, 3, 4);
    plot_set_viewport(0.15_fl, 0.9_fl, 0.15_fl, 0.9_fl);
    plot_move_to(7, 7);
    // Writes a move and four draws that close the outline at its starting corner, leaving the
    // world pen where it was.
    plot_frame_viewport();
    const auto r = written();
    ASSERT_EQ(r.size(), 6u);
    expect_near(r[1], opMove, 0.15, 0.15);
    expect_near(r[2], opDraw, 0.15, 0.9);
    expect_near(r[3], opDraw, 0.9, 0.9);
    expect_near(r[4], opDraw, 0.9, 0.15);
    expect_near(r[5], opDraw, 0.15, 0.15);
    EXPECT_EQ(plot_state().current_point.x, 7);
}

TEST_F(Plotting, OtherCodesCarryTheWorldPoint) {
    plot_set_window(0, 10, 0, 10);
    plot_move_to(4, 6);
    plot_op(5);   // mapped like a move
    plot_op(8);   // a pause: the world point as it is
    plot_op(-10);
    const auto r = written();
    ASSERT_EQ(r.size(), 4u);
    expect_near(r[1], 5, 0.4, 0.6);
    EXPECT_EQ(r[2], rec(opPause, 4, 6));
    EXPECT_EQ(r[3], rec(-10, 4, 6));
}

TEST_F(Plotting, TransformPoint) {
    TMatrix4 m{};
    Float v = 1;
    for (auto& row : m)
        for (auto& e : row) e = v++;  // 1..16 row by row
    TPoint4 p{1, 2, 3, 4};
    // The source is also the destination, so all four sums must be formed before any is stored.
    // The first is 1 + 4 + 9 + 16 = 30; if that replaced x too early, y would come out as 215
    // instead of 70.
    transform_point(m, p, p);  // into the same variable
    EXPECT_EQ(p.x, 30);
    EXPECT_EQ(p.y, 70);
    EXPECT_EQ(p.z, 110);
    EXPECT_EQ(p.w, 150);
    // The homogeneous division of plot_emit.
    plot_emit(opMove, TPoint4{1, 3, 0, 2});
    // Dividing by w = 2 gives 0.5 and 1.5; the second lies beyond the screen's 0 to 1 and is still
    // recorded as it is.
    expect_near(written()[0], opMove, 0.5, 1.5);
}

}  // namespace
}  // namespace kv::plot
