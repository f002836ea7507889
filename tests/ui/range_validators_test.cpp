#include "ui/range_validators.h"

#include <gtest/gtest.h>

#include "dialog_script.h"
#include "platform/term/keys.h"
#include "ui/app_commands.h"

namespace kv::ui {
namespace {

// The time step's field: up to one digit before the point and four after it.
TEST(RealRangeValidator, PictureConversionAndRange) {
    TRealRangeValidator v("[#][.#[#[#[#]]]]", false, 0.0001_fl, 9.9999_fl);
    EXPECT_EQ(v.Status, tv::vsOk);
    struct Case {
        const char* text;
        bool valid;
    } cases[] = {
        {"0.0001", true}, {"9.9999", true}, {"5", true},      {".5", true},     {"0.01", true},
        {"0", false},      // converts, below the range
        {"", false},       // the picture takes it, Val does not
        {"10", false},     {"0.00005", false}, {"1.", false}, {"a", false},   {"-1", false},
    };
    for (const auto& c : cases) EXPECT_EQ(v.IsValid(c.text), c.valid) << '"' << c.text << '"';

    // What may be typed: the picture decides, keystroke by keystroke.
    for (const char* typed : {"1", "1.", "1.2345", ".", "0.0"}) {
        std::string s = typed;
        EXPECT_TRUE(v.IsValidInput(s, false)) << typed;
    }
    for (const char* typed : {"10", "0.00005", "1.2.", "x"}) {
        std::string s = typed;
        EXPECT_FALSE(v.IsValidInput(s, false)) << typed;
    }
}

TEST(RealRangeValidator, LimitsAreRealsAndPictureSyntaxIsChecked) {
    // 0.1 is not exact in binary: the text and the limit meet as the same Real.
    TRealRangeValidator v("[#][.#[#][#]]", false, 0.1_fl, 9.999_fl);
    EXPECT_TRUE(v.IsValid("0.1"));
    EXPECT_TRUE(v.IsValid("9.999"));
    EXPECT_FALSE(v.IsValid("0.099"));
    EXPECT_EQ(TRealRangeValidator("[#", false, 0, 1).Status, tv::vsSyntax);
    EXPECT_EQ(TRealRangeValidator("", false, 0, 1).Status, tv::vsSyntax);
}

TEST(IntRangeValidator, FilterAndRange) {
    TIntRangeValidator v(0, 999);
    struct Case {
        const char* text;
        bool valid;
    } cases[] = {
        {"0", true}, {"999", true}, {"+5", true}, {"1000", false}, {"-1", false}, {"", false}, {"1.5", false},
    };
    for (const auto& c : cases) EXPECT_EQ(v.IsValid(c.text), c.valid) << '"' << c.text << '"';
    std::string minus = "-";
    EXPECT_FALSE(v.IsValidInput(minus, false));
    TIntRangeValidator negative(-10, 10);
    EXPECT_TRUE(negative.IsValidInput(minus, false));
    EXPECT_TRUE(negative.IsValid("-10"));
}

class RangeMessage : public testing::DialogScript {};

// Two centred lines with the limits as the field shows them, while the desktop's help
// context is hcRangeError; the desktop's own context afterwards.
TEST_F(RangeMessage, TextsAndHelpContext) {
    start();
    desk()->helpCtx = hcDesktop;
    struct Case {
        tv::TValidator* v;
        const char* legal;
    } cases[] = {
        {new TRealRangeValidator("[#][.#[#][#]]", false, 0.1_fl, 9.999_fl), "Legal values are 0.100 to 9.999."},
        {new TRealRangeValidator("[0][.#[#]]", false, 0, 0.99_fl), "Legal values are 0.00 to 0.99."},
        {new TRealRangeValidator("#[#[#[#[#]]]]", false, -50, 40000), "Legal values are -50 to 40000."},
        {new TIntRangeValidator(100, 40000), "Legal values are 100 to 40000."},
    };
    for (const auto& c : cases) {
        std::uint16_t ctx = 0;
        bool first_line = false, second_line = false;
        script({[&] {
            ctx = app->GetHelpCtx();
            first_line = on_screen("The input is out of range.");
            second_line = on_screen(c.legal);
            tv::push_key(tv::kbEnter);
        }});
        c.v->Error();
        EXPECT_TRUE(done());
        EXPECT_TRUE(first_line);
        EXPECT_TRUE(second_line) << c.legal;
        EXPECT_EQ(ctx, hcRangeError);
        EXPECT_EQ(desk()->helpCtx, hcDesktop);
        delete c.v;
    }
}

// Centred: the two lines stand symmetrically in the box.
TEST_F(RangeMessage, LinesAreCentred) {
    start();
    std::string first, second;
    script({[&] {
        for (int y = 0; y < 25; ++y) {
            if (row(y).find("The input") != std::string::npos) first = row(y);
            if (row(y).find("Legal") != std::string::npos) second = row(y);
        }
        tv::push_key(tv::kbEnter);
    }});
    TIntRangeValidator(0, 999).Error();
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    const auto centre = [](const std::string& r, std::string_view text) {
        return static_cast<int>(r.find(text)) * 2 + static_cast<int>(text.size());
    };
    EXPECT_NEAR(centre(first, "The input is out of range."), centre(second, "Legal values are 0 to 999."), 1);
}

}  // namespace
}  // namespace kv::ui
