/*
 * Runs the engine graph headless and checks both what appears on the graphics screen and that the
 * text screen comes back afterwards. The fixture puts a hook in place of idle waiting: when the
 * graph first looks for input, the hook records the picture, the graphics state and whether the
 * display file exists, then feeds scripted events one per look. Assertions run after the graph has
 * returned, on these records and on the framebuffer, whose pixels can still be read once graphics
 * mode has ended. The error tests use the same hook to look at the message box while it is open.
 */
#include "plot/engine_graph.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>

#include "graph_vehicles.h"
#include "platform/bgi/graph.h"
#include "platform/bgi/presenter.h"
#include "platform/tv/controls/msgbox.h"
#include "platform/dos/cp437.h"
#include "platform/tv/app_fixture.h"
#include "plot/display_file.h"
#include "plot_fixture.h"

namespace kv::plot {
namespace {

using tv::testing::InputExhausted;

// A display that cannot show graphics.
class TMissingDisplay final : public bgi::TGraphicsDisplay {
public:
    // Construction installs the display and destruction leaves none installed, so the object has
    // to stay in scope for the whole graph call.
    TMissingDisplay() { bgi::install_display(this); }
    ~TMissingDisplay() override { bgi::install_display(nullptr); }
    int open() override { return bgi::grNotDetected; }
    void show(const bgi::TFramebuffer*) override { ++shown; }
    int shown = 0;
};

class EngineGraph : public tv::testing::AppTest {
protected:
    // The snapshot is taken after start(), so later comparisons with it ask for the running
    // application's screen, not a blank one.
    void SetUp() override {
        AppTest::SetUp();
        start();
        vehicle = test::default_vehicle();
        before = screen_rows();
    }
    // Discards the display file while the temporary directory still exists, since dir is destroyed
    // only after TearDown.
    void TearDown() override {
        display_file_discard();
        AppTest::TearDown();
    }
    static std::vector<std::string> screen_rows() {
        std::vector<std::string> rows;
        for (int y = 0; y < tv::ScreenHeight; ++y) rows.push_back(row(y));
        return rows;
    }
    // The graphics screen as the terminal shows it, row by row in UTF-8.
    static std::vector<std::string> picture_rows(const tv::TPicture& p) {
        std::vector<std::string> rows;
        for (int y = 0; y < tv::ScreenHeight; ++y) {
            std::string r;
            // Glyphs outside ASCII take several bytes here, so an offset into such a row is not a
            // column. These rows suit searches for text; the legend test compares code points
            // instead.
            for (int x = 0; x < tv::ScreenWidth; ++x) dos::append_utf8(r, p[static_cast<std::size_t>(y * 80 + x)].glyph);
            rows.push_back(r);
        }
        return rows;
    }
    static int pixels_of(std::uint8_t colour) {
        int n = 0;
        for (int y = 0; y < bgi::ScreenHeightPx; ++y)
            for (int x = 0; x < bgi::ScreenWidthPx; ++x) n += bgi::framebuffer().pixel(x, y) == colour;
        return n;
    }
    // Runs the graph; the first look for input during the wait sees the graphics screen,
    // then each hook step gives the next input.
    void graph(std::vector<std::function<void()>> steps) {
        std::size_t next = 0;
        // The hook runs only when no event is waiting. Its first run, before any step, captures
        // the graphics screen, because a step may push the key that closes it.
        tv::set_headless_idle([&] {
            if (next == 0) {
                waited_in_graphics = bgi::graphics_initialised();
                file_during_wait = std::filesystem::exists("kv1temp.tmp");
                bgi::present(bgi::framebuffer(), picture);
                shown = picture_rows(picture);
            }
            // A wait that wants more input than the test scripted ends in an exception instead of
            // hanging.
            if (next >= steps.size()) throw InputExhausted();
            steps[next++]();
        });
        graph_torque_curve(vehicle);
        // Reached only if the graph returns normally; the tests use the count to tell how many
        // inputs the wait needed.
        steps_taken = next;
    }
    static bool contains(const std::vector<std::string>& rows, const std::string& text) {
        for (const auto& r : rows)
            if (r.find(text) != std::string::npos) return true;
        return false;
    }

    test::TWorkDir dir;
    test::TScriptedConsole console;
    model::TVehicle vehicle;
    std::vector<std::string> before, shown;
    tv::TPicture picture{};
    // Both flags start at the value that the expectations reject, so a hook that never ran cannot
    // pass for a correct wait.
    bool waited_in_graphics = false, file_during_wait = true;
    std::size_t steps_taken = 0;
};

TEST_F(EngineGraph, DrawsTheCurvesWaitsForAKeyAndRepaints) {
    kv::test::write_file("kv1temp.tmp", "an old file");
    graph({[] { tv::push_key(tv::kbEnter); }});
    EXPECT_EQ(steps_taken, 1u);
    EXPECT_TRUE(waited_in_graphics);
    EXPECT_FALSE(file_during_wait);  // erased before the wait
    EXPECT_FALSE(std::filesystem::exists("kv1temp.tmp"));
    EXPECT_TRUE(console.lines.empty());  // overwritten without a question

    // Torque red and dashed, power blue, the grid green.
    EXPECT_GT(pixels_of(4), 500);
    // The pixel counts are lower bounds over the whole screen, so small changes of layout do not
    // break them.
    EXPECT_GT(pixels_of(1), 1000);
    EXPECT_GT(pixels_of(2), 300);
    EXPECT_TRUE(contains(shown, "Torque (lb.ft.)"));
    EXPECT_TRUE(contains(shown, "Horsepower"));
    EXPECT_TRUE(contains(shown, "Engine Speed (rpm)."));
    EXPECT_TRUE(contains(shown, "Press a key or click the mouse to Exit."));
    for (const char* label : {"600", "1200", "6000", "150", "300"}) EXPECT_TRUE(contains(shown, label)) << label;
    // Either glyph is a horizontal stroke across one cell: U+28C0 lights the two lowest dots,
    // U+2809 the two highest.
    EXPECT_TRUE(contains(shown, "\u28C0") || contains(shown, "\u2809"));  // braille dots

    EXPECT_FALSE(bgi::graphics_initialised());
    EXPECT_EQ(screen_rows(), before);
    tv::TEvent e;
    tv::GetKeyEvent(e);
    EXPECT_EQ(e.what, tv::evNothing);  // the key was taken
}

// On the terminal each legend text has its sample beside it on a row of its own, in its
// curve's colour and style; no cell of the legend holds pixels of both samples.
TEST_F(EngineGraph, EachLegendSampleIsShownBesideItsText) {
    graph({[] { tv::push_key(tv::kbEnter); }});
    const auto at = [&](int x, int y) { return picture[static_cast<std::size_t>(y * tv::ScreenWidth + x)]; };
    // The offset of a braille character from U+2800 is a bit mask of its lit dots, for example
    // 0xC0 for U+28C0. The blank pattern and other characters give 0, so 0 means that no dots are
    // shown.
    const auto braille_bits = [&](int x, int y) {
        const char32_t g = at(x, y).glyph;
        return g > U'\u2800' && g <= U'\u28FF' ? static_cast<unsigned>(g - U'\u2800') : 0u;
    };
    // Bits 0, 1, 2 and 6 are the left dot column of a braille cell; bits 3, 4, 5 and 7 are the
    // right one.
    constexpr unsigned left_dots = 0x47, right_dots = 0xB8;
    struct Legend {
        std::u32string text;
        std::uint8_t colour;
        bool dashed;
    } legends[] = {{U"Torque (lb.ft.)", 4, true}, {U"Horsepower", 1, false}};
    std::vector<int> legend_rows;
    for (const Legend& l : legends) {
        SCOPED_TRACE(std::string(l.text.begin(), l.text.end()));
        int row = -1, end = 0;
        for (int y = 0; y < tv::ScreenHeight && row < 0; ++y) {
            std::u32string r;
            for (int x = 0; x < tv::ScreenWidth; ++x) r += at(x, y).glyph;
            // The row holds one code point per cell, so the offset found is a column and end is
            // the first cell after the text.
            if (const auto found = r.find(l.text); found != std::u32string::npos)
                row = y, end = static_cast<int>(found + l.text.size());
        }
        ASSERT_GE(row, 0);
        legend_rows.push_back(row);
        // The sample: a run of dots starting fewer than 8 cells after the text.
        const int within = std::min(end + 8, tv::ScreenWidth);
        int first = end;
        while (first < within && braille_bits(first, row) == 0) ++first;
        ASSERT_LT(first, within) << "no sample beside the text on row " << row;
        // The run ends at the first cell without dots, so a dash's gap must leave part of its cell
        // lit for the sample to count as one piece.
        int last = first;
        while (last + 1 < tv::ScreenWidth && braille_bits(last + 1, row) != 0) ++last;
        EXPECT_GE(last - first + 1, 5);
        int gaps = 0;
        for (int x = first; x <= last; ++x) {
            EXPECT_EQ(at(x, row).attr, l.colour) << "column " << x;
            // Both dot columns lit but for the line's end, or a dash's gap in one of them.
            const unsigned bits = braille_bits(x, row);
            // A cell counts once if either dot column is dark: bits 0x47 alone light the left
            // column and add one gap. The last cell is left out because the line may stop halfway
            // through it.
            if (x < last) gaps += (bits & left_dots) == 0 || (bits & right_dots) == 0;
        }
        if (l.dashed) EXPECT_GE(gaps, 2);
        else EXPECT_EQ(gaps, 0);
    }
    ASSERT_EQ(legend_rows.size(), 2u);
    EXPECT_NE(legend_rows[0], legend_rows[1]);

    // The pixels of each of the legend's cells (rows of 19.2 pixels) in one of the two colours.
    for (const int row : legend_rows)
        for (int cx = 0; cx < tv::ScreenWidth; ++cx) {
            int red = 0, blue = 0;
            for (int y = (row * 96 + 4) / 5; y < ((row + 1) * 96 + 4) / 5; ++y)
                for (int x = cx * 8; x < cx * 8 + 8; ++x) {
                    red += bgi::framebuffer().pixel(x, y) == 4;
                    blue += bgi::framebuffer().pixel(x, y) == 1;
                }
            EXPECT_TRUE(red == 0 || blue == 0)
                << "cell " << cx << ", " << row << ": " << red << " red, " << blue << " blue";
        }
}

TEST_F(EngineGraph, MovingTheMouseDoesNotEndTheWaitAButtonDoes) {
    for (std::uint16_t button_event : {tv::evMouseDown, tv::evMouseUp}) {
        graph({[] { tv::push_mouse(tv::evMouseMove, 0, {10, 10}); },
               [] { tv::push_mouse(tv::evMouseMove, 0, {11, 10}); },
               [&] { tv::push_mouse(button_event, tv::mbLeftButton, {11, 10}); }});
        // Three steps mean that both moves were taken and the wait went on; had a move ended it,
        // the count would be 1.
        EXPECT_EQ(steps_taken, 3u);
        EXPECT_FALSE(bgi::graphics_initialised());
    }
}

TEST_F(EngineGraph, AKeyPressedWhileDrawingEndsTheWaitAtOnce) {
    // The key is queued before drawing starts, so the wait finds it without going idle. The script
    // can be empty because the hook never runs.
    tv::push_key('x');
    graph({});
    EXPECT_EQ(steps_taken, 0u);
    EXPECT_FALSE(bgi::graphics_initialised());
}

TEST_F(EngineGraph, InterpolatedCurve) {
    vehicle = test::interpolated_vehicle();
    graph({[] { tv::push_key(tv::kbEsc); }});
    EXPECT_TRUE(waited_in_graphics);
    // Its torque at the first table point, 300 lb.ft at 3200 rpm, on the screen: column
    // Round((0.15 + 0.75 x 3200 / 5866.67) x 639), row 479 - Round((0.15 + 0.75 x 300 / YMax) x 479).
    const double y_max = static_cast<double>(to_long_double(vehicle.data.peak_torque().value()));
    // 4400 x 1.333333333 is the 5866.67 rpm at the right end of the axis, which gives (0.15 +
    // 0.409) x 639, or column 357. The row depends on the peak found for this vehicle, so it is
    // computed from the data.
    const int x = static_cast<int>(std::lround((0.15 + 0.75 * 3200 / (4400 * 1.333333333)) * 639));
    const int y = 479 - static_cast<int>(std::lround((0.15 + 0.75 * 300 / y_max) * 479));
    int red = 0;
    // One red pixel within a column either side and two rows above or below is enough, which
    // allows for rounding and the slope of the curve.
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -1; dx <= 1; ++dx) red += bgi::framebuffer().pixel(x + dx, y + dy) == 4;
    EXPECT_GT(red, 0);
    EXPECT_TRUE(contains(shown, "5500"));
    EXPECT_EQ(screen_rows(), before);
}

// The box while it is open: its text on the screen and the help context on the desktop.
struct TBoxSeen {
    std::vector<std::string> rows;
    std::uint16_t help_ctx = 0;
};

class EngineGraphErrors : public EngineGraph {
protected:
    // Here the first look for input comes from the message box, so the step records the open box
    // and then closes it with Enter. The help context set beforehand must return, along with the
    // text screen, once the box is gone.
    TBoxSeen run_to_box() {
        TBoxSeen seen;
        desk()->helpCtx = 1100;
        graph({[&] {
            seen.rows = screen_rows();
            seen.help_ctx = desk()->helpCtx;
            tv::push_key(tv::kbEnter);
        }});
        EXPECT_EQ(desk()->helpCtx, 1100);
        EXPECT_FALSE(bgi::graphics_initialised());
        EXPECT_EQ(screen_rows(), before);
        return seen;
    }
    // Rows are joined without a separator, padding included, so a phrase is found only if the box
    // keeps it on one line.
    static std::string joined(const std::vector<std::string>& rows) {
        std::string s;
        for (const auto& r : rows) s += r;
        return s;
    }
};

TEST_F(EngineGraphErrors, GraphicsCannotStart) {
    TMissingDisplay display;
    const TBoxSeen seen = run_to_box();
    EXPECT_EQ(seen.help_ctx, hcGraphError);
    const std::string text = joined(seen.rows);
    EXPECT_NE(text.find("Unable to graph the torque"), std::string::npos);
    EXPECT_NE(text.find("The terminal is below 80 x 25."), std::string::npos) << text;
    EXPECT_EQ(display.shown, 0);
    EXPECT_FALSE(std::filesystem::exists("kv1temp.tmp"));
}

TEST_F(EngineGraphErrors, CurvesWithoutARangeAreRefused) {
    // A curve type of 5 and a top speed of 0 both end in the speed range message. The last case
    // leaves the speeds alone and makes both peaks non-positive, one zero and one negative.
    struct Case {
        std::function<void(model::TVehicleData&)> damage;
        const char* why;
    } cases[] = {
        {[](model::TVehicleData& d) { d.set_curve_type(static_cast<model::TCurveType>(5)); }, "no speed range"},
        {[](model::TVehicleData& d) { d.set_max_rpm(0); }, "no speed range"},
        {[](model::TVehicleData& d) {
             d.set_peak_torque(0);
             d.set_peak_hp(-3);
         }, "no torque"},
    };
    for (const auto& c : cases) {
        // Starts again from the defaults so that one case's damage does not reach the next.
        vehicle = test::default_vehicle();
        c.damage(vehicle.data);
        const TBoxSeen seen = run_to_box();
        EXPECT_EQ(seen.help_ctx, hcGraphError);
        EXPECT_NE(joined(seen.rows).find(c.why), std::string::npos) << c.why;
        EXPECT_FALSE(std::filesystem::exists("kv1temp.tmp"));
    }
}

TEST_F(EngineGraphErrors, DisplayFileThatCannotBeMade) {
    // A directory that already has the display file's name makes creating the file fail without
    // relying on permissions.
    std::filesystem::create_directory("kv1temp.tmp");
    const TBoxSeen seen = run_to_box();
    EXPECT_EQ(seen.help_ctx, hcGraphError);
    EXPECT_NE(joined(seen.rows).find("kv1temp.tmp"), std::string::npos);
    // The directory is empty, and std::filesystem::remove deletes empty directories, so this would
    // catch a cleanup that removes the name without having made the file.
    EXPECT_TRUE(std::filesystem::is_directory("kv1temp.tmp"));
}

}  // namespace
}  // namespace kv::plot
