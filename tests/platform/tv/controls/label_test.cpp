/*
 * Checks how a label hands the focus to the input line it is linked to. The shared set-up builds a
 * dialog with three labelled input lines and leaves the focus on the first, so a test can tell a
 * moved focus from an untouched one. Events go in through the dialog's HandleEvent, and the tests
 * read back its current view and the label's highlight.
 */
#include "platform/tv/controls/label.h"

#include "platform/tv/controls/input_line.h"
#include "platform/tv/controls_fixture.h"

namespace kv::tv::testing {
namespace {

class LabelTest : public ControlTest {
public:
    void SetUp() override {
        ControlTest::SetUp();
        open_dialog();
        first = new TInputLine(TRect(12, 2, 20, 3), 5);
        dialog->Insert(first);
        dialog->Insert(new TLabel(TRect(1, 2, 11, 3), "~F~irst", first));
        second = new TInputLine(TRect(12, 4, 20, 5), 5);
        dialog->Insert(second);
        label = new TLabel(TRect(1, 4, 11, 5), "~S~econd", second);
        dialog->Insert(label);
        fixed = new TInputLine(TRect(12, 6, 20, 7), 5);
        // Without ofSelectable this line cannot take the focus. The complement is computed as int,
        // so the cast narrows it back to 16 bits.
        fixed->options &= static_cast<std::uint16_t>(~ofSelectable);
        dialog->Insert(fixed);
        dialog->Insert(new TLabel(TRect(1, 6, 11, 7), "~P~ower", fixed));
        first->Focus();
    }
    TInputLine *first = nullptr, *second = nullptr, *fixed = nullptr;
    TLabel* label = nullptr;
};

TEST_F(LabelTest, HotKeyFocusesTheLink) {
    TEvent e = key_event(kbAltS);
    dialog->HandleEvent(e);
    EXPECT_EQ(dialog->current, second);
    EXPECT_TRUE(label->light);
    e = key_event(kbAltF);
    dialog->HandleEvent(e);
    EXPECT_EQ(dialog->current, first);
    EXPECT_FALSE(label->light);
}

TEST_F(LabelTest, ClickFocusesTheLinkAndHighlightFollowsTheFocus) {
    const std::uint8_t plain = attr_at(3, 4);
    TEvent e;
    e.what = evMouseDown;
    e.mouse.buttons = mbLeftButton;
    e.mouse.where = {3, 5};  // on the label, screen coordinates
    // The release is queued before the press is handled, so a loop that tracks the button finds
    // its end. Screen row 5 is row 4 of the dialog, which starts below the menu bar.
    push_mouse(evMouseUp, 0, e.mouse.where);
    dialog->HandleEvent(e);
    EXPECT_EQ(dialog->current, second);
    EXPECT_EQ(text_at(1, 4, 8), " Second ");
    EXPECT_NE(attr_at(3, 4), plain);
    dialog->SelectNext(true);
    EXPECT_FALSE(label->light);
    EXPECT_EQ(attr_at(3, 4), plain);
}

TEST_F(LabelTest, LinkThatCannotBeSelectedIsNotFocused) {
    TEvent e = key_event(kbAltP);
    dialog->HandleEvent(e);
    EXPECT_EQ(dialog->current, first);
}

// A hidden label still sees the keys: its hidden control must not take the focus.
TEST_F(LabelTest, HiddenLinkIsNotFocused) {
    second->Hide();
    label->Hide();
    TEvent e = key_event(kbAltS);
    dialog->HandleEvent(e);
    EXPECT_EQ(dialog->current, first);
}

}  // namespace
}  // namespace kv::tv::testing
