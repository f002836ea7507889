#include "platform/term/mouse_decoder.h"

#include <gtest/gtest.h>

#include <vector>

namespace kv::term {
namespace {

struct Seen {
    std::uint16_t what;
    std::uint8_t buttons;
    bool double_click;
    TPoint where;
    friend bool operator==(const Seen&, const Seen&) = default;
};

std::vector<Seen> drain(TMouseDecoder& d) {
    std::vector<Seen> seen;
    TEvent e;
    while (d.pop(e)) seen.push_back({e.what, e.mouse.buttons, e.mouse.doubleClick, e.mouse.where});
    return seen;
}

using Events = std::vector<Seen>;

TEST(MouseDecoder, PressReleaseAndDoubleClick) {
    TMouseDecoder d;
    d.press(mbLeftButton, {5, 6}, 0);
    d.release(mbLeftButton, {5, 6}, 100);
    d.press(mbLeftButton, {5, 6}, 300);   // second press in time: double click
    d.release(mbLeftButton, {5, 6}, 350);
    d.press(mbLeftButton, {5, 6}, 400);   // a third one starts again
    d.release(mbLeftButton, {5, 6}, 420);
    EXPECT_EQ(drain(d), (Events{{evMouseDown, 1, false, {5, 6}},
                                {evMouseUp, 0, false, {5, 6}},
                                {evMouseDown, 1, true, {5, 6}},
                                {evMouseUp, 0, false, {5, 6}},
                                {evMouseDown, 1, false, {5, 6}},
                                {evMouseUp, 0, false, {5, 6}}}));
}

TEST(MouseDecoder, NoDoubleClickWhenSlowElsewhereOrAnotherButton) {
    struct Case {
        std::uint8_t second_button;
        TPoint second_where;
        std::int64_t second_ms;
    };
    const Case cases[] = {{mbLeftButton, {5, 6}, 441}, {mbLeftButton, {6, 6}, 100}, {mbRightButton, {5, 6}, 100}};
    for (const auto& c : cases) {
        TMouseDecoder d;
        d.press(mbLeftButton, {5, 6}, 0);
        d.release(mbLeftButton, {5, 6}, 10);
        d.press(c.second_button, c.second_where, c.second_ms);
        TEvent e;
        while (d.pop(e)) EXPECT_FALSE(e.mouse.doubleClick);
    }
}

TEST(MouseDecoder, ButtonMaskTracksBothButtons) {
    TMouseDecoder d;
    d.press(mbRightButton, {1, 1}, 0);
    d.press(mbLeftButton, {1, 1}, 10);
    d.release(mbRightButton, {1, 1}, 20);
    d.release(mbRightButton, {1, 1}, 30);  // not held: nothing
    d.release(mbLeftButton, {1, 1}, 40);
    EXPECT_EQ(drain(d), (Events{{evMouseDown, 2, false, {1, 1}},
                                {evMouseDown, 3, false, {1, 1}},
                                {evMouseUp, 1, false, {1, 1}},
                                {evMouseUp, 0, false, {1, 1}}}));
}

TEST(MouseDecoder, MovesOnlyWhenThePositionChanges) {
    TMouseDecoder d;
    d.move({3, 4}, 0);
    d.move({3, 4}, 10);
    d.press(mbLeftButton, {3, 4}, 20);
    d.move({7, 4}, 30);
    d.release(mbLeftButton, {8, 4}, 40);  // released elsewhere: the move comes first
    EXPECT_EQ(drain(d), (Events{{evMouseMove, 0, false, {3, 4}},
                                {evMouseDown, 1, false, {3, 4}},
                                {evMouseMove, 1, false, {7, 4}},
                                {evMouseMove, 1, false, {8, 4}},
                                {evMouseUp, 0, false, {8, 4}}}));
}

TEST(MouseDecoder, AutoRepeatWhileHeld) {
    TMouseDecoder d;
    d.press(mbLeftButton, {2, 2}, 0);
    drain(d);
    EXPECT_EQ(d.deadline(), 440);
    d.tick(439);
    EXPECT_TRUE(d.empty());
    d.tick(440);
    d.tick(494);
    d.tick(495);
    EXPECT_EQ(drain(d), (Events{{evMouseAuto, 1, false, {2, 2}}, {evMouseAuto, 1, false, {2, 2}}}));
    d.tick(5000);  // a long gap brings one event, not a flood
    EXPECT_EQ(drain(d).size(), 1u);
    d.release(mbLeftButton, {2, 2}, 5010);
    drain(d);
    d.tick(9000);
    EXPECT_TRUE(d.empty());
    EXPECT_FALSE(d.deadline());
}

// A terminal's report: a press beside the screen hits nothing, a release or move there
// counts at the nearest cell; the X10 form's release lets go of every button held.
TEST(MouseDecoder, TerminalReports) {
    using Kind = TMouseReport::Kind;
    TMouseDecoder d;
    d.report({Kind::press, mbLeftButton, {80, 3}, 0});
    d.report({Kind::press, mbRightButton, {5, -1}, 0});
    EXPECT_TRUE(d.empty());
    d.report({Kind::press, mbLeftButton, {79, 24}, 0});
    d.report({Kind::press, mbRightButton, {79, 24}, 10});
    d.report({Kind::move, 0, {120, 40}, 20});
    d.report({Kind::release_all, 0, {120, 40}, 30});
    EXPECT_EQ(drain(d), (Events{{evMouseDown, 1, false, {79, 24}},
                                {evMouseDown, 3, false, {79, 24}},
                                {evMouseUp, 2, false, {79, 24}},
                                {evMouseUp, 0, false, {79, 24}}}));
    d.report({Kind::press, mbLeftButton, {1, 1}, 1000});
    d.report({Kind::release, mbLeftButton, {120, 1}, 1010});
    EXPECT_EQ(drain(d), (Events{{evMouseDown, 1, false, {1, 1}},
                                {evMouseMove, 1, false, {79, 1}},
                                {evMouseUp, 0, false, {79, 1}}}));
}

// A press handed out always ends. Dropping the queue (behind the notice of a small
// terminal) leaves its release, however often it is dropped, until the release is taken;
// a press still waiting goes with the queue. A report given up lets go where the mouse
// was last. Later reports find no button held.
TEST(MouseDecoder, APressHandedOutAlwaysEnds) {
    using Kind = TMouseReport::Kind;
    TEvent e;
    TMouseDecoder d;
    d.press(mbLeftButton, {5, 6}, 0);
    ASSERT_TRUE(d.pop(e));
    d.clear();
    d.clear();
    EXPECT_EQ(drain(d), (Events{{evMouseUp, 0, false, {5, 6}}}));
    d.clear();
    d.release(mbLeftButton, {5, 6}, 10);
    EXPECT_TRUE(d.empty());
    EXPECT_FALSE(d.deadline());

    d.press(mbLeftButton, {7, 6}, 1000);  // waiting, never handed out
    d.clear();
    EXPECT_TRUE(d.empty());
    d.press(mbRightButton, {7, 6}, 2000);
    EXPECT_EQ(drain(d), (Events{{evMouseDown, 2, false, {7, 6}}}));
    d.release(mbRightButton, {7, 6}, 2010);  // the release waits when the queue goes
    d.clear();
    EXPECT_EQ(drain(d), (Events{{evMouseUp, 0, false, {7, 6}}}));

    d.report({Kind::press, mbLeftButton, {1, 1}, 3000});
    d.report({Kind::move, 0, {4, 2}, 3010});
    d.report({Kind::given_up, 0, {}, 3020});
    d.report({Kind::given_up, 0, {}, 3030});
    d.report({Kind::release, mbLeftButton, {9, 9}, 3040});  // nothing held by then
    EXPECT_EQ(drain(d), (Events{{evMouseDown, 1, false, {1, 1}},
                                {evMouseMove, 1, false, {4, 2}},
                                {evMouseUp, 0, false, {4, 2}}}));
    EXPECT_FALSE(d.deadline());
}

// A report given up lets go of whatever is held, the right button and both as well as
// the left, where the mouse was last; nothing is left held.
TEST(MouseDecoder, AReportGivenUpLetsGoOfEveryButtonHeld) {
    using Kind = TMouseReport::Kind;
    struct Case {
        std::uint8_t held;
        Events after_give_up;
    };
    const Case cases[] = {
        {mbLeftButton, {{evMouseUp, 0, false, {4, 2}}}},
        {mbRightButton, {{evMouseUp, 0, false, {4, 2}}}},
        {mbLeftButton | mbRightButton, {{evMouseUp, mbRightButton, false, {4, 2}}, {evMouseUp, 0, false, {4, 2}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int{c.held});
        TMouseDecoder d;
        if (c.held & mbLeftButton) d.report({Kind::press, mbLeftButton, {1, 1}, 1000});
        if (c.held & mbRightButton) d.report({Kind::press, mbRightButton, {1, 1}, 1000});
        d.report({Kind::move, 0, {4, 2}, 1010});
        drain(d);
        d.report({Kind::given_up, 0, {}, 1020});
        EXPECT_EQ(drain(d), c.after_give_up);
        EXPECT_FALSE(d.deadline());
    }
}

}  // namespace
}  // namespace kv::term
