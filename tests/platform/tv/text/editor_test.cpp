/*
 * Drives memo editors with key and command events inside a running application and checks their
 * text, the shared clipboard and the data records they exchange. The fixture puts two memos in one
 * dialog and makes the editor of a hidden window the global Clipboard, so text cut from one memo
 * can be pasted into the other. EditorDialog is replaced for the length of a test, so notices are
 * collected instead of shown. The last tests feed random bytes and keys, and send a whole dialog
 * through a stream.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "platform/tv/app_fixture.h"
#include "platform/tv/text/editor.h"
#include "platform/tv/controls/history.h"
#include "platform/tv/controls/input_line.h"
#include "platform/tv/controls/registrations.h"
#include "platform/tv/round_trip.h"

namespace kv::tv {
namespace {

using testing::AppTest;

// The memo data record: length word, then the buffer.
std::string record(std::string_view text, std::size_t size = 256) {
    // The zero fill lets whole records be compared, unused tail included. The text must fit in
    // size, as the copy below has no bound.
    std::string r(2 + size, '\0');
    // Low byte first: a length of 256 is stored as 00 01.
    r[0] = static_cast<char>(text.size() & 0xFF);
    r[1] = static_cast<char>(text.size() >> 8);
    std::memcpy(r.data() + 2, text.data(), text.size());
    return r;
}

class EditorTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        start();
        dialog = new TDialog(TRect(0, 0, 56, 12), "Vehicle");
        memo = new TMemo(TRect(2, 8, 54, 11), nullptr, nullptr, 256);
        dialog->Insert(memo);
        other = new TMemo(TRect(2, 2, 54, 5), nullptr, nullptr, 256);
        dialog->Insert(other);
        desk()->Insert(dialog);
        memo->Select();
        clip_window = new TEditWindow(desk()->GetExtent(), "", wnNoNumber);
        clip_window->Hide();
        desk()->Insert(clip_window);
        Clipboard = clip_window->editor;
        Clipboard->text.can_undo = false;
        // Answers cmCancel at once, so a refused edit does not wait for a user.
        EditorDialog = [this](int dialog, const void*) {
            notices.push_back(dialog);
            return std::uint16_t(cmCancel);
        };
    }
    void TearDown() override {
        // The lambda holds this fixture's address and must not outlive it.
        EditorDialog = DefEditorDialog;
        AppTest::TearDown();
        EXPECT_EQ(Clipboard, nullptr);
    }
    void type(TMemo* m, std::string_view s) {
        for (char c : s) {
            TEvent e;
            e.what = evKeyDown;
            // Going through uint8_t keeps a byte such as 0xFF at 0x00FF; a signed char would
            // extend to 0xFFFF.
            e.keyDown.keyCode = static_cast<std::uint8_t>(c);
            m->HandleEvent(e);
        }
    }
    void press(TMemo* m, std::uint16_t code, std::uint8_t shift = 0) {
        TEvent e;
        e.what = evKeyDown;
        e.keyDown.keyCode = code;
        e.keyDown.shiftState = shift;
        m->HandleEvent(e);
    }

    TDialog* dialog = nullptr;
    TMemo* memo = nullptr;
    TMemo* other = nullptr;
    TEditWindow* clip_window = nullptr;
    std::vector<int> notices;
};

TEST_F(EditorTest, MemoDataRoundTripsWithCarriageReturnAndLineFeed) {
    ASSERT_EQ(memo->DataSize(), 258u);
    const std::string in = record("Stock 350\r\nHeaders, 3.73 gears");
    memo->SetData(in.data());
    EXPECT_EQ(memo->text.line_count(), 2);
    EXPECT_EQ(memo->text.line_text(1), "Headers, 3.73 gears");

    press(memo, kbCtrlEnd);
    press(memo, kbEnter);
    type(memo, "Slicks");
    // Filled with a non-zero byte so that the comparison also proves GetData clears the rest of
    // the buffer.
    std::string out(258, '\x55');
    memo->GetData(out.data());
    EXPECT_EQ(out, record("Stock 350\r\nHeaders, 3.73 gears\r\nSlicks"));

    // The memo shows its lines in its rows.
    EXPECT_EQ(screen().row_text(1 + 8).substr(2, 9), "Stock 350");
    // The desktop starts on screen row 1 and the memo covers dialog rows 8 to 10, so the third
    // line is on row 11.
    EXPECT_EQ(screen().row_text(1 + 10).substr(2, 6), "Slicks");
}

TEST_F(EditorTest, ALengthBeyondTheBufferIsCutToIt) {
    std::string in = record(std::string(256, 'x'));
    // The length word now claims 65535 bytes, while the buffer holds 256.
    in[0] = '\xFF';
    in[1] = '\xFF';
    memo->SetData(in.data());
    EXPECT_EQ(memo->text.text().size(), 256u);
    std::string out(258, '\0');
    memo->GetData(out.data());
    EXPECT_EQ(out.substr(0, 2), std::string("\x00\x01", 2));
}

TEST_F(EditorTest, AFullBufferRefusesMoreWithTheNotice) {
    const std::string in = record(std::string(255, 'n'));
    memo->SetData(in.data());
    press(memo, kbCtrlEnd);
    type(memo, "a");
    EXPECT_TRUE(notices.empty());
    // The 255 bytes and "a" fill the buffer exactly; "b" and Enter are then refused with one
    // notice each.
    type(memo, "b");
    press(memo, kbEnter);
    EXPECT_EQ(notices, (std::vector<int>{edOutOfMemory, edOutOfMemory}));
    EXPECT_EQ(memo->text.text().size(), 256u);
}

TEST_F(EditorTest, TabLeavesTheMemoToTheDialog) {
    TEvent e;
    e.what = evKeyDown;
    e.keyDown.keyCode = kbTab;
    memo->HandleEvent(e);
    EXPECT_EQ(e.what, evKeyDown);  // not taken
    EXPECT_TRUE(memo->text.text().empty());
    // The event is still a key press, so the dialog can use it to move the focus.
    dialog->HandleEvent(e);
    EXPECT_EQ(dialog->current, other);
}

TEST_F(EditorTest, CutCopyAndPasteGoThroughTheClipboard) {
    const std::string in = record("Big block V8");
    memo->SetData(in.data());
    // Select "block " with Shift+Right from column 4.
    for (int i = 0; i < 4; ++i) press(memo, kbRight);
    for (int i = 0; i < 6; ++i) press(memo, kbRight, kbLeftShift);
    press(memo, kbCtrlIns);
    EXPECT_EQ(Clipboard->text.text(), "block ");
    EXPECT_EQ(memo->text.text(), "Big block V8");

    // Copying left the selection standing, so the same six characters can be cut now.
    press(memo, kbShiftDel);
    EXPECT_EQ(memo->text.text(), "Big V8");
    EXPECT_EQ(Clipboard->text.text(), "block ");

    press(other, kbShiftIns);
    press(other, kbShiftIns);
    EXPECT_EQ(other->text.text(), "block block ");

    // Commands do the same as the keys.
    press(memo, kbHome);
    press(memo, kbEnd, kbLeftShift);
    TEvent e;
    e.what = evCommand;
    e.message.command = cmCopy;
    memo->HandleEvent(e);
    EXPECT_EQ(e.what, evNothing);
    EXPECT_EQ(Clipboard->text.text(), "Big V8");
    // Handling the copy cleared the event, so its type has to be set again.
    e.what = evCommand;
    e.message.command = cmPaste;
    other->HandleEvent(e);
    EXPECT_EQ(other->text.text(), "block block Big V8");

    // Nothing selected: nothing copied, the clipboard keeps its text.
    press(memo, kbHome);
    press(memo, kbCtrlIns);
    EXPECT_EQ(Clipboard->text.text(), "Big V8");
}

// Ctrl+Y takes the cursor's line with its line end, wherever the cursor stands in it.
TEST_F(EditorTest, CtrlYDeletesTheCursorsLine) {
    const std::string in = record("Stock 350\r\nHeaders\r\n3.73 gears");
    memo->SetData(in.data());
    press(memo, kbDown);
    press(memo, kbRight);
    press(memo, kbCtrlY);
    EXPECT_EQ(memo->text.text(), "Stock 350\r\n3.73 gears");
    // The cursor goes to the start of the line that moved up: nine characters and a two-byte line
    // end make 11.
    EXPECT_EQ(memo->text.cursor(), 11u);
    press(memo, kbCtrlY);  // the last line: its text goes, the line end before it stays
    EXPECT_EQ(memo->text.text(), "Stock 350\r\n");
    press(memo, kbCtrlY);  // an empty last line: nothing left to take
    EXPECT_EQ(memo->text.text(), "Stock 350\r\n");
    press(memo, kbCtrlHome);
    press(memo, kbCtrlY);
    EXPECT_TRUE(memo->text.text().empty());
}

TEST_F(EditorTest, UndoCanBeSwitchedOff) {
    type(memo, "ab");
    TEvent e;
    e.what = evCommand;
    e.message.command = cmUndo;
    memo->HandleEvent(e);
    // Undo takes back the last typed character only.
    EXPECT_EQ(memo->text.text(), "a");
    memo->text.can_undo = false;
    type(memo, "c");
    e.what = evCommand;
    e.message.command = cmUndo;
    memo->HandleEvent(e);
    EXPECT_EQ(memo->text.text(), "ac");
}

TEST_F(EditorTest, TheClipboardWindowHidesInsteadOfClosing) {
    EXPECT_EQ(clip_window->GetTitle(80), "Clipboard");
    clip_window->Show();
    clip_window->Close();
    // Closing only hides it: the window stays on the desktop and Clipboard keeps a live editor.
    EXPECT_FALSE(clip_window->GetState(sfVisible));
    EXPECT_EQ(clip_window->owner, desk());
}

// Notes come from a profile: any bytes, lone carriage returns and line feeds included.
TEST_F(EditorTest, ArbitraryNotesSurviveRandomEditing) {
    // The fixed seed makes a failing round repeatable.
    std::mt19937 rng(1234);
    const char alphabet[] = {'a', 'b', ' ', '\r', '\n', '\0', '\xFF'};
    const std::uint16_t keys[] = {kbLeft, kbRight, kbUp, kbDown, kbHome, kbEnd, kbPgUp, kbPgDn, kbCtrlLeft,
                                  kbCtrlRight, kbCtrlHome, kbCtrlEnd, kbBack, kbDel, kbEnter, kbIns, kbShiftDel,
                                  kbCtrlIns, kbShiftIns, kbCtrlDel, kbCtrlY, 'x', 'y'};
    for (int round = 0; round < 200; ++round) {
        // Lengths run from 0 to 256, so both an empty and a full buffer can occur.
        std::string notes(rng() % 257, ' ');
        for (char& c : notes) c = alphabet[rng() % sizeof alphabet];
        const std::string in = record(notes);
        memo->SetData(in.data());
        for (int step = 0; step < 60; ++step)
            press(memo, keys[rng() % (sizeof keys / sizeof keys[0])], (rng() % 3 == 0) ? kbLeftShift : 0);
        const auto& t = memo->text;
        ASSERT_LE(t.text().size(), 256u);
        ASSERT_LE(t.cursor(), t.text().size());
        ASSERT_LE(t.sel_start(), t.sel_end());
        ASSERT_LE(t.sel_end(), t.text().size());
        std::string out(258, '\0');
        memo->GetData(out.data());
        // Without the casts a length byte from 0x80 up could be negative and spoil the sum.
        ASSERT_EQ(static_cast<std::size_t>(static_cast<std::uint8_t>(out[0]) | (static_cast<std::uint8_t>(out[1]) << 8)),
                  t.text().size());
    }
}

TEST_F(EditorTest, ADialogWithAMemoAndAHistoryComesBackFromAStream) {
    // The stream can store and rebuild only registered types, so this comes before the round trip.
    RegisterViews();
    RegisterDialogs();
    RegisterEditors();
    const std::string in = record("Line one\r\nLine two");
    memo->SetData(in.data());
    // This and the help context are set to values of their own, to show that the stream carries
    // them.
    memo->text.can_undo = false;
    memo->helpCtx = 1021;
    auto* line = new TInputLine(TRect(2, 6, 30, 7), 40);
    dialog->Insert(line);
    dialog->Insert(new THistory(TRect(30, 6, 33, 7), line, 2));

    auto back = test::round_trip<TDialog>(*dialog);
    ASSERT_NE(back, nullptr);
    TMemo* m = nullptr;
    THistory* h = nullptr;
    TInputLine* l = nullptr;
    for (TView* v : back->Subviews()) {
        // The first match of each type is kept. The dialog has two memos, so this counts on
        // Subviews listing the filled one before the empty one. The pointers belong to back.
        if (!m) m = dynamic_cast<TMemo*>(v);
        if (!h) h = dynamic_cast<THistory*>(v);
        if (!l) l = dynamic_cast<TInputLine*>(v);
    }
    ASSERT_TRUE(m && h && l);
    EXPECT_EQ(m->text.text(), "Line one\r\nLine two");
    EXPECT_EQ(m->text.capacity(), 256u);
    EXPECT_FALSE(m->text.can_undo);
    EXPECT_EQ(m->helpCtx, 1021);
    // The link must lead to the input line that was read back, not to the one in the original
    // dialog.
    EXPECT_EQ(h->link, l);
    EXPECT_EQ(h->historyId, 2);

    auto window = test::round_trip<TEditWindow>(*clip_window);
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->editor, nullptr);
    EXPECT_EQ(window->editor->text.capacity(), 0xFFFFu);
}

}  // namespace
}  // namespace kv::tv
