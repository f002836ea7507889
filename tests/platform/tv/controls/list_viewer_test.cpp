/*
 * Drives a list box through a dialog with keys and mouse events and checks its focus, scrolling,
 * data record and broadcasts. The fixture's make() builds the box with its scroll bar and names,
 * and send() passes one key straight to the dialog. The last test instead runs a pick list modally
 * inside another dialog, so its input comes from the queue, which the idle callback fills once the
 * list is on the screen.
 */
#include "platform/tv/controls/list_viewer.h"

#include <cstring>
#include <functional>

#include "platform/tv/controls_fixture.h"
#include "platform/tv/controls/button.h"
#include "platform/tv/controls/scroll_bar.h"

namespace kv::tv::testing {
namespace {

class ListBoxTest : public ControlTest {
public:
    // A one-column list of 4 rows with its vertical scroll bar, over n names.
    TListBox* make(int n) {
        open_dialog(40, 10);
        bar = new TScrollBar(TRect(21, 1, 22, 5));
        dialog->Insert(bar);
        box = new TListBox(TRect(1, 1, 21, 5), 1, bar);
        dialog->Insert(box);
        auto* names = new TStringCollection(10, 10);
        // The names end in one letter counted up from 'a', so n = 10 gives "item a" to "item j".
        // They are already in alphabetical order, so a name's index is its i.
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
    struct Step {
        std::uint16_t key;
        int focused, top;
    } steps[] = {
        {kbDown, 1, 0}, {kbEnd, 3, 0}, {kbDown, 4, 1}, {kbPgDn, 8, 5}, {kbCtrlPgDn, 9, 6},
        {kbDown, 9, 6}, {kbHome, 6, 6}, {kbPgUp, 2, 2}, {kbCtrlPgUp, 0, 0}, {kbUp, 0, 0},
    };
    // The steps build on each other, so their order matters. With 4 rows in view, End goes from 1
    // to the last visible row, 3; Down to 4 then scrolls the top to 1; PgDn adds 4 to both, giving
    // 8 and 5. Home goes to the top row, 6, not to the start of the list, and Down on item 9
    // changes nothing.
    for (const auto& s : steps) {
        send(s.key);
        EXPECT_EQ(box->focused, s.focused) << std::hex << s.key;
        EXPECT_EQ(box->topItem, s.top) << std::hex << s.key;
        // The scroll bar follows the focused item, not the top one: after End it stands at 3 while
        // topItem is 0.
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
    // The record holds the list pointer and, right behind it, the 16-bit selection. Copying the
    // bytes out avoids reading them through a misaligned pointer.
    std::memcpy(&list, rec, sizeof list);
    std::memcpy(&sel, rec + sizeof list, 2);
    EXPECT_EQ(list, box->list);
    EXPECT_EQ(sel, 2);
    EXPECT_EQ(box->GetText(2, 20), "item c");
}

TEST_F(ListBoxTest, SpaceAnnouncesTheChoice) {
    make(3);
    struct Catcher : TView {
        // The view has no area, as it only listens. It must add evBroadcast to its mask to be sent
        // broadcasts.
        Catcher() : TView(TRect(0, 0, 0, 0)) { eventMask |= evBroadcast; }
        void HandleEvent(TEvent& e) override {
            if (e.what == evBroadcast && e.message.command == cmListItemSelected) chosen = e.message.infoPtr;
        }
        void* chosen = nullptr;
    };
    auto* catcher = new Catcher;
    dialog->Insert(catcher);
    // Gives the focus back to the list box, whatever inserting the catcher did to it, so that the
    // space reaches the list.
    box->Focus();
    send(' ');
    EXPECT_EQ(catcher->chosen, box);
}

TEST_F(ListBoxTest, EmptyList) {
    make(0);
    EXPECT_EQ(text_at(2, 1, 7), "<empty>");
    send(kbDown);
    EXPECT_EQ(box->focused, 0);
    box->NewList(nullptr);
    EXPECT_EQ(box->range, 0);
}

// A pick list run modally inside another dialog ends itself on the Enter key's cmDefault
// broadcast or on the list box's cmListItemSelected, and takes the outer dialog's colours.
TEST_F(ListBoxTest, PickListRunInsideADialogEndsOnEnterSpaceOrDoubleClick) {
    struct TPickList : TDialog {
        TPickList() : TDialog(TRect(5, 2, 30, 8), "") {
            auto* sb = new TScrollBar(TRect(24, 1, 25, 5));
            Insert(sb);
            list = new TListBox(TRect(1, 1, 24, 5), 1, sb);
            Insert(list);
            auto* names = new TStringCollection(10, 10);
            for (const char* n : {"beta", "alpha", "gamma"}) names->Insert(new std::string(n));
            list->NewList(names);
            SelectNext(false);
        }
        // With no palette of its own, the pick list adds no colour mapping, and its children's
        // colours resolve directly in the outer dialog's palette.
        const TPalette* GetPalette() const override { return nullptr; }
        void HandleEvent(TEvent& e) override {
            // The base class goes first, so the Enter key has been turned into its broadcast
            // before the check below looks for one.
            TDialog::HandleEvent(e);
            if (e.what == evBroadcast && (e.message.command == cmDefault || e.message.command == cmListItemSelected)) {
                // The text is read before the modal state ends. Escape never comes here, so chosen
                // stays empty for it.
                chosen = list->GetText(list->focused, 20);
                if (state & sfModal) {
                    EndModal(e.message.command);
                    ClearEvent(e);
                }
            }
        }
        TListBox* list = nullptr;
        std::string chosen;
    };
    struct Case {
        const char* what;
        std::function<void()> input;
        std::uint16_t result;
        const char* chosen;
    };
    const Case cases[] = {
        {"Enter", [] { key(kbDown); key(kbEnter); }, cmDefault, "beta"},
        {"Space", [] { key(kbDown); key(kbDown); key(' '); }, cmListItemSelected, "gamma"},
        {"double click", [] {
             // Screen (8, 4) is the first row of the list: the pick list starts at screen row 3
             // and its list one row below. That row is "alpha" although "beta" was inserted first,
             // because the collection sorts its strings.
             push_mouse(evMouseDown, mbLeftButton, TPoint{8, 4});
             push_mouse(evMouseUp, 0, TPoint{8, 4});
             push_mouse(evMouseDown, mbLeftButton, TPoint{8, 4}, true);
             push_mouse(evMouseUp, 0, TPoint{8, 4});
         }, cmListItemSelected, "alpha"},
        {"Escape", [] { key(kbDown); key(kbEsc); }, cmCancel, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open_dialog(40, 12);
        // The outer dialog has a default button of its own, yet Enter in the pick list must give
        // cmDefault and not this button's cmOK.
        auto* ok = new TButton(TRect(2, 9, 12, 11), "O~K~", cmOK, bfDefault);
        dialog->Insert(ok);
        auto* pick = new TPickList;
        std::uint16_t shown = 0;
        bool first = true;
        set_headless_idle([&] {
            // A second idle call means that the queued input is used up and the list is still
            // running. The exception is then the way out of ExecView.
            if (!first) throw InputExhausted();
            first = false;
            // Taken before any input, when the first item is focused. Dialog position (7, 5) lies
            // on the third item, so it shows the normal colour.
            shown = attr_at(7, 5);
            c.input();
        });
        std::uint16_t r = 0;
        try {
            r = dialog->ExecView(pick);
        } catch (const InputExhausted&) {
            ADD_FAILURE() << "the pick list did not end";
        }
        // The callback above holds references to locals of this round, so it must be replaced
        // before they go out of scope.
        set_headless_idle([] { throw InputExhausted(); });
        EXPECT_EQ(r, c.result);
        EXPECT_EQ(pick->chosen, c.chosen);
        EXPECT_EQ(pick->owner, nullptr);
        // the list box's normal colour is the outer dialog's list entry
        EXPECT_EQ(shown, static_cast<std::uint8_t>(dialog->GetColor(26) & 0xFF));
        // ExecView has taken the pick list out of the dialog, as the null owner shows, so deleting
        // the dialog would not free it.
        delete pick;
        delete dialog;
        dialog = nullptr;
    }
}

}  // namespace
}  // namespace kv::tv::testing
