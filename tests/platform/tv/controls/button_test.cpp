#include "platform/tv/controls/button.h"

#include "platform/tv/controls_fixture.h"
#include "platform/tv/controls/input_line.h"

namespace kv::tv::testing {
namespace {

class ButtonTest : public ControlTest {
public:
    // O~K~ (default) and Cancel, and a plain "~H~elp" button.
    void make() {
        open_dialog(40, 10);
        ok = new TButton(TRect(2, 6, 12, 8), "O~K~", cmOK, bfDefault);
        cancel = new TButton(TRect(14, 6, 24, 8), "Cancel", cmCancel, bfNormal);
        help = new TButton(TRect(26, 6, 36, 8), "~H~elp", 200, bfNormal);
        dialog->Insert(ok);
        dialog->Insert(cancel);
        dialog->Insert(help);
        ok->Focus();
    }
    std::uint16_t run(const std::function<void()>& keys) { return exec(dialog, nullptr, keys); }
    TButton *ok = nullptr, *cancel = nullptr, *help = nullptr;
};

TEST_F(ButtonTest, LookOfTwoAndFourRows) {
    open_dialog(40, 12);
    dialog->Insert(new TButton(TRect(2, 2, 12, 4), "O~K~", cmOK, bfNormal));
    dialog->Insert(new TButton(TRect(2, 5, 14, 9), "Big", cmCancel, bfNormal));
    // shadow column, face with the centred title, shadow blocks right and below
    EXPECT_EQ(text_at(2, 2, 10), "    OK   \xDC");
    EXPECT_EQ(text_at(2, 3, 10), "  \xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF");
    EXPECT_EQ(text_at(2, 5, 12), "           \xDC");
    EXPECT_EQ(text_at(2, 6, 12), "    Big    \xDB");
    EXPECT_EQ(text_at(2, 7, 12), "           \xDB");
    EXPECT_EQ(text_at(2, 8, 12), "  \xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF");
    // the hot letter has a colour of its own
    EXPECT_NE(attr_at(6, 2), attr_at(7, 2));
}

TEST_F(ButtonTest, EnterPressesTheDefaultButton) {
    make();
    EXPECT_EQ(run([] { push_key(kbEnter); }), cmOK);
}

TEST_F(ButtonTest, FocusedButtonTakesTheDefaultRole) {
    make();
    cancel->Focus();
    EXPECT_FALSE(ok->amDefault);
    EXPECT_TRUE(cancel->amDefault);
    EXPECT_EQ(run([] { push_key(kbEnter); }), cmCancel);
    ok->Focus();  // the role goes back to the default button
    EXPECT_TRUE(ok->amDefault);
    EXPECT_FALSE(cancel->amDefault);
}

TEST_F(ButtonTest, SpaceHotKeyAndMouse) {
    make();
    cancel->Focus();
    EXPECT_EQ(run([] { push_key(' '); }), cmCancel);
    EXPECT_EQ(run([] { push_key(kbAltK); }), cmOK);
    // the hot letter alone works from the post-process phase (another control focused)
    EXPECT_EQ(run([] { push_key('k'); }), cmOK);
    // a click on the face (screen row 1 + 6)
    EXPECT_EQ(run([] { click({18, 7}); }), cmCancel);
}

TEST_F(ButtonTest, ReleaseOutsideDoesNotPress) {
    make();
    bool pressed = true;
    try {
        run([] {
            push_mouse(evMouseDown, mbLeftButton, {18, 7});
            push_mouse(evMouseMove, mbLeftButton, {30, 3});
            push_mouse(evMouseUp, 0, {30, 3});
        });
    } catch (const InputExhausted&) {
        pressed = false;
    }
    EXPECT_FALSE(pressed);
}

TEST_F(ButtonTest, DisabledCommandDisablesTheButton) {
    make();
    TView::DisableCommands({200});
    TEvent e;
    e.what = evBroadcast;
    e.message.command = cmCommandSetChanged;
    dialog->HandleEvent(e);
    EXPECT_TRUE(help->GetState(sfDisabled));
    const std::uint8_t disabled = attr_at(29, 6);
    TView::EnableCommands({200});
    dialog->HandleEvent(e);
    EXPECT_FALSE(help->GetState(sfDisabled));
    EXPECT_NE(attr_at(29, 6), disabled);
    // a button made while its command is disabled starts disabled
    TView::DisableCommands({201});
    TButton b(TRect(0, 0, 10, 2), "X", 201, bfNormal);
    EXPECT_TRUE(b.GetState(sfDisabled));
}

// A field that validates when the focus leaves it and holds a value out of range: a click
// on Cancel first tries to take the focus, which raises the field's error; the hot key
// presses Cancel without that.
TEST_F(ButtonTest, ClickTakesTheFocusFirstHotKeyDoesNot) {
    struct CountingRange : TRangeValidator {
        using TRangeValidator::TRangeValidator;
        int errors = 0;
        void Error() override { ++errors; }
    };
    open_dialog(40, 10);
    auto* field = new TInputLine(TRect(2, 2, 10, 3), 5);
    auto* range = new CountingRange(100, 999);
    field->SetValidator(range);
    field->options |= ofValidate;
    dialog->Insert(field);
    cancel = new TButton(TRect(14, 6, 24, 8), "~C~ancel", cmCancel, bfNormal);
    dialog->Insert(cancel);
    field->Focus();
    const std::uint8_t text[6] = {1, '5'};
    field->SetData(text);
    bool closed = true;
    try {
        run([] { click({18, 7}); });
    } catch (const InputExhausted&) {
        closed = false;
    }
    EXPECT_FALSE(closed);
    EXPECT_EQ(range->errors, 1);
    EXPECT_EQ(dialog->current, field);
    EXPECT_EQ(run([] { push_key(kbAltC); }), cmCancel);
    EXPECT_EQ(range->errors, 1);
}

// A click whose move of the focus a handler turns elsewhere (a dialog that sends the
// focus to a refused field) presses nothing: the button must not wait for a release.
TEST_F(ButtonTest, ClickIsDroppedWhenTheFocusGoesElsewhere) {
    struct TRedirecting : TDialog {
        using TDialog::TDialog;
        void HandleEvent(TEvent& event) override {
            TDialog::HandleEvent(event);
            if (armed && event.what == evBroadcast && event.message.command == cmReleasedFocus &&
                event.message.infoPtr == field) {
                armed = false;
                other->Select();
            }
        }
        bool armed = false;
        TView* field = nullptr;
        TView* other = nullptr;
    };
    start();
    auto* d = new TRedirecting(TRect(0, 0, 40, 10), "Test");
    desk()->Insert(d);
    dialog = d;
    d->field = new TInputLine(TRect(2, 2, 10, 3), 5);
    d->other = new TInputLine(TRect(2, 3, 10, 4), 5);
    d->Insert(d->field);
    d->Insert(d->other);
    cancel = new TButton(TRect(14, 6, 24, 8), "~C~ancel", cmCancel, bfNormal);
    d->Insert(cancel);
    d->field->Focus();
    d->armed = true;
    bool closed = true;
    try {
        run([] { click({18, 7}); });
    } catch (const InputExhausted&) {
        closed = false;
    }
    EXPECT_FALSE(closed);
    EXPECT_EQ(d->current, d->other);
}

}  // namespace
}  // namespace kv::tv::testing
