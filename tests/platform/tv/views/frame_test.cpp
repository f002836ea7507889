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

// A title is centred with a space either side; a path too wide for the room between the
// icons and the number keeps its end behind "...", still a space away from them.
TEST_F(FrameTest, TitleKeepsItsEndAndASpaceBesideTheIcons) {
    constexpr std::uint8_t dialog = wfMove | wfClose;
    constexpr std::uint8_t zooming = wfMove | wfGrow | wfClose | wfZoom;
    const std::string left = "\xC9\xCD[\xFE]";
    const TTitleCase cases[] = {
        {"fits", 30, dialog, 1, "/a/CAR.PRO", left + rule(4) + " /a/CAR.PRO " + rule(6) + "1\xCD\xBB"},
        {"fits its room exactly", 30, dialog, 1, "/tmp/work2/CAR.PRO",
         left + " /tmp/work2/CAR.PRO " + rule(2) + "1\xCD\xBB"},
        {"one too wide", 30, dialog, 1, "/tmp/work22/CAR.PRO",
         left + " .../work22/CAR.PRO " + rule(2) + "1\xCD\xBB"},
        {"much too wide", 30, dialog, 1, "/tmp/kvapp.Xy12ab/work/averyverylongprofilename/DEFAULT.PRO",
         left + " ...ame/DEFAULT.PRO " + rule(2) + "1\xCD\xBB"},
        {"a name alone wider than the frame", 30, dialog, 1, "/w/averyverylongprofilenamethatgoesonandon.PRO",
         left + " ...goesonandon.PRO " + rule(2) + "1\xCD\xBB"},
        {"the narrowest window", 16, dialog, 1, "/w/CAR.PRO", left + " ...O " + rule(2) + "1\xCD\xBB"},
        {"zoom icon and number", 30, zooming, 3, "/tmp/work/CAR.PRO",
         left + rule(1) + " ...work/CAR.PRO 3\xCD[\x18]\xCD\xBB"},
        {"no icons, at most 10 less than the frame", 30, 0, 0, "/tmp/kvapp.Xy12ab/work/CAR.PRO",
         "\xC9" + rule(3) + " ...12ab/work/CAR.PRO " + rule(3) + "\xBB"},
        {"words keep their start", 30, dialog, 1, "Quarter mile accelerations",
         left + " Quarter mile accel " + rule(2) + "1\xCD\xBB"},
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

// A passive frame draws no icons but keeps the title where the active one has it.
TEST_F(FrameTest, PassiveTitleStaysInPlace) {
    start();
    auto* w = new TWindow(TRect(0, 0, 30, 8), "/tmp/work22/CAR.PRO", 1);
    w->flags = wfMove | wfClose;
    desk()->Insert(w);
    desk()->Insert(new TWindow(TRect(40, 0, 70, 8), "Other", 2));
    EXPECT_EQ(row(1).substr(0, 30), "\xDA\xC4\xC4\xC4\xC4" " .../work22/CAR.PRO \xC4\xC4" "1\xC4\xBF");
}

}  // namespace
}  // namespace kv::tv::testing
