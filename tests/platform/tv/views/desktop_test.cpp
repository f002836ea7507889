#include "platform/tv/views/desktop.h"

#include <gtest/gtest.h>

#include "platform/tv/app_fixture.h"
#include "platform/tv/views/window.h"

namespace kv::tv::testing {
namespace {

using DeskTopTest = AppTest;

// Next brings the window at the back to the front, so repeating it visits every
// window; Prev sends the front window to the back. Hidden windows are passed over.
TEST_F(DeskTopTest, NextAndPrevRotateTheWindows) {
    start();
    auto* hidden = new TWindow(TRect(0, 0, 20, 6), "hidden", 0);
    hidden->Hide();
    app->InsertWindow(hidden);
    TWindow* w[3];
    for (int i = 0; i < 3; ++i) w[i] = app->InsertWindow(new TWindow(TRect(i, i, 20 + i, 6 + i), "w", i + 1));
    ASSERT_EQ(desk()->current, w[2]);
    auto command = [&](std::uint16_t c) {
        TEvent e;
        e.what = evCommand;
        e.message.command = c;
        desk()->HandleEvent(e);
        EXPECT_EQ(e.what, evNothing);
    };
    const TWindow* expected[] = {w[0], w[1], w[2], w[0]};
    for (const TWindow* x : expected) {
        command(cmNext);
        EXPECT_EQ(desk()->current, x);
        EXPECT_EQ(desk()->First(), x);
    }
    command(cmPrev);  // w[0] goes to the back: w[2] is the front one
    EXPECT_EQ(desk()->current, w[2]);
    EXPECT_FALSE(hidden->GetState(sfSelected));
}

// The window commands follow the selected window: disposing of the last one disables
// them, disposing of the front one of two leaves them to the other.
TEST_F(DeskTopTest, DisposingOfTheLastWindowDisablesTheWindowCommands) {
    start();
    auto enabled = [] {
        return TView::CommandEnabled(cmClose) && TView::CommandEnabled(cmZoom) && TView::CommandEnabled(cmNext);
    };
    auto disabled = [] {
        return !TView::CommandEnabled(cmClose) && !TView::CommandEnabled(cmZoom) && !TView::CommandEnabled(cmNext);
    };
    EXPECT_TRUE(disabled());
    TWindow* back = app->InsertWindow(new TWindow(TRect(0, 0, 20, 6), "back", 1));
    TWindow* front = app->InsertWindow(new TWindow(TRect(1, 1, 21, 7), "front", 2));
    delete front;
    EXPECT_EQ(desk()->current, back);
    EXPECT_TRUE(enabled());
    delete back;
    EXPECT_EQ(desk()->current, nullptr);
    EXPECT_TRUE(disabled());
}

}  // namespace
}  // namespace kv::tv::testing
