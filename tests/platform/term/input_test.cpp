#include "platform/term/input.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/platform_fakes.h"

namespace kv::term {
namespace {

class Input : public ::testing::Test {
protected:
    void SetUp() override { clear_input(); }
    void TearDown() override {
        set_headless_idle(nullptr);
        clear_input();
    }
    static std::vector<std::uint16_t> keys() {
        std::vector<std::uint16_t> codes;
        for (TEvent e; GetKeyEvent(e), e.what == evKeyDown;) codes.push_back(e.keyDown.keyCode);
        return codes;
    }
};

TEST_F(Input, InjectedTextBecomesKeys) {
    push_text("aZ\r\t\b\x1b\x82");
    push_key(kbCtrlF8);
    EXPECT_EQ(keys(), (std::vector<std::uint16_t>{0x1E61, 0x2C5A, kbEnter, kbTab, kbBack, kbEsc, 0x0082, kbCtrlF8}));
    TEvent e;
    GetKeyEvent(e);
    EXPECT_EQ(e.what, evNothing);
}

TEST_F(Input, MouseAndKeysAreSeparateQueues) {
    push_mouse(evMouseDown, mbLeftButton, {4, 2}, true);
    push_key(kbF1);
    TEvent e;
    GetMouseEvent(e);
    EXPECT_EQ(e.what, evMouseDown);
    EXPECT_EQ(e.mouse.where, (TPoint{4, 2}));
    EXPECT_TRUE(e.mouse.doubleClick);
    GetMouseEvent(e);
    EXPECT_EQ(e.what, evNothing);
    EXPECT_TRUE(key_waiting());
    GetKeyEvent(e);
    EXPECT_EQ(e.keyDown.keyCode, kbF1);
    EXPECT_FALSE(key_waiting());
}

TEST_F(Input, HeadlessWaitAsksTheIdleHookOnce) {
    int calls = 0;
    set_headless_idle([&] {
        if (++calls == 2) push_key(kbEnter);
    });
    EXPECT_FALSE(wait_for_input(100));
    EXPECT_TRUE(wait_for_input(-1));
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(wait_for_input(0));  // still waiting: no hook call
    EXPECT_EQ(calls, 2);
    clear_input();
    EXPECT_FALSE(key_waiting());
}

// The terminal's mouse reports, typed among the keys, reach the mouse queue.
TEST_F(Input, MouseReportsAmongTheKeysReachTheMouseQueue) {
    test::TFakeClock clock;
    test::TScriptedTerminal terminal;
    terminal.type_at(0, U"a\x1b[<0;5;3Mb\x1b[<1;9;9M\x1b[<0;5;3mc");
    EXPECT_TRUE(wait_for_input(0));
    std::vector<std::uint16_t> seen;
    for (TEvent e; GetMouseEvent(e), e.what != evNothing;) seen.push_back(e.what);
    EXPECT_EQ(seen, (std::vector<std::uint16_t>{evMouseDown, evMouseUp}));
    EXPECT_EQ(keys(), (std::vector<std::uint16_t>{0x1E61, 0x3062, 0x2E63}));
}

// The lone Escape's delay runs on the clock: the first poll after it sees the key.
TEST_F(Input, ALoneEscapeIsThereForThePollAfterItsDelay) {
    test::TFakeClock clock;
    test::TScriptedTerminal terminal;
    clock.advance_ms(1000);
    terminal.type_at(1000, U"\x1b");
    terminal.type_at(1010, U"q");
    terminal.type_at(1200, U"\x1b");
    EXPECT_FALSE(key_waiting());  // it may begin Alt+letter
    clock.advance_ms(10);
    EXPECT_EQ(keys(), (std::vector<std::uint16_t>{kbAltQ}));
    clock.advance_ms(190);
    EXPECT_FALSE(key_waiting());
    clock.advance_ms(49);
    EXPECT_FALSE(key_waiting());
    clock.advance_ms(1);
    EXPECT_TRUE(key_waiting());
    EXPECT_EQ(keys(), (std::vector<std::uint16_t>{kbEsc}));
}

// Behind the notice of a terminal too small for the screen, keys and clicks act on
// nothing: they are dropped, also those typed before it came up; after it, keys count.
TEST_F(Input, TheNoticeOfASmallTerminalDropsKeysAndClicks) {
    test::TFakeClock clock;
    test::TScriptedTerminal terminal;
    terminal.type_at(0, U"a");
    terminal.type_at(10, U"\x1bOR" "b\x1bx");  // F3, b, Alt+X
    terminal.click_at(10, {3, 0});
    key_waiting();
    terminal.notice = true;
    clock.advance_ms(10);
    EXPECT_FALSE(wait_for_input(100));
    TEvent e;
    GetMouseEvent(e);
    EXPECT_EQ(e.what, evNothing);
    EXPECT_TRUE(keys().empty());
    terminal.notice = false;
    terminal.type_at(20, U"c");
    clock.advance_ms(10);
    EXPECT_EQ(keys(), (std::vector<std::uint16_t>{0x2E63}));
}

// A press handed out ends even when its release cannot be delivered: behind the notice
// (the screen too small), or in a report given up; the keys count again at once.
TEST_F(Input, APressEndsWhenItsReleaseCannotBeDelivered) {
    test::TFakeClock clock;
    test::TScriptedTerminal terminal;
    auto mouse = [] {
        std::vector<std::uint16_t> seen;
        for (TEvent e; GetMouseEvent(e), e.what != evNothing;) seen.push_back(e.what);
        return seen;
    };
    terminal.type_at(0, U"\x1b[<0;5;3M");
    EXPECT_EQ(mouse(), std::vector<std::uint16_t>{evMouseDown});
    terminal.notice = true;
    terminal.type_at(10, U"\x1b[<0;5;3m");
    clock.advance_ms(10);
    EXPECT_TRUE(wait_for_input(0));
    EXPECT_EQ(mouse(), std::vector<std::uint16_t>{evMouseUp});
    terminal.notice = false;
    terminal.type_at(20, U"\x1b[<0;5;3M" "c");
    clock.advance_ms(10);
    EXPECT_EQ(mouse(), std::vector<std::uint16_t>{evMouseDown});
    EXPECT_EQ(keys(), std::vector<std::uint16_t>{0x2E63});
    terminal.type_at(30, U"\x1b[<0;5");  // the release, cut short
    terminal.type_at(100, U"12");
    clock.advance_ms(10);
    EXPECT_TRUE(mouse().empty());
    clock.advance_ms(50);
    EXPECT_EQ(mouse(), std::vector<std::uint16_t>{evMouseUp});
    clock.advance_ms(20);
    EXPECT_EQ(keys(), (std::vector<std::uint16_t>{0x0231, 0x0332}));
}

// The run's look for Escape takes it from among the keys and leaves the others in order.
TEST_F(Input, TakingAKeyLeavesTheOthersWaiting) {
    push_text("a\x1b" "b\x1b");
    EXPECT_TRUE(take_key_char(27));
    EXPECT_FALSE(take_key_char('z'));
    EXPECT_EQ(keys(), (std::vector<std::uint16_t>{0x1E61, 0x3062, kbEsc}));
    test::TFakeClock clock;
    test::TScriptedTerminal terminal;
    terminal.type_at(0, U"x\x1by");  // Alt+Y
    EXPECT_FALSE(take_key_char(27));
    EXPECT_EQ(keys(), (std::vector<std::uint16_t>{0x2D78, kbAltY}));
}

}  // namespace
}  // namespace kv::term
