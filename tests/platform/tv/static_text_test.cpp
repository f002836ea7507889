/*
 * Puts text views in an open dialog and compares the screen cells under them with the expected
 * rows. Lines wrap at a space, or inside a word that is wider than the view. A leading \x03
 * centres the text up to the next carriage return, wrapped rows included: ten characters in 20
 * columns get five spaces either side.
 */
#include "platform/tv/static_text.h"

#include "controls_fixture.h"

namespace kv::tv::testing {
namespace {

class StaticTextTest : public ControlTest {};

TEST_F(StaticTextTest, CentringLinesAndWrapping) {
    struct Case {
        const char* text;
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
        // Delete only unlinks the dialog from the desktop, so it has to be freed separately.
        desk()->Delete(dialog);
        delete dialog;
    }
}

TEST_F(StaticTextTest, ParamTextFormatsItsParameters) {
    open_dialog();
    auto* t = new TParamText(TRect(2, 2, 22, 3), "%s has %d", 2);
    dialog->Insert(t);
    const kv::hooks::FormatArgs args{std::string("Car"), 3L};
    const kv::hooks::FormatArgs* p = &args;
    ASSERT_EQ(t->DataSize(), sizeof p);
    // The data record is one pointer to the arguments, so SetData gets the address of p.
    t->SetData(&p);
    EXPECT_EQ(text_at(2, 2, 10), "Car has 3 ");
}

}  // namespace
}  // namespace kv::tv::testing
