/*
 * Puts a list box and its scroll bar into a dialog and checks how keys move the focused item and
 * the first visible one, what the box hands out as dialog data, and what it announces to other
 * views. Keys go to the dialog, so they reach the box only while it has the focus, which make()
 * gives it. An empty list and a null list are covered too.
 */
#include "platform/tv/list_viewer.h"

#include <cstring>

#include "controls_fixture.h"
#include "platform/tv/scroll_bar.h"

namespace kv::tv::testing {
namespace {

class ListBoxTest : public ControlTest {
public:
    // A one-column list of 4 rows with its vertical scroll bar, over n names.
    TListBox* make(int n) {
        open_dialog(40, 10);
        // The bar must exist before the box, whose constructor takes it.
        bar = new TScrollBar(TRect(21, 1, 22, 5));
        dialog->Insert(bar);
        box = new TListBox(TRect(1, 1, 21, 5), 1, bar);
        dialog->Insert(box);
        auto* names = new TStringCollection(10, 10);
        for (int i = 0; i < n; ++i) names->Insert(new std::string("item " + std::string(1, static_cast<char>('a' + i))));
        box->NewList(names);
        box->Focus();
        return box;
    }
    void send(std::uint16_t code) {
        TEvent e = key_event(code);
        dialog->HandleEvent(e);
    }
    TScrollBar* bar = nullptr;
    TListBox* box = nullptr;
};

TEST_F(ListBoxTest, KeysMoveTheFocusAndScroll) {
    make(10);
    EXPECT_EQ(text_at(2, 1, 8), "item a  ");
    // Each step goes on from the state the one before left. With four rows, End goes to the last
    // visible row (0 + 3 = 3), the next Down scrolls to top 1, and PgDn moves both by four, to 8
    // and 5. Ctrl-PgDn stops at item 9 with top 10 - 4 = 6.
    struct Step {
        std::uint16_t key;
        int focused, top;
    } steps[] = {
        {kbDown, 1, 0}, {kbEnd, 3, 0}, {kbDown, 4, 1}, {kbPgDn, 8, 5}, {kbCtrlPgDn, 9, 6},
        {kbDown, 9, 6}, {kbHome, 6, 6}, {kbPgUp, 2, 2}, {kbCtrlPgUp, 0, 0}, {kbUp, 0, 0},
    };
    for (const auto& s : steps) {
        send(s.key);
        EXPECT_EQ(box->focused, s.focused) << std::hex << s.key;
        EXPECT_EQ(box->topItem, s.top) << std::hex << s.key;
        EXPECT_EQ(bar->value, s.focused) << std::hex << s.key;
    }
}

TEST_F(ListBoxTest, DataIsTheListAndTheSelection) {
    make(5);
    ASSERT_EQ(box->DataSize(), list_box_rec_size);
    send(kbDown);
    send(kbDown);
    std::uint8_t rec[list_box_rec_size];
    box->GetData(rec);
    TCollection* list = nullptr;
    std::uint16_t sel = 0;
    // The record is the list pointer followed directly by a two-byte selection. Copying the bytes
    // out avoids reading either through a misaligned pointer.
    std::memcpy(&list, rec, sizeof list);
    std::memcpy(&sel, rec + sizeof list, 2);
    EXPECT_EQ(list, box->list);
    EXPECT_EQ(sel, 2);
    EXPECT_EQ(box->GetText(2, 20), "item c");
}

TEST_F(ListBoxTest, SpaceAnnouncesTheChoice) {
    make(3);
    struct Catcher : TView {
        // Without this bit in its mask the view would not be offered broadcasts.
        Catcher() : TView(TRect(0, 0, 0, 0)) { eventMask |= evBroadcast; }
        void HandleEvent(TEvent& e) override {
            if (e.what == evBroadcast && e.message.command == cmListItemSelected) chosen = e.message.infoPtr;
        }
        void* chosen = nullptr;
    };
    auto* catcher = new Catcher;
    dialog->Insert(catcher);
    // Focus goes back to the list so that the space reaches it even if the insertion moved the
    // focus.
    box->Focus();
    send(' ');
    EXPECT_EQ(catcher->chosen, box);
}

TEST_F(ListBoxTest, EmptyList) {
    make(0);
    EXPECT_EQ(text_at(2, 1, 7), "<empty>");
    send(kbDown);
    // The focus rests at 0 although there is no item 0, so a focused index alone does not prove
    // that an item exists.
    EXPECT_EQ(box->focused, 0);
    box->NewList(nullptr);
    EXPECT_EQ(box->range, 0);
}

}  // namespace
}  // namespace kv::tv::testing
