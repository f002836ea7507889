/*
 * Checks how static texts are laid out on the screen and how parameter texts take their arguments
 * from a data block. The layout test runs a table of texts through a fresh dialog each time and
 * compares screen rows. The parameter test sets the data through the dialog, not through the
 * single views.
 */
#include "platform/tv/controls/static_text.h"

#include "platform/tv/controls_fixture.h"

namespace kv::tv::testing {
namespace {

class StaticTextTest : public ControlTest {};

TEST_F(StaticTextTest, CentringLinesAndWrapping) {
    struct Case {
        const char* text;
        // A centred line puts the odd blank on the right: "Hello" leaves 15 of 20 columns, 7
        // before and 8 after. The \x03 mark holds for wrapped rows too, but ends at the line
        // break.
        std::vector<std::string> rows;  // 20 columns each
    } cases[] = {
        {"\x03Hello", {"       Hello        ", std::string(20, ' ')}},
        {"Line one\rLine two", {"Line one            ", "Line two            "}},
        {"Line one\r\nLine two", {"Line one            ", "Line two            "}},
        {"The quick brown fox jumps over", {"The quick brown fox ", "jumps over          "}},
        {"\x03The quick brown fox jumps over\rleft",
         {"The quick brown fox ", "     jumps over     ", "left                "}},
        {"abcdefghijklmnopqrstuvwxyz", {"abcdefghijklmnopqrst", "uvwxyz              "}},
        {"\x03One\r  two", {"        One         ", "  two               "}},
    };
    for (const auto& c : cases) {
        open_dialog();
        dialog->Insert(new TStaticText(TRect(2, 2, 22, 5), c.text));
        for (std::size_t y = 0; y < c.rows.size(); ++y)
            EXPECT_EQ(text_at(2, 2 + static_cast<int>(y), 20), c.rows[y]) << c.text << " row " << y;
        // The dialog leaves the desktop before it is freed, so the next case starts on an empty
        // desktop.
        desk()->Delete(dialog);
        delete dialog;
    }
}

// A group hands each parameter text its part of one block of parameters.
TEST_F(StaticTextTest, ParamTextsShareABlockOfParameters) {
    open_dialog();
    auto* a = new TParamText(TRect(2, 2, 22, 3), "%s has %d", 2);
    auto* b = new TParamText(TRect(2, 3, 22, 4), "%-3s|", 1);
    dialog->Insert(a);
    dialog->Insert(new TStaticText(TRect(2, 4, 22, 5), "rule"));
    dialog->Insert(b);
    ASSERT_EQ(a->DataSize(), 2 * sizeof(void*));
    FormatArg car = std::string("Car"), three = 3L, speed = std::string(" 60");
    const FormatArg* params[3] = {&car, &three, &speed};
    // The plain text between the two takes no data: 2 + 0 + 1 pointers, so b starts at params[2].
    ASSERT_EQ(dialog->DataSize(), sizeof params);
    dialog->SetData(params);
    EXPECT_EQ(text_at(2, 2, 10), "Car has 3 ");
    EXPECT_EQ(text_at(2, 3, 5), " 60| ");
    // the references are read again at each drawing; none gives an empty text
    params[2] = nullptr;
    // The width in "%-3s" still applies to the empty text, hence three blanks before the bar.
    b->DrawView();
    EXPECT_EQ(text_at(2, 3, 5), "   | ");
}

}  // namespace
}  // namespace kv::tv::testing
