#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/tv/app_fixture.h"
#include "platform/tv/controls/scroll_bar.h"
#include "platform/tv/text/terminal_view.h"
#include "platform/tv/views/window.h"

namespace kv::tv {
namespace {

using testing::AppTest;

class TerminalViewTest : public AppTest {
protected:
    // A window like the run window: terminal from column 25 below two heading rows.
    void open(std::size_t buffer) {
        start();
        win = new TWindow(TRect(0, 0, 80, 23), "RUN", wnNoNumber);
        bar = new TScrollBar(TRect(79, 1, 80, 22));
        win->Insert(bar);
        term = new TTerminal(TRect(25, 3, 79, 22), nullptr, bar, buffer);
        win->Insert(term);
        desk()->Insert(win);
        AssignDevice(out, buf, term);
    }
    // The terminal's rows on the screen (window at desktop row 1).
    std::string shown(int row) const { return screen().row_text(1 + 3 + row).substr(25, 54); }

    TWindow* win = nullptr;
    TScrollBar* bar = nullptr;
    TTerminal* term = nullptr;
    TTextSinkBuf buf;
    std::ostream out{nullptr};
};

TEST_F(TerminalViewTest, ALongChronologyShowsItsLastLineAndKeepsTheNewestInTheBuffer) {
    open(8192);
    for (int i = 1; i <= 1000; ++i) out << "\r\nEvent " << i << "   time " << i * 0.01;
    out << "\r\nEnd of run.";
    ASSERT_LE(term->buffer.used(), 8192u);
    const int lines = term->buffer.line_count();
    EXPECT_EQ(term->buffer.line(lines - 1), "End of run.");
    EXPECT_EQ(term->buffer.line(lines - 2).substr(0, 10), "Event 1000");
    // The view is scrolled to the end: its bottom row is the last line.
    const int rows = term->size.y;
    EXPECT_EQ(term->delta.y, lines - rows);
    EXPECT_EQ(shown(rows - 1).substr(0, 11), "End of run.");
    EXPECT_EQ(shown(rows - 2).substr(0, 10), "Event 1000");
    EXPECT_EQ(bar->value, lines - rows);
    EXPECT_EQ(bar->maxVal, lines - rows);
    EXPECT_EQ(term->line_length(), 11u);
}

TEST_F(TerminalViewTest, TheScrollBarMovesThePartShown) {
    open(8192);
    for (int i = 0; i < 40; ++i) out << "\r\nline " << i;
    bar->SetValue(0);
    EXPECT_EQ(term->delta.y, 0);
    EXPECT_EQ(shown(1).substr(0, 6), "line 0");
    // New output scrolls to the end again.
    out << "\n\rmore";
    EXPECT_EQ(shown(term->size.y - 1).substr(0, 4), "more");
}

}  // namespace
}  // namespace kv::tv
