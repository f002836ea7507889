/*
 * Drives the console calls and checks the cells, attributes and cursor they leave on the shared
 * terminal screen. Screen and input queue outlive a single test, so the fixture resets them around
 * each one. GotoXY, WhereX, WhereY and row() count from 1, while cell() and attr_at() count from
 * 0: column 3, row 2 is cell (2, 1). Keys are queued before they are read, since ReadKey throws
 * once headless input has run out.
 */
#include "platform/crt/crt.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>

#include "platform/term/input.h"
#include "platform/term/screen.h"
#include "platform/term/terminal.h"

namespace kv::crt {
namespace {

using term::screen;

class Console : public ::testing::Test {
protected:
    void SetUp() override {
        screen().clear();
        screen().cursor = {};
        reset_console();
        term::clear_input();
    }
    void TearDown() override {
        reset_console();
        term::clear_input();
    }
    static std::string row(int y) { return screen().row_text(y - 1); }  // rows from 1
};

TEST_F(Console, WritesAtTheCursorInTheTextAttribute) {
    GotoXY(3, 2);
    TextColor(Yellow);
    TextBackground(Blue);
    Write("Hi");
    EXPECT_EQ(row(2).substr(0, 6), "  Hi  ");
    // Background in the high half, foreground in the low: Blue 1 and Yellow 14 give 0x1E.
    EXPECT_EQ(screen().attr_at(2, 1), 0x1E);
    EXPECT_EQ(WhereX(), 5);
    EXPECT_EQ(WhereY(), 2);
    Writeln("!");
    EXPECT_EQ(WhereX(), 1);
    EXPECT_EQ(WhereY(), 3);
}

TEST_F(Console, WrapsAtColumn80AndScrollsAtRow25) {
    GotoXY(78, 1);
    Write("ABCDE");
    EXPECT_EQ(row(1).substr(77), "ABC");
    EXPECT_EQ(row(2).substr(0, 3), "DE ");
    EXPECT_EQ(WhereX(), 3);

    ClrScr();
    TextAttr() = 0x1F;
    for (int i = 1; i <= 25; ++i) Writeln("line " + std::to_string(i));
    EXPECT_EQ(row(1).substr(0, 7), "line 2 ");
    EXPECT_EQ(row(24).substr(0, 7), "line 25");
    EXPECT_EQ(row(25), std::string(80, ' '));
    EXPECT_EQ(screen().attr_at(0, 24), 0x1F);  // the new row takes the text attribute
    EXPECT_EQ(WhereY(), 25);

    // The last cell of the screen wraps and scrolls too.
    GotoXY(80, 25);
    Write("#");
    EXPECT_EQ(row(24).back(), '#');
    EXPECT_EQ(WhereX(), 1);
    EXPECT_EQ(WhereY(), 25);
}

TEST_F(Console, ControlCharactersAct) {
    const int bells = term::beep_count();
    // Backspace moves without erasing: from column 4 back to 2, where X replaces b and c stays.
    Write("abc\b\bX");
    EXPECT_EQ(row(1).substr(0, 4), "aXc ");
    Write("\rZ");
    EXPECT_EQ(row(1).substr(0, 4), "ZXc ");
    Write("\nq\a");
    EXPECT_EQ(row(2).substr(0, 3), " q ");  // line feed keeps the column
    EXPECT_EQ(term::beep_count(), bells + 1);
    GotoXY(1, 3);
    Write("\b");
    EXPECT_EQ(WhereX(), 1);  // not past the left edge
}

TEST_F(Console, ColoursKeepTheirBits) {
    struct Case {
        int fg, bg;
        std::uint8_t attr;
    };
    const Case cases[] = {
        {Black, 15, 0x70},             // background keeps the low three bits: black on light grey
        {White, Black, 0x0F},
        {Yellow + Blink, Red, 0xCE},
        {LightGray, Magenta, 0x57},
    };
    // The foreground is set first, so TextBackground must keep the blink bit: 0x8E with Red (4)
    // becomes 0xCE.
    for (const auto& c : cases) {
        TextColor(static_cast<std::uint8_t>(c.fg));
        TextBackground(static_cast<std::uint8_t>(c.bg));
        EXPECT_EQ(TextAttr(), c.attr);
    }
    TextAttr() = 0x1F;
    // Only the intensity bit 0x08 changes, 0x1F to 0x17 and back; the blue background stays.
    LowVideo();
    EXPECT_EQ(TextAttr(), 0x17);
    HighVideo();
    EXPECT_EQ(TextAttr(), 0x1F);
}

TEST_F(Console, ClearFillsTheScreenAndPlacingStaysOnIt) {
    screen().clear(0x1E);
    GotoXY(5, 5);
    TextAttr() = 0x70;
    ClrScr();
    EXPECT_EQ(screen().cell(0, 0), (term::TCell{' ', 0x70}));
    EXPECT_EQ(screen().cell(79, 24), (term::TCell{' ', 0x70}));
    EXPECT_EQ(screen().cursor.where, (term::TPoint{0, 0}));
    // Ignored as a whole, not clamped: a clamped column would read 80 here, and a clamped row 25
    // below.
    GotoXY(81, 1);  // outside: ignored
    EXPECT_EQ(WhereX(), 1);
    GotoXY(1, 26);
    EXPECT_EQ(WhereY(), 1);
}

TEST_F(Console, ReadKeyGivesExtendedKeysInTwoHalves) {
    term::push_key(term::kbF1);
    term::push_text("a\x1b");
    term::push_key(term::kbAltX);
    term::push_key(term::kbCtrlF8);
    EXPECT_TRUE(KeyPressed());
    // An extended key reads as 0 and then its scan code, and KeyPressed stays true between the
    // halves. The escape pushed as text is a plain 27 with no 0 before it.
    EXPECT_EQ(ReadKey(), 0);
    EXPECT_TRUE(KeyPressed());  // the scan code is still to come
    EXPECT_EQ(ReadKey(), 59);
    EXPECT_EQ(ReadKey(), 'a');
    EXPECT_EQ(ReadKey(), 27);
    EXPECT_EQ(ReadKey(), 0);
    EXPECT_EQ(ReadKey(), 0x2D);
    EXPECT_EQ(ReadKey(), 0);
    EXPECT_EQ(static_cast<unsigned char>(ReadKey()), 0x65);
    EXPECT_FALSE(KeyPressed());
}

TEST_F(Console, ReadKeyIgnoresTheMouseAndStopsWhenHeadlessInputRunsOut) {
    term::push_mouse(term::evMouseDown, term::mbLeftButton, {1, 1});
    // The mouse event yields no key, so the read falls through to this hook, which supplies Enter.
    // Without a hook the next read throws instead of waiting forever.
    term::set_headless_idle([] { term::push_key(term::kbEnter); });
    EXPECT_EQ(ReadKey(), '\r');
    term::set_headless_idle(nullptr);
    EXPECT_THROW(ReadKey(), std::runtime_error);
}

TEST_F(Console, DelayWaits) {
    const auto start = std::chrono::steady_clock::now();
    Delay(20);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(20));
}

}  // namespace
}  // namespace kv::crt
