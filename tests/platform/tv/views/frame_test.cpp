#include "platform/tv/views/frame.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/tv/app_fixture.h"
#include "platform/tv/views/window.h"

namespace kv::tv::testing {
namespace {

using FrameTest = AppTest;

std::string rule(int n) { return std::string(static_cast<std::size_t>(n), '\xCD'); }

struct TTitleCase {
    const char* what;
    int width;
    std::uint8_t flags;
    int number;
    const char* title;
    std::string top;  // the frame's whole top row, active
};

// A title is centred with a space either side, in the room between the icons and the
// number, and at most 10 less than the frame; one wider loses its end.
TEST_F(FrameTest, TitleKeepsASpaceBesideTheIconsAndLosesItsEnd) {
    constexpr std::uint8_t dialog = wfMove | wfClose;
    constexpr std::uint8_t zooming = wfMove | wfGrow | wfClose | wfZoom;
    const std::string left = "\xC9\xCD[\xFE]";
    const TTitleCase cases[] = {
        {"fits", 30, dialog, 1, "/a/CAR.PRO", left + rule(4) + " /a/CAR.PRO " + rule(6) + "1\xCD\xBB"},
        {"fits its room exactly", 30, dialog, 1, "/tmp/work2/CAR.PRO",
         left + " /tmp/work2/CAR.PRO " + rule(2) + "1\xCD\xBB"},
        {"one too wide", 30, dialog, 1, "/tmp/work22/CAR.PRO", left + " /tmp/work22/CAR.PR " + rule(2) + "1\xCD\xBB"},
        {"the narrowest window", 16, dialog, 1, "/w/CAR.PRO", left + " /w/C " + rule(2) + "1\xCD\xBB"},
        {"zoom icon and number", 30, zooming, 3, "/tmp/work/CAR.PRO",
         left + rule(1) + " /tmp/work/CAR.P 3\xCD[\x18]\xCD\xBB"},
        {"no icons, at most 10 less than the frame", 30, 0, 0, "/tmp/kvapp.Xy12ab/work/CAR.PRO",
         "\xC9" + rule(3) + " /tmp/kvapp.Xy12ab/wo " + rule(3) + "\xBB"},
        {"words", 30, dialog, 1, "Quarter mile accelerations", left + " Quarter mile accel " + rule(2) + "1\xCD\xBB"},
        {"a pane's name", 22, 0, 0, "Acceleration Data", "\xC9" + rule(3) + " Acceleration " + rule(3) + "\xBB"},
    };
    start();
    for (const TTitleCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto* w = new TWindow(TRect(0, 0, c.width, 8), c.title, c.number);
        w->flags = c.flags;
        desk()->Insert(w);
        EXPECT_EQ(row(1).substr(0, static_cast<std::size_t>(c.width)), c.top);
        delete w;
    }
}

// The window is asked for its title with the room it has, and may shorten it its own way.
struct TShorteningWindow : TWindow {
    using TWindow::TWindow;
    std::string GetTitle(int maxSize) override {
        asked = maxSize;
        return title.substr(title.size() - static_cast<std::size_t>(maxSize));
    }
    int asked = -1;
};

TEST_F(FrameTest, WindowShortensItsTitleToTheRoom) {
    start();
    auto* w = new TShorteningWindow(TRect(0, 0, 30, 8), "/tmp/work22/CAR.PRO", 1);
    w->flags = wfMove | wfClose;
    desk()->Insert(w);
    EXPECT_EQ(w->asked, 18);
    EXPECT_EQ(row(1).substr(0, 30), "\xC9\xCD[\xFE] tmp/work22/CAR.PRO \xCD\xCD" "1\xCD\xBB");
}

// A passive frame draws no icons but keeps the title where the active one has it.
TEST_F(FrameTest, PassiveTitleStaysInPlace) {
    start();
    auto* w = new TWindow(TRect(0, 0, 30, 8), "/tmp/work22/CAR.PRO", 1);
    w->flags = wfMove | wfClose;
    desk()->Insert(w);
    desk()->Insert(new TWindow(TRect(40, 0, 70, 8), "Other", 2));
    EXPECT_EQ(row(1).substr(0, 30), "\xDA\xC4\xC4\xC4\xC4" " /tmp/work22/CAR.PR \xC4\xC4" "1\xC4\xBF");
}

}  // namespace
}  // namespace kv::tv::testing
