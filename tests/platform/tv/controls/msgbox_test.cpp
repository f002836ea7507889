/*
 * Runs message boxes against the headless screen and checks their titles, buttons, results and
 * text, and how an over-long file name is shortened to fit. Most tests go through show(), which
 * blocks in MessageBox while an idle callback copies the box's rows and queues the keys that close
 * it. The rows are thus a picture of the open box, read after it has gone. The file name test
 * calls its function directly and needs no screen.
 */
#include "platform/tv/controls/msgbox.h"

#include "platform/tv/controls_fixture.h"

namespace kv::tv::testing {
namespace {

class MessageBoxTest : public ControlTest {
public:
    // The box is 40 x 9, centred in the desktop (80 x 23 from screen row 1): screen (20, 8).
    static std::string box_row(int y) { return row(8 + y).substr(20, 40); }
    std::uint16_t show(std::string_view msg, const FormatArgs& args, std::uint16_t options,
                       const std::function<void()>& keys) {
        // The program is started on the first call and kept, so one test can show several boxes in
        // turn.
        if (app == nullptr) start();
        bool first = true;
        set_headless_idle([&] {
            // The keys are queued once. If the box is still waiting after them, the exception ends
            // the test instead of letting it hang.
            if (!first) throw InputExhausted();
            first = false;
            // The rows are copied before the keys are queued, while the box is certain to be open.
            for (int y = 0; y < 9; ++y) rows.push_back(box_row(y));
            keys();
        });
        rows.clear();
        const std::uint16_t r = MessageBox(msg, args, options);
        // The old callback refers to first and keys, which end with this call, so it must not stay
        // installed.
        set_headless_idle([] { throw InputExhausted(); });
        return r;
    }
    std::vector<std::string> rows;
};

TEST_F(MessageBoxTest, TitlesAndTheFirstButtonFocused) {
    struct Case {
        std::uint16_t kind;
        const char* title;
    } cases[] = {{mfWarning, "Warning"}, {mfError, "Error"}, {mfInformation, "Information"}, {mfConfirmation, "Confirm"}};
    for (const auto& c : cases) {
        // Enter without any Tab must press the first button, so cmYes also proves where the focus
        // starts.
        EXPECT_EQ(show("x", {}, c.kind | mfYesNoCancel, [] { push_key(kbEnter); }), cmYes);
        EXPECT_NE(rows[0].find(c.title), std::string::npos) << c.title;
    }
}

TEST_F(MessageBoxTest, ButtonsCentredOnTheThirdRowFromTheBottom) {
    show("x", {}, mfInformation | mfYesNoCancel, [] { push_key(kbEsc); });
    // three buttons of 10 with 2 between them: at 3, 15 and 27
    EXPECT_EQ(rows[6].substr(3, 34), "   Yes   \xDC" "  " "    No   \xDC" "  " "  Cancel \xDC");
    show("x", {}, mfInformation | mfOKButton, [] { push_key(kbEsc); });
    // A single button of 10 is centred in 40 columns at (40 - 10) / 2 = 15.
    EXPECT_EQ(rows[6].substr(15, 10), "    OK   \xDC");
}

TEST_F(MessageBoxTest, ResultIsTheCommandOfTheButton) {
    EXPECT_EQ(show("x", {}, mfConfirmation | mfYesNoCancel, [] { push_key(kbTab); push_key(kbEnter); }), cmNo);
    EXPECT_EQ(show("x", {}, mfConfirmation | mfYesNoCancel, [] { push_key(kbAltN); }), cmNo);
    EXPECT_EQ(show("x", {}, mfConfirmation | mfYesNoCancel, [] { push_key(kbEsc); }), cmCancel);
    EXPECT_EQ(show("x", {}, mfError | mfOKButton, [] { push_key(kbEnter); }), cmOK);
    // without buttons Escape or the close icon closes it
    EXPECT_EQ(show("x", {}, mfError, [] { push_key(kbEsc); }), cmCancel);
    EXPECT_EQ(show("x", {}, mfError, [] {
                  // Screen (23, 8) is column 3 of the box's top row, where the close icon is.
                  push_mouse(evMouseDown, mbLeftButton, TPoint{23, 8});
                  push_mouse(evMouseUp, 0, TPoint{23, 8});
              }),
              cmCancel);
}

// The text is formatted and laid out as a static text from (3, 2) to (38, 6).
TEST_F(MessageBoxTest, TextInAStaticText) {
    // The \x03 at the start of a line centres it and \r ends it. The first line has 26 characters
    // in 35 columns, so 4 blanks go before it and the odd one goes after, making 5. The second has
    // 32 and gets 1 and 2.
    show("\x03The input is out of range.\r\x03Legal values are %s to %s.", {std::string("0.100"), std::string("9.999")},
         mfError | mfOKButton, [] { push_key(kbEnter); });
    EXPECT_EQ(rows[2].substr(3, 35), "    The input is out of range.     ");
    EXPECT_EQ(rows[3].substr(3, 35), " Legal values are 0.100 to 9.999.  ");
    show("%s Already exists.  Overwite?", {std::string("/home/racer/CAR.PRO")}, mfInformation | mfYesNoCancel,
         [] { push_key(kbEnter); });
    // The name has 19 characters and " Already exists." has 16, which fills the 35 columns
    // exactly. The two blanks at the break are not carried to the next line.
    EXPECT_EQ(rows[2].substr(3, 35), "/home/racer/CAR.PRO Already exists.");
    EXPECT_EQ(rows[3].substr(3, 35), "Overwite?                          ");
}

// A file name gives up its start, behind "...", to the room that keeps the box's own
// words whole. The question's 4 lines of 35 hold 113 characters of name: 8 on the
// fourth line before " Already exists.  Overwite?". The 60 x 11 box holds 255
// characters, as a static text does, on 6 lines of 55.
TEST_F(MessageBoxTest, FileNameGivesUpItsStartToTheBoxsWords) {
    const std::string question = "%s Already exists.  Overwite?";
    const std::string error = "%s%s%s";
    // Builds a path of exactly length characters. The length must be greater than that of the
    // name, as the subtraction is unsigned and would wrap round.
    const auto path = [](std::size_t length, const std::string& name) {
        return std::string(length - name.size() - 1, 'd') + "/" + name;
    };
    // With its slash this name has 205 characters. The shortened form keeps the last 110 of them,
    // from offset 94 of the 204, and "..." makes 113.
    const std::string wide_name = std::string(200, 'n') + ".PRO";
    struct {
        const char* what;
        std::string msg;
        FormatArgs params;
        // Index in params of the argument that is the file name, the one that may be shortened.
        std::size_t name;
        TPoint box;
        std::string shown;
    } cases[] = {
        {"fits exactly", question, {path(113, "CAR.PRO")}, 0, message_box_size, path(113, "CAR.PRO")},
        {"one too long", question, {path(114, "CAR.PRO")}, 0, message_box_size, "..." + path(110, "CAR.PRO")},
        {"much too long", question, {path(600, "CAR.PRO")}, 0, message_box_size, "..." + path(110, "CAR.PRO")},
        {"a file name alone wider", question, {"/" + wide_name}, 0, message_box_size, "..." + wide_name.substr(94)},
        {"fits the text's 255", error, {std::string("Cannot write "), path(219, "CAR.PRO"), std::string(": Read-only file system")},
         1, TPoint{60, 11}, path(219, "CAR.PRO")},
        {"one past the text's 255", error,
         {std::string("Cannot write "), path(220, "CAR.PRO"), std::string(": Read-only file system")}, 1, TPoint{60, 11},
         "..." + path(216, "CAR.PRO")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FormatArgs expected = c.params;
        // Just the file name may differ; the comparison covers the other arguments too, which must
        // come back unchanged.
        expected[c.name] = c.shown;
        EXPECT_EQ(fit_file_name(c.msg, c.params, c.name, c.box), expected);
    }
}

TEST_F(MessageBoxTest, BoxInAGivenRectangle) {
    start();
    bool first = true;
    std::string top;
    set_headless_idle([&] {
        if (!first) throw InputExhausted();
        first = false;
        // Desktop row 3 is screen row 4, below the menu bar, and the width is 60 - 21 = 39.
        top = row(4).substr(21, 39);
        push_key(kbEnter);
    });
    EXPECT_EQ(MessageBoxRect(TRect(21, 3, 60, 18), "UseCount = %d", {3L}, mfInformation | mfOKButton), cmOK);
    set_headless_idle([] { throw InputExhausted(); });
    EXPECT_NE(top.find("Information"), std::string::npos);
}

}  // namespace
}  // namespace kv::tv::testing
