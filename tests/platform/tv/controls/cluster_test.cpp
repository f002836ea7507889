/*
 * Checks radio buttons: where the items are placed and drawn, how keys and clicks move the mark,
 * and how the value travels as a 16-bit word. The tests put a cluster in the fixture's dialog,
 * send it events and then read its fields or the text on the screen. The selected item and the
 * value are compared side by side, since the arrows move both. The last test runs a whole dialog
 * whose selector sends a command while it draws, with an idle callback checking the screen and
 * supplying the keys.
 */
#include "platform/tv/controls/cluster.h"

#include "platform/tv/controls_fixture.h"
#include "platform/tv/controls/button.h"
#include "platform/tv/controls/input_line.h"
#include "platform/tv/controls/label.h"

namespace kv::tv::testing {
namespace {

class ClusterTest : public ControlTest {
public:
    // The default bounds give two rows of 36 columns, so a third item starts a second column. The
    // focus is asked for last, once the cluster has an owner.
    TRadioButtons* make(std::vector<std::string> items, TRect r = TRect(2, 2, 38, 4)) {
        open_dialog();
        auto* rb = new TRadioButtons(r, std::move(items));
        dialog->Insert(rb);
        rb->Focus();
        return rb;
    }
    // The key goes to the owner, not straight to the view, so it is routed by the dialog as a real
    // key would be. The view must already be inserted.
    void press(TView* v, std::uint16_t code) {
        TEvent e = key_event(code);
        v->owner->HandleEvent(e);
    }
};

// A new column every size.y items, at the widest text of the previous column + 6.
TEST_F(ClusterTest, ColumnLayout) {
    // With two rows the columns hold items 0-1, 2-3 and 4. "Three3" is 6 wide, so the second
    // column starts at 6 + 6 = 12; "Four" is 4 wide, so the third starts at 12 + 4 + 6 = 22.
    auto* rb = make({"~O~ne", "Three3", "Two", "Four", "Five"});
    EXPECT_EQ(rb->Column(0), 0);
    EXPECT_EQ(rb->Column(1), 0);
    EXPECT_EQ(rb->Column(2), 12);
    EXPECT_EQ(rb->Column(3), 12);
    EXPECT_EQ(rb->Column(4), 22);
    EXPECT_EQ(rb->Row(3), 1);
    // x 13 falls in the second column (12 to 21), whose row 1 is item 3.
    EXPECT_EQ(rb->FindSel({13, 1}), 3);
    // Row 1 of the third column would be item 5, which does not exist.
    EXPECT_EQ(rb->FindSel({23, 1}), -1);
    // The 30 columns read are 12 + 10 + 8, which cuts "Five" to "Fiv".
    EXPECT_EQ(text_at(2, 2, 30), std::string(" (\x07) One") + "    " + " ( ) Two" + "  " + " ( ) Fiv");
    EXPECT_EQ(text_at(2, 3, 20), std::string(" ( ) Three3") + " " + " ( ) Fou");
}

// Items whose text is the single character 0 show only their marks, one column each.
TEST_F(ClusterTest, ItemsOfOneNulCharacter) {
    // One row high, so the second item starts its own column at 1 + 6 = 7.
    auto* rb = make({std::string(1, '\0'), std::string(1, '\0')}, TRect(29, 4, 40, 5));
    EXPECT_EQ(rb->Column(1), 7);
    // The length 11 is passed because a plain C string would end at the embedded zero.
    EXPECT_EQ(text_at(29, 4, 11), std::string(" (\x07) \0  ( )", 11));
    TEvent e = key_event(kbRight);
    rb->HandleEvent(e);
    std::uint16_t v = 0;
    rb->GetData(&v);
    EXPECT_EQ(v, 1);
}

TEST_F(ClusterTest, ArrowsSpaceAndHotKeys) {
    auto* rb = make({"~A~lpha", "~B~eta", "~G~amma", "~D~elta", "~E~psilon"});
    // The steps form one sequence, each starting where the last one ended. Right adds the two rows
    // of a column (2 to 4) and past the end goes on to the next row (4 to 1); Left reverses that
    // (1 to 4). Up and Down wrap between items 0 and 4.
    struct Step {
        std::uint16_t key;
        int sel;
        int value;
    } steps[] = {
        {kbDown, 1, 1}, {kbDown, 2, 2}, {kbRight, 4, 4}, {kbRight, 1, 1}, {kbLeft, 4, 4}, {kbUp, 3, 3},
        {kbUp, 2, 2},   {kbDown, 3, 3}, {kbDown, 4, 4},  {kbDown, 0, 0},  {kbUp, 4, 4},   {kbAltB, 1, 1},
        {'d', 3, 3},    {' ', 3, 3},
    };
    for (const auto& s : steps) {
        press(rb, s.key);
        EXPECT_EQ(rb->sel, s.sel) << std::hex << s.key;
        EXPECT_EQ(rb->value, s.value) << std::hex << s.key;
    }
}

TEST_F(ClusterTest, DataWordAndValueOutOfRange) {
    auto* rb = make({"~Y~es", "~N~o"});
    ASSERT_EQ(rb->DataSize(), 2u);
    const std::uint16_t one = 1;
    rb->SetData(&one);
    EXPECT_EQ(rb->sel, 1);
    EXPECT_EQ(text_at(2, 2, 9), " ( ) Yes ");
    EXPECT_EQ(text_at(2, 3, 9), " (\x07) No  ");
    const std::uint16_t seven = 7;
    // No item stands for 7, so no mark is drawn, yet the word is kept and read back unchanged.
    rb->SetData(&seven);
    EXPECT_EQ(text_at(2, 2, 5), " ( ) ");
    EXPECT_EQ(text_at(2, 3, 5), " ( ) ");
    std::uint16_t out = 0;
    rb->GetData(&out);
    EXPECT_EQ(out, 7);
    press(rb, ' ');  // nothing to press
    EXPECT_EQ(rb->value, 7);
    // Down from outside the list lands on item 0, which brings the value back into range.
    press(rb, kbDown);
    EXPECT_EQ(rb->value, 0);
}

TEST_F(ClusterTest, ClickMarksTheItem) {
    auto* rb = make({"One", "Two"});
    // the dialog is at the screen's left edge, one row down
    click({5, 4});
    TEvent e;
    GetMouseEvent(e);
    dialog->HandleEvent(e);
    // The cluster's first row is screen row 1 + 2 = 3, so the click on row 4 hits item 1.
    EXPECT_EQ(rb->value, 1);
}

// A selector that announces its choice to its dialog while it draws and takes the focus
// back; a label of a row that the choice hides still sees the command and does the work.
TEST_F(ClusterTest, SelectorAnnouncingItsChoiceFromDrawShowsAndHidesRows) {
    constexpr std::uint16_t cmKind = 161;
    // Shared by both labels, which are given its address before both pointers are set. The handler
    // follows them without a null check, so they must be filled before the command first arrives,
    // here before the dialog is executed.
    struct Rows {
        TView* second_only = nullptr;  // label of the row shown for item 1
        TView* first_only = nullptr;   // label of the row shown for item 0
    };
    // Whichever label gets the command first sets both rows, its own and the other one, so it does
    // not matter which of them is hidden at the time.
    struct TRowLabel : TLabel {
        TRowLabel(const TRect& r, std::string_view t, TView* link, Rows* rows) : TLabel(r, t, link), rows(rows) {}
        void HandleEvent(TEvent& e) override {
            TLabel::HandleEvent(e);
            if (e.what == evCommand && e.message.command == cmKind) {
                // infoPtr points to a local variable of the selector's Draw, so it is read here,
                // during the call, and not stored.
                const bool second = *static_cast<std::uint16_t*>(e.message.infoPtr) == 1;
                auto show = [](TView* label, bool on) {
                    auto* l = static_cast<TLabel*>(label);
                    if (on) {
                        l->Show();
                        l->link->Show();
                    } else {
                        l->Hide();
                        l->link->Hide();
                    }
                };
                show(rows->second_only, second);
                show(rows->first_only, !second);
                // Marks the command as handled, so the other label does not repeat the work.
                ClearEvent(e);
            }
        }
        Rows* rows;
    };
    struct TSelector : TRadioButtons {
        using TRadioButtons::TRadioButtons;
        // The base class draws first; the command then changes the other rows, and Focus comes
        // last so that the selector is current whatever the showing and hiding did to the focus.
        void Draw() override {
            TRadioButtons::Draw();
            std::uint16_t v = value == 0 ? 0 : 1;
            Message(owner, evCommand, cmKind, &v);
            Focus();
        }
    };
    start();
    Rows rows;
    auto* d = new TDialog(TRect(0, 0, 40, 10), "Kinds");
    // One row high: the items stand side by side, and Down still goes from the first to the
    // second.
    auto* sel = new TSelector(TRect(1, 1, 39, 2), {"~F~irst", "~S~econd"});
    d->Insert(sel);
    auto* second_line = new TInputLine(TRect(20, 3, 26, 4), 4);
    d->Insert(second_line);
    rows.second_only = new TRowLabel(TRect(1, 3, 18, 4), "Second row", second_line, &rows);
    d->Insert(rows.second_only);
    auto* first_line = new TInputLine(TRect(20, 4, 26, 5), 4);
    d->Insert(first_line);
    rows.first_only = new TRowLabel(TRect(1, 4, 18, 5), "First row", first_line, &rows);
    d->Insert(rows.first_only);
    d->Insert(new TButton(TRect(2, 7, 12, 9), "O~K~", cmOK, bfDefault));
    d->SelectNext(false);
    d->SelectNext(false);  // the second line: the selector takes the focus back when drawn

    // 2 + 5 + 5 = 12 bytes, as a line also stores a length byte before its 4 characters.
    std::uint8_t data[12] = {};  // the choice word, then two lines of 4 characters
    int step = 0;
    auto visible = [](TView* v) { return (v->state & sfVisible) != 0; };
    // Each call checks the screen left by the previous key and then pushes the next one.
    set_headless_idle([&] {
        switch (step++) {
        case 0:
            EXPECT_TRUE(visible(rows.first_only) && visible(first_line));
            EXPECT_FALSE(visible(rows.second_only) || visible(second_line));
            EXPECT_NE(row(1 + 4).find("First row"), std::string::npos);
            EXPECT_EQ(row(1 + 3).find("Second row"), std::string::npos);
            EXPECT_EQ(d->current, sel);
            key(kbDown);  // marks the second item
            break;
        case 1:
            EXPECT_TRUE(visible(rows.second_only) && visible(second_line));
            EXPECT_FALSE(visible(rows.first_only) || visible(first_line));
            EXPECT_NE(row(1 + 3).find("Second row"), std::string::npos);
            EXPECT_EQ(row(1 + 4).find("First row"), std::string::npos);
            EXPECT_EQ(d->current, sel);
            key(kbEnter);
            break;
        // Ends the run if Enter did not close the dialog, which would otherwise wait for more
        // input.
        default: throw InputExhausted();
        }
    });
    EXPECT_EQ(app->ExecuteDialog(d, data), cmOK);
    EXPECT_EQ(step, 2);
    EXPECT_EQ(data[0], 1);
}

}  // namespace
}  // namespace kv::tv::testing
