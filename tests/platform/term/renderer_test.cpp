#include "platform/term/renderer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kv::term {
namespace {

// Records what a device would receive.
struct TRecordingSink final : TCellSink {
    struct Put {
        int x, y;
        char32_t glyph;
        std::uint8_t attr;
    };
    std::vector<Put> puts;
    std::vector<std::string> notices;
    int erases = 0;
    int commits = 0;
    TCursor cursor;

    void put(int x, int y, char32_t glyph, std::uint8_t attr) override { puts.push_back({x, y, glyph, attr}); }
    void set_cursor(const TCursor& c) override { cursor = c; }
    void erase() override { ++erases; }
    void notice(std::string_view text) override { notices.emplace_back(text); }
    void commit() override { ++commits; }
};

TEST(Renderer, WritesOnlyChangedCells) {
    TScreen s;
    TScreenRenderer r;
    TRecordingSink sink;
    EXPECT_EQ(r.render(s, sink, 80, 25), 2000);
    EXPECT_EQ(sink.erases, 1);
    sink.puts.clear();
    EXPECT_EQ(r.render(s, sink, 80, 25), 0);
    EXPECT_EQ(sink.commits, 1);  // nothing changed: nothing sent

    s.put(79, 24, 0xCD, 0x1F);
    s.row(0)[0].attr = 0x70;
    s.put(5, 5, ' ', 0x07);  // as it was
    EXPECT_EQ(r.render(s, sink, 80, 25), 2);
    ASSERT_EQ(sink.puts.size(), 2u);
    EXPECT_EQ(sink.puts[0].x, 0);
    EXPECT_EQ(sink.puts[0].attr, 0x70);
    EXPECT_EQ(sink.puts[1].x, 79);
    EXPECT_EQ(sink.puts[1].y, 24);
    EXPECT_EQ(sink.puts[1].glyph, U'═');
    EXPECT_EQ(sink.puts[1].attr, 0x1F);
}

TEST(Renderer, CursorChangesAreSentAlone) {
    TScreen s;
    TScreenRenderer r;
    TRecordingSink sink;
    r.render(s, sink, 80, 25);
    s.cursor = {{12, 3}, true, true};
    EXPECT_EQ(r.render(s, sink, 80, 25), 0);
    EXPECT_EQ(sink.cursor.where, (TPoint{12, 3}));
    EXPECT_TRUE(sink.cursor.visible);
    EXPECT_TRUE(sink.cursor.insert);
    EXPECT_EQ(sink.commits, 2);
}

TEST(Renderer, SmallTerminalShowsTheNoticeThenRedrawsAll) {
    TScreen s;
    TScreenRenderer r;
    TRecordingSink sink;
    r.render(s, sink, 80, 25);
    for (auto [w, h] : {std::pair{79, 25}, std::pair{80, 24}}) {
        sink.notices.clear();
        EXPECT_EQ(r.render(s, sink, w, h), 0);
        EXPECT_EQ(r.render(s, sink, w, h), 0);
        EXPECT_EQ(sink.notices, std::vector<std::string>{std::string(small_terminal_notice)});  // once
        EXPECT_FALSE(sink.cursor.visible);
        sink.puts.clear();
        EXPECT_EQ(r.render(s, sink, 80, 25), 2000);
    }
}

// Nobody says the device was resized (a lost signal): the size it is drawn at tells.
TEST(Renderer, ADeviceOfAnotherSizeIsDrawnAfresh) {
    TScreen s;
    TScreenRenderer r;
    TRecordingSink sink;
    r.render(s, sink, 80, 25);
    EXPECT_EQ(r.render(s, sink, 100, 40), 2000);
    EXPECT_EQ(r.render(s, sink, 80, 25), 2000);
    EXPECT_EQ(sink.erases, 3);
    // Smaller, then smaller still: the notice again on the new size, shown at once.
    const int commits = sink.commits;
    EXPECT_EQ(r.render(s, sink, 70, 20), 0);
    EXPECT_EQ(r.render(s, sink, 60, 20), 0);
    EXPECT_EQ(r.render(s, sink, 60, 20), 0);
    EXPECT_EQ(sink.notices.size(), 2u);
    EXPECT_EQ(sink.commits, commits + 2);
    EXPECT_TRUE(r.notice_shown());
    EXPECT_EQ(r.render(s, sink, 80, 25), 2000);
    EXPECT_FALSE(r.notice_shown());
}

TEST(Renderer, InvalidateRedrawsEverything) {
    TScreen s;
    TScreenRenderer r;
    TRecordingSink sink;
    r.render(s, sink, 80, 25);
    r.invalidate();
    EXPECT_EQ(r.render(s, sink, 80, 25), 2000);
    EXPECT_EQ(sink.erases, 2);
}

// After a stop the device shows what it showed before, whole: not a screen drawn since
// and never shown; the next render brings that one on as a change.
TEST(Renderer, RedrawShowsTheLastFrameWhole) {
    TScreen s;
    TScreenRenderer r;
    TRecordingSink sink;
    s.put(3, 4, 'A', 0x1E);
    s.cursor = {{3, 4}, true, false};
    r.render(s, sink, 80, 25);
    s.put(3, 4, 'B', 0x4F);  // drawn, not shown
    sink = TRecordingSink{};
    EXPECT_EQ(r.redraw(sink, 80, 25), 2000);
    EXPECT_EQ(sink.erases, 1);
    ASSERT_EQ(sink.puts.size(), 2000u);
    EXPECT_EQ(sink.puts[4 * 80 + 3].glyph, U'A');
    EXPECT_EQ(sink.puts[4 * 80 + 3].attr, 0x1E);
    EXPECT_EQ(sink.cursor.where, (TPoint{3, 4}));
    EXPECT_EQ(sink.commits, 1);
    sink = TRecordingSink{};
    EXPECT_EQ(r.render(s, sink, 80, 25), 1);
    EXPECT_EQ(sink.puts[0].glyph, U'B');
}

TEST(Screen, ClipsWritesAndReadsBack) {
    TScreen s;
    for (int i = 0; i < 7; ++i) s.put(76 + i, 2, static_cast<std::uint8_t>("ABCDEFG"[i]), 0x1E);
    s.put(-1, 0, 'X', 0x07);
    s.put(0, 25, 'X', 0x07);
    EXPECT_EQ(s.row_text(2).substr(74), "  ABCD");
    EXPECT_EQ(s.attr_at(79, 2), 0x1E);
    EXPECT_EQ(s.char_at(80, 2), ' ');
    EXPECT_EQ(s.row_text(25), "");
    s.fill(TRect(1, 1, 3, 2), 0xB0, 0x70);
    EXPECT_EQ(s.row_text(1).substr(0, 4), " \xB0\xB0 ");
    EXPECT_EQ(s.cell(1, 1), (TCell{0xB0, 0x70}));
    s.clear(0x17);
    EXPECT_EQ(s.cell(40, 12), (TCell{' ', 0x17}));
}

// The graphics picture: whole at first, then its changes, the notice while too small,
// and never a cursor.
TEST(PictureRenderer, ShowsChangesAndTheNotice) {
    TPicture p;
    TPictureRenderer r;
    TRecordingSink sink;
    sink.cursor.visible = true;
    EXPECT_EQ(r.render(p, sink, 80, 25), 2000);
    EXPECT_FALSE(sink.cursor.visible);
    p[81] = TPictureCell{U'\u28FF', 4};
    sink.puts.clear();
    EXPECT_EQ(r.render(p, sink, 80, 25), 1);
    ASSERT_EQ(sink.puts.size(), 1u);
    EXPECT_EQ(sink.puts[0].x, 1);
    EXPECT_EQ(sink.puts[0].y, 1);
    EXPECT_EQ(sink.puts[0].glyph, U'\u28FF');
    EXPECT_EQ(r.render(p, sink, 80, 24), 0);
    EXPECT_EQ(r.render(p, sink, 80, 24), 0);
    EXPECT_EQ(sink.notices, std::vector<std::string>{std::string(small_terminal_notice)});
    EXPECT_EQ(r.render(p, sink, 79, 25), 0);
    EXPECT_EQ(sink.notices.size(), 2u);  // again on the new size
    EXPECT_EQ(r.render(p, sink, 80, 25), 2000);  // back to full size: all of it again
}

}  // namespace
}  // namespace kv::term
