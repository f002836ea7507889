/*
 * Checks what a vertical scroll bar draws, how keys and clicks move its value, and when it
 * broadcasts a change. A test calls make() first, since that creates the dialog, the bar and the
 * watcher that counts broadcasts. Events go straight to the bar's HandleEvent, and results are
 * read from its value, the watcher and the screen.
 */
#include "platform/tv/controls/scroll_bar.h"

#include "platform/tv/controls_fixture.h"

namespace kv::tv::testing {
namespace {

class ScrollBarTest : public ControlTest {
public:
    struct Watcher : TView {
        Watcher() : TView(TRect(0, 0, 0, 0)) { eventMask |= evBroadcast; }
        void HandleEvent(TEvent& e) override {
            if (e.what == evBroadcast && e.message.command == cmScrollBarChanged) ++changes;
        }
        int changes = 0;
    };
    // A vertical bar of 6 rows at dialog column 30, rows 1 to 6, over 0 to 10.
    void make() {
        open_dialog();
        watcher = new Watcher;
        dialog->Insert(watcher);
        bar = new TScrollBar(TRect(30, 1, 31, 7));
        dialog->Insert(bar);
        bar->SetParams(0, 0, 10, 5, 1);
    }
    std::string column() const {
        std::string s;
        for (int y = 1; y < 7; ++y) s += text_at(30, y, 1);
        return s;
    }
    void send(std::uint16_t code) {
        TEvent e = key_event(code);
        bar->HandleEvent(e);
    }
    Watcher* watcher = nullptr;
    TScrollBar* bar = nullptr;
};

TEST_F(ScrollBarTest, IndicatorFollowsTheValue) {
    make();
    EXPECT_EQ(column(), "\x1E\xFE\xB1\xB1\xB1\x1F");
    bar->SetValue(10);
    EXPECT_EQ(column(), "\x1E\xB1\xB1\xB1\xFE\x1F");
    // The two arrows leave four places, so the indicator can move three steps; 5 of 10 is 1.5
    // steps, which rounds up to the third place.
    bar->SetValue(5);
    EXPECT_EQ(column(), "\x1E\xB1\xB1\xFE\xB1\x1F");
    bar->SetParams(0, 0, 0, 1, 1);  // no range
    EXPECT_EQ(column(), "\x1E\xB2\xB2\xB2\xB2\x1F");
}

TEST_F(ScrollBarTest, KeysStepAndBroadcastChanges) {
    make();
    struct Step {
        // The page step is 5 and the arrow step 1: 6 + 5 stops at the maximum 10, and Down at 10
        // must not broadcast again.
        std::uint16_t key;
        int value;
    } steps[] = {{kbDown, 1}, {kbPgDn, 6}, {kbPgDn, 10}, {kbDown, 10}, {kbUp, 9}, {kbCtrlPgUp, 0}, {kbCtrlPgDn, 10}};
    int expected_changes = 0;
    int last = 0;
    for (const auto& s : steps) {
        send(s.key);
        EXPECT_EQ(bar->value, s.value) << std::hex << s.key;
        if (s.value != last) ++expected_changes;
        last = s.value;
        EXPECT_EQ(watcher->changes, expected_changes) << std::hex << s.key;
    }
}

TEST_F(ScrollBarTest, ClicksOnArrowsAndPageArea) {
    make();
    TEvent e;
    auto press = [&](TPoint where) {
        // The release is queued before the press is handled, so the bar's tracking of the held
        // button ends at once.
        push_mouse(evMouseUp, 0, where);
        e.what = evMouseDown;
        e.mouse.buttons = mbLeftButton;
        e.mouse.where = where;
        bar->HandleEvent(e);
    };
    press({30, 7});  // the down arrow: screen row 1 + 6
    EXPECT_EQ(bar->value, 1);
    press({30, 6});  // the page area below the indicator
    EXPECT_EQ(bar->value, 6);
    press({30, 2});  // the up arrow
    EXPECT_EQ(bar->value, 5);
}

}  // namespace
}  // namespace kv::tv::testing
