#include "ui/input_real.h"

#include <gtest/gtest.h>

#include <cstring>

#include "dialog_script.h"
#include "platform/term/keys.h"

namespace kv::ui {
namespace {

Real48 bytes_of(const Float& x) { return Real48::encode(x); }

class InputRealTest : public testing::DialogScript {
public:
    TInputReal* make(int maxLen, TRealRangeValidator* v) { return place(new TInputReal(tv::TRect(2, 2, 12, 3), maxLen, v)); }
    TInputReal* make(int maxLen, TIntRangeValidator* v) { return place(new TInputReal(tv::TRect(2, 2, 12, 3), maxLen, v)); }
    TInputReal* place(TInputReal* line) {
        open_dialog();
        dialog->Insert(line);
        return line;
    }
    static void set(TInputReal* line, const Float& x) {
        const Real48 r = bytes_of(x);
        line->SetData(r.bytes.data());
    }
    static Real48 get(TInputReal* line) {
        Real48 r;
        std::memset(r.bytes.data(), 0xAA, 6);
        line->GetData(r.bytes.data());
        return r;
    }
};

// The text has the field's decimals and no blanks, and a value comes back rounded to them.
TEST_F(InputRealTest, SetDataShowsTheFieldsDecimals) {
    struct Case {
        const char* pic;  // nullptr: a whole-number range
        int maxLen;
        Float value;
        const char* text;
        Float back;
    } cases[] = {
        {"#[#[#[#[#]]]]", 5, 300.4_fl, "300", 300.0_fl},
        {"[#[#]][.#[#]]", 4, 1.0_fl, "1.00", 1.0_fl},
        {"[#[#]][.#[#]]", 4, 10.0_fl, "10.0", 10.0_fl},    // a decimal gives way to the digits
        {"[#[#]][.#[#]]", 4, 9.996_fl, "10.0", 10.0_fl},   // rounding adds a digit
        {"[#][.#[#[#[#]]]]", 6, 0.01_fl, "0.0100", 0.01_fl},
        {"[#][.#[#]]", 4, 0.125_fl, "0.13", 0.13_fl},       // halves away from zero
        {"[#][.#[#]]", 4, -0.001_fl, "0.00", 0.0_fl},       // no minus on a zero
        {nullptr, 3, 2.5_fl, "3", 3.0_fl},
        {nullptr, 3, -5.0_fl, "-5", -5.0_fl},
        {nullptr, 3, 999.0_fl, "999", 999.0_fl},
        {nullptr, 6, 1.0_fl, "1", 1.0_fl},
    };
    for (const auto& c : cases) {
        TInputReal* line = c.pic != nullptr ? make(c.maxLen, new TRealRangeValidator(c.pic, false, -1000, 1000))
                                            : make(c.maxLen, new TIntRangeValidator(-1000, 1000));
        EXPECT_EQ(line->DataSize(), 6u);
        set(line, c.value);
        EXPECT_EQ(line->data, c.text) << (c.pic ? c.pic : "int") << ' ' << c.text;
        EXPECT_EQ(get(line), bytes_of(c.back)) << c.text;
        delete dialog;
    }
}

// A value whose whole part does not fit is shown whole, never with digits cut: the
// validator then refuses it when the dialog closes, and unchanged it comes back as it was.
TEST_F(InputRealTest, SetDataNeverCutsWholeDigits) {
    struct Case {
        const char* pic;
        int maxLen;
        Float value;
        const char* text;
    } cases[] = {
        {nullptr, 3, -100.0_fl, "-100"},
        {nullptr, 3, 1000.0_fl, "1000"},
        {nullptr, 3, 1e10_fl, "10000000000"},
        {"[#][.#[#]]", 3, 12.5_fl, "12"},   // the last characters go first: decimals are cut
        {"[#][.#[#]]", 3, -12.5_fl, "-12"},
        {"[#][.#[#]]", 3, 123.0_fl, "123"},
    };
    for (const auto& c : cases) {
        TInputReal* line = c.pic != nullptr ? make(c.maxLen, new TRealRangeValidator(c.pic, false, 0, 9.99_fl))
                                            : make(c.maxLen, new TIntRangeValidator(0, 999));
        set(line, c.value);
        EXPECT_EQ(line->data, c.text);
        EXPECT_FALSE(line->validator->IsValid(line->data)) << c.text;
        if (c.pic == nullptr) {
            EXPECT_EQ(get(line), bytes_of(c.value)) << c.text;
        }
        delete dialog;
    }
}

TEST_F(InputRealTest, GetDataConvertsTheTextOrGivesZero) {
    TInputReal* line = make(8, new TRealRangeValidator("[#[#]][.#[#]]", false, 0, 99));
    struct Case {
        const char* text;
        Float value;
    } cases[] = {
        {"12.34", 12.34_fl}, {"", 0.0_fl}, {"1.", 1.0_fl}, {"abc", 0.0_fl}, {"-3", -3.0_fl}, {" 7", 7.0_fl},
    };
    for (const auto& c : cases) {
        line->data = c.text;
        EXPECT_EQ(get(line), bytes_of(c.value)) << '"' << c.text << '"';
    }
}

// A dialog with an empty field, or one out of range, is not confirmed: the range box
// shows and the field takes the focus.
TEST_F(InputRealTest, ConfirmingRefusesAnEmptyOrOutOfRangeField) {
    TInputReal* line = make(6, new TRealRangeValidator("[#][.#[#[#[#]]]]", false, 0.0001_fl, 9.9999_fl));
    auto* other = new TInputReal(tv::TRect(2, 4, 12, 5), 3, new TIntRangeValidator(0, 999));
    dialog->Insert(other);
    other->data = "5";
    for (const char* text : {"", "0"}) {
        line->data = text;
        other->Focus();
        bool shown = false;
        script({[&] {
            shown = on_screen("Legal values are 0.0001 to 9.9999.");
            tv::push_key(tv::kbEnter);
        }});
        EXPECT_FALSE(dialog->Valid(tv::cmOK)) << '"' << text << '"';
        EXPECT_TRUE(shown);
        EXPECT_TRUE(line->GetState(tv::sfFocused));
    }
    line->data = "0.01";
    EXPECT_TRUE(dialog->Valid(tv::cmOK));
}

// A line the user cannot reach never blocks the dialog: hidden or not selectable, its
// out-of-range value is not validated; once it is shown again it is validated as any other.
TEST_F(InputRealTest, UnreachableLinesAreNotValidated) {
    TInputReal* hidden = make(5, new TRealRangeValidator("[#][.#[#[#]]]", false, 0, 9.999_fl));
    auto* fixed = new TInputReal(tv::TRect(2, 4, 12, 5), 5, new TRealRangeValidator("#[#][.#[#]]", true, 0, 99.99_fl));
    fixed->options &= static_cast<std::uint16_t>(~tv::ofSelectable);
    dialog->Insert(fixed);
    hidden->Hide();
    set(hidden, 12.345678_fl);
    set(fixed, 150);
    int boxes = 0;
    script({[&] {
        ++boxes;
        tv::push_key(tv::kbEnter);
    }});
    EXPECT_TRUE(dialog->Valid(tv::cmOK));
    EXPECT_EQ(boxes, 0);
    hidden->Show();
    hidden->data = "12";
    EXPECT_FALSE(dialog->Valid(tv::cmOK));
    EXPECT_EQ(boxes, 1);
}

// An unreachable line gives the value of its text, as every line does, wherever that
// text holds the value; where it cannot (a value out of the line's range, or shown as a
// text the line refuses) the line hands back the bytes it was given, until its text is
// edited or it is shown again.
TEST_F(InputRealTest, UnreachableLinesGoThroughTheirTextWhereItHoldsTheValue) {
    constexpr const char* mass = "[#][#][#][#][.#[#[#[#[#]]]]]";
    constexpr const char* inertia = "[#][.#[#[#]]]";
    struct Case {
        const char* what;
        const char* pic;  // nullptr: a whole-number range
        int maxLen;
        Float min, max;
        Float value;
        const char* text;
        Float back;
    } cases[] = {
        {"revs per mile", nullptr, 4, 100, 2000, 696.653_fl, "697", 697},
        {"converter slippage", "[#][#][.#[#]]", 6, 0, 30, 6.127_fl, "6.13", 6.13_fl},
        {"gear's inertia", inertia, 5, 0, 9.999_fl, 0.03051_fl, "0.031", 0.031_fl},
        {"mass", mass, 5, 0, 1000, 138.36_fl, "138.3", 138.3_fl},  // cut to the line's five characters
        {"mass at the top", mass, 5, 0, 1000, 1000, "1000", 1000},
        {"mass above the top", mass, 5, 0, 1000, 1000.3_fl, "1000", 1000.3_fl},
        {"heavy mass", mass, 5, 0, 1000, 1234.5_fl, "1234", 1234.5_fl},
        {"gear's inertia out of range", inertia, 5, 0, 9.999_fl, 12.345678_fl, "12.34", 12.345678_fl},
        {"inertia below the range", inertia, 5, 0.001_fl, 9.999_fl, 0.0004_fl, "0.000", 0.0004_fl},
        {"rounded past the picture", "[#][.#[#[#]]]", 6, 0, 9.9999_fl, 9.9996_fl, "10.000", 9.9996_fl},
        {"wider than its line", nullptr, 3, 0, 99999, 12345.6_fl, "12346", 12345.6_fl},
    };
    for (const bool hide : {true, false}) {
        for (const auto& c : cases) {
            TInputReal* line = c.pic != nullptr ? make(c.maxLen, new TRealRangeValidator(c.pic, false, c.min, c.max))
                                                : make(c.maxLen, new TIntRangeValidator(static_cast<std::int32_t>(c.min),
                                                                                        static_cast<std::int32_t>(c.max)));
            if (hide)
                line->Hide();
            else
                line->options &= static_cast<std::uint16_t>(~tv::ofSelectable);
            set(line, c.value);
            EXPECT_EQ(line->data, c.text) << c.what;
            EXPECT_EQ(get(line), bytes_of(c.back)) << c.what << (hide ? ", hidden" : ", not selectable");
            delete dialog;
        }
    }

    TInputReal* line = make(5, new TRealRangeValidator(inertia, false, 0, 9.999_fl));
    line->Hide();
    set(line, 12.345678_fl);
    line->data = "1.5";
    EXPECT_EQ(get(line), bytes_of(1.5_fl)) << "edited";
    set(line, 12.345678_fl);
    line->Show();
    EXPECT_EQ(get(line), bytes_of(12.34_fl)) << "shown";
}

// Typing follows the picture: a time step takes one digit before the point, four after.
TEST_F(InputRealTest, TypingFollowsThePicture) {
    TInputReal* line = make(6, new TRealRangeValidator("[#][.#[#[#[#]]]]", false, 0.0001_fl, 9.9999_fl));
    line->Focus();
    set(line, 0.01_fl);
    auto send = [&](std::string_view keys) {
        for (char c : keys) {
            tv::TEvent e = key_event(static_cast<std::uint8_t>(c));
            dialog->HandleEvent(e);
        }
    };
    send("10");  // the selection goes, "1" stays, "0" is refused
    EXPECT_EQ(line->data, "1");
    send(".00005");
    EXPECT_EQ(line->data, "1.0000");
}

}  // namespace
}  // namespace kv::ui
