/*
 * Exercises a radio button cluster in an open dialog: where its items lie, how keys move the mark,
 * what its data word holds and what a click selects. The tests build the cluster with make, send
 * keys or a click through the dialog, and compare sel, value or the screen text.
 */
#include "platform/tv/cluster.h"

#include "controls_fixture.h"

namespace kv::tv::testing {
namespace {

class ClusterTest : public ControlTest {
public:
    // The default rectangle is two rows high, so items fill columns of two. Focus comes last, once
    // the dialog owns the cluster, so that keys sent to the dialog reach it.
    TRadioButtons* make(std::vector<std::string> items, TRect r = TRect(2, 2, 38, 4)) {
        open_dialog();
        auto* rb = new TRadioButtons(r, std::move(items));
        dialog->Insert(rb);
        rb->Focus();
        return rb;
    }
    void press(TView* v, std::uint16_t code) {
        TEvent e = key_event(code);
        v->owner->HandleEvent(e);
    }
};

// A new column every size.y items, at the widest text of the previous column + 6.
TEST_F(ClusterTest, ColumnLayout) {
    auto* rb = make({"~O~ne", "Three3", "Two", "Four", "Five"});
    EXPECT_EQ(rb->Column(0), 0);
    EXPECT_EQ(rb->Column(1), 0);
    // "Three3" is 6 wide, so 0 + 6 + 6 = 12; "Four" then gives 12 + 4 + 6 = 22.
    EXPECT_EQ(rb->Column(2), 12);
    EXPECT_EQ(rb->Column(3), 12);
    EXPECT_EQ(rb->Column(4), 22);
    EXPECT_EQ(rb->Row(3), 1);
    EXPECT_EQ(rb->FindSel({13, 1}), 3);
    // Column 22, row 1 would be item 5, but the list ends at 4.
    EXPECT_EQ(rb->FindSel({23, 1}), -1);
    EXPECT_EQ(text_at(2, 2, 30), std::string(" (\x07) One") + "    " + " ( ) Two" + "  " + " ( ) Fiv");
    EXPECT_EQ(text_at(2, 3, 20), std::string(" ( ) Three3") + " " + " ( ) Fou");
}

TEST_F(ClusterTest, ArrowsSpaceAndHotKeys) {
    auto* rb = make({"~A~lpha", "~B~eta", "~G~amma", "~D~elta", "~E~psilon"});
    // Each step starts where the last one ended. Right adds 2 (2 to 4); from 4 that would leave
    // the list, so it goes to the next row's first item, 1, and Left reverses this.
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
    // No item has index 7: nothing is marked, yet the word is kept and given back unchanged.
    const std::uint16_t seven = 7;
    rb->SetData(&seven);
    EXPECT_EQ(text_at(2, 2, 5), " ( ) ");
    EXPECT_EQ(text_at(2, 3, 5), " ( ) ");
    std::uint16_t out = 0;
    rb->GetData(&out);
    EXPECT_EQ(out, 7);
    press(rb, ' ');  // nothing to press
    EXPECT_EQ(rb->value, 7);
    press(rb, kbDown);
    EXPECT_EQ(rb->value, 0);
}

TEST_F(ClusterTest, ClickMarksTheItem) {
    auto* rb = make({"One", "Two"});
    // the dialog is at the screen's left edge, one row down
    click({5, 4});
    // Screen row 4, less 1 for the dialog and 2 for the cluster, is row 1: item 1.
    TEvent e;
    GetMouseEvent(e);
    dialog->HandleEvent(e);
    EXPECT_EQ(rb->value, 1);
}

}  // namespace
}  // namespace kv::tv::testing
