/*
 * Checks the history attached to an input line: opening its list, picking an entry, and the
 * moments at which the line's text is recorded. The dialog is built in SetUp but not put on the
 * desktop; each test does that itself, by executing or inserting it.
 */
#include <gtest/gtest.h>

#include "platform/tv/app_fixture.h"
#include "platform/tv/controls/history.h"
#include "platform/tv/controls/history_list.h"
#include "platform/tv/controls/input_line.h"

namespace kv::tv {
namespace {

using testing::AppTest;

class HistoryTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        ClearHistory();
        start();
        dialog = new TDialog(TRect(10, 2, 60, 16), "Names");
        line = new TInputLine(TRect(3, 2, 30, 3), 40);
        dialog->Insert(line);
        dialog->Insert(new THistory(TRect(30, 2, 33, 3), line, 7));
        second = new TInputLine(TRect(3, 4, 30, 5), 40);
        dialog->Insert(second);
        line->Select();
    }
    // The fixture owns the dialog, so a test must leave it off the desktop before this delete.
    void TearDown() override {
        delete dialog;
        ClearHistory();
        AppTest::TearDown();
    }

    TDialog* dialog = nullptr;
    TInputLine* line = nullptr;
    TInputLine* second = nullptr;
};

TEST_F(HistoryTest, DownOpensTheListNewestFirstAndThePickFillsTheLine) {
    HistoryAdd(7, "one");
    HistoryAdd(7, "two");
    HistoryAdd(8, "other list");
    line->data = "current";
    std::vector<std::string> shown;
    set_headless_idle([&] {
        // The list is open below the line: "current" (just recorded), "two", "one".
        for (int y = 0; y < 25; ++y) shown.push_back(screen().row_text(y));
        // The list opens on its second entry, "two", so a single Down reaches "one".
        push_key(kbDown);
        push_key(kbEnter);
        // On the next idle call the list is closed and Esc ends the dialog; a further call would
        // stop the run.
        set_headless_idle([] {
            push_key(kbEsc);
            set_headless_idle([] { throw testing::InputExhausted(); });
        });
    });
    push_key(kbDown);
    EXPECT_EQ(desk()->ExecView(dialog), cmCancel);
    EXPECT_EQ(line->data, "one");
    // "current" was recorded on opening, the pick again when the line let go of the focus.
    EXPECT_EQ(HistoryCount(7), 3);
    // Picking "one" moved it to the newest place: "two", "current", "one".
    EXPECT_EQ(HistoryStr(7, 1), "current");
    EXPECT_EQ(HistoryStr(7, 2), "one");
    ASSERT_GE(shown.size(), 25u);
    // Dialog at desktop row 2 (screen row 3); the line at its row 2, the list from the next row.
    EXPECT_NE(shown[1 + 2 + 3].find("current"), std::string::npos);
    EXPECT_NE(shown[1 + 2 + 4].find("two"), std::string::npos);
    EXPECT_NE(shown[1 + 2 + 5].find("one"), std::string::npos);
    EXPECT_EQ(std::string(shown[1 + 2 + 6]).find("other list"), std::string::npos);
}

TEST_F(HistoryTest, TheLineIsRecordedWhenItReleasesTheFocusAndWhenTheDialogEnds) {
    desk()->Insert(dialog);
    line->Select();
    line->data = "first";
    second->Select();
    EXPECT_EQ(HistoryCount(7), 1);
    EXPECT_EQ(HistoryStr(7, 0), "first");

    line->data = "last";
    // The line has no focus now, so this entry comes from the broadcast alone.
    Message(dialog, evBroadcast, cmRecordHistory, nullptr);
    EXPECT_EQ(HistoryStr(7, 1), "last");
    desk()->Delete(dialog);
}

}  // namespace
}  // namespace kv::tv
