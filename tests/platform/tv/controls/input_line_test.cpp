#include "platform/tv/controls/input_line.h"

#include <cstring>

#include "platform/tv/controls_fixture.h"
#include "platform/tv/controls/picture_validator.h"

namespace kv::tv::testing {
namespace {

// A range validator whose error box is only counted.
struct CountingRange : TRangeValidator {
    using TRangeValidator::TRangeValidator;
    int errors = 0;
    void Error() override { ++errors; }
};

class InputLineTest : public ControlTest {
public:
    // An input line 8 columns wide (6 characters visible) at dialog (10, 2).
    TInputLine* make(int maxLen, TValidator* v = nullptr) {
        open_dialog();
        line = new TInputLine(TRect(10, 2, 18, 3), maxLen);
        if (v != nullptr) line->SetValidator(v);
        dialog->Insert(line);
        dialog->Insert(new TInputLine(TRect(10, 4, 18, 5), 5));  // somewhere to go
        line->Focus();
        return line;
    }
    void type(std::string_view keys) {
        for (char c : keys) send(static_cast<std::uint8_t>(c));
    }
    void send(std::uint16_t code, std::uint8_t shift = 0) {
        TEvent e = key_event(code, shift);
        dialog->HandleEvent(e);
    }
    void set_text(std::string_view s) {
        std::uint8_t rec[256] = {};
        rec[0] = static_cast<std::uint8_t>(s.size());
        std::memcpy(rec + 1, s.data(), s.size());
        line->SetData(rec);
    }
    TInputLine* line = nullptr;
};

TEST_F(InputLineTest, DataIsAStringOfItsMaximumLength) {
    make(5);
    ASSERT_EQ(line->DataSize(), 6u);
    set_text("abc");
    std::uint8_t out[6] = {9, 9, 9, 9, 9, 9};
    line->GetData(out);
    const std::uint8_t expect[6] = {3, 'a', 'b', 'c', 0, 0};
    EXPECT_EQ(std::memcmp(out, expect, 6), 0);
    // a length byte beyond the maximum is cut
    const std::uint8_t bad[6] = {200, 'v', 'w', 'x', 'y', 'z'};
    line->SetData(bad);
    EXPECT_EQ(line->data, "vwxyz");
}

TEST_F(InputLineTest, SelectionOnFocusAndTypingReplacesIt) {
    make(10);
    set_text("123");
    dialog->SelectNext(true);
    dialog->SelectNext(false);  // back to the line: all of it selected
    EXPECT_EQ(line->selStart, 0);
    EXPECT_EQ(line->selEnd, 3);
    type("9");
    EXPECT_EQ(line->data, "9");
    EXPECT_EQ(line->curPos, 1);
}

TEST_F(InputLineTest, EditingKeys) {
    make(10);
    set_text("");
    struct Step {
        std::uint16_t key;
        const char* text;
        int cur;
    } steps[] = {
        {'a', "a", 1},      {'b', "ab", 2},     {'c', "abc", 3},    {kbLeft, "abc", 2}, {'X', "abXc", 3},
        {kbHome, "abXc", 0}, {kbDel, "bXc", 0},  {kbEnd, "bXc", 3},  {kbBack, "bX", 2},  {kbIns, "bX", 2},
        {kbHome, "bX", 0},  {'Z', "ZX", 1},     {'Y', "ZY", 2},     {'W', "ZYW", 3},    {kbIns, "ZYW", 3},
        {kbCtrlS, "ZYW", 2}, {kbCtrlY, "", 0},
    };
    for (const auto& s : steps) {
        send(s.key);
        EXPECT_EQ(line->data, s.text) << std::hex << s.key;
        EXPECT_EQ(line->curPos, s.cur) << std::hex << s.key;
    }
    EXPECT_FALSE(line->GetState(sfCursorIns));
}

TEST_F(InputLineTest, ShiftArrowsSelect) {
    make(10);
    set_text("");
    type("abcd");
    send(kbLeft, kbLeftShift);
    send(kbLeft, kbLeftShift);
    EXPECT_EQ(line->selStart, 2);
    EXPECT_EQ(line->selEnd, 4);
    type("X");
    EXPECT_EQ(line->data, "abX");
}

TEST_F(InputLineTest, MaximumLengthAndScrolling) {
    make(9);
    set_text("");
    type("abcdefghijk");
    EXPECT_EQ(line->data, "abcdefghi");
    // 6 characters visible: the start scrolled away, a left arrow shows it
    EXPECT_EQ(text_at(10, 2, 8), "\x11" "defghi ");
    send(kbHome);
    EXPECT_EQ(text_at(10, 2, 8), " abcdef\x10");
}

// A text longer than the line holds (put there by a program, not typed) is cut when
// an edit checks it; the cursor stays inside what is left.
TEST_F(InputLineTest, ALongTextCutByTheValidatorKeepsTheCursorInside) {
    make(6, new CountingRange(-999999, 999999));
    line->data = "1234567890123456789012";
    send(kbEnd);
    EXPECT_EQ(line->data, "123456");
    EXPECT_LE(line->curPos, 6);
    send(kbBack);
    EXPECT_EQ(line->data, "12345");
    type("7");
    EXPECT_EQ(line->data, "123457");
}

TEST_F(InputLineTest, ValidatorRefusesKeys) {
    make(5, new CountingRange(0, 999));
    set_text("");
    type("1a2-3");
    EXPECT_EQ(line->data, "123");
}

TEST_F(InputLineTest, PictureFillsInWhileTyping) {
    make(8, new TPXPictureValidator("##-##", true));
    set_text("");
    type("12");
    EXPECT_EQ(line->data, "12-");
    type("3x4");
    EXPECT_EQ(line->data, "12-34");
    type("5");
    EXPECT_EQ(line->data, "12-34");
}

// The time step's picture takes one digit before the point and four after it.
TEST_F(InputLineTest, PictureRefusesWhatItCannotHold) {
    struct Case {
        const char* typed;
        const char* kept;
    } cases[] = {{"10", "1"}, {"0.00005", "0.0000"}, {"0.0100", "0.0100"}, {".5", ".5"}, {"1.2.3", "1.23"}};
    for (const auto& c : cases) {
        make(6, new TPXPictureValidator("[#][.#[#[#[#]]]]", false));
        set_text("");
        type(c.typed);
        EXPECT_EQ(line->data, c.kept) << c.typed;
    }
}

TEST_F(InputLineTest, ValidChecksTheValidator) {
    auto* v = new CountingRange(100, 40000);
    make(5, v);
    set_text("99");
    dialog->SelectNext(true);
    EXPECT_FALSE(line->Valid(cmOK));
    EXPECT_EQ(v->errors, 1);
    EXPECT_EQ(dialog->current, line);  // the field is selected again
    EXPECT_TRUE(line->Valid(cmCancel));
    EXPECT_TRUE(line->Valid(cmValid));
    set_text("100");
    EXPECT_TRUE(line->Valid(cmOK));
    EXPECT_EQ(v->errors, 1);
    // a picture with a syntax error fails the dialog's validity check
    make(5, new TPXPictureValidator("[#", false));
    EXPECT_FALSE(line->Valid(cmValid));
}

}  // namespace
}  // namespace kv::tv::testing
