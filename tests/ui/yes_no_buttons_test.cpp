#include "ui/yes_no_buttons.h"

#include <gtest/gtest.h>

#include "platform/tv/controls/input_line.h"
#include "platform/tv/controls_fixture.h"
#include "platform/term/keys.h"

namespace kv::ui {
namespace {

class YesNoTest : public tv::testing::ControlTest {
public:
    void press(std::uint16_t code) {
        tv::TEvent e = key_event(code);
        dialog->HandleEvent(e);
    }
};

// Up and Down move between the controls, as Shift+Tab and Tab; the mark stays. The row's
// other keys work as in any radio-button row. Only the focused row takes Up and Down.
TEST_F(YesNoTest, UpAndDownMoveBetweenControls) {
    open_dialog();
    auto* before = new tv::TInputLine(tv::TRect(2, 1, 12, 2), 5);
    auto* row1 = new TYesNoButtons(tv::TRect(2, 2, 20, 3), {"~Y~es", "~N~o"});
    auto* row2 = new TYesNoButtons(tv::TRect(2, 3, 20, 4), {"Yes", "No"});
    auto* after = new tv::TInputLine(tv::TRect(2, 4, 12, 5), 5);
    for (tv::TView* v : {static_cast<tv::TView*>(before), static_cast<tv::TView*>(row1),
                         static_cast<tv::TView*>(row2), static_cast<tv::TView*>(after)})
        dialog->Insert(v);
    row1->Focus();
    const std::uint16_t no = 1;
    row1->SetData(&no);

    press(tv::kbDown);
    EXPECT_EQ(dialog->current, row2);
    press(tv::kbDown);
    EXPECT_EQ(dialog->current, after);
    press(tv::kbDown);  // an input line keeps Down: no row takes it from there
    EXPECT_EQ(dialog->current, after);
    row1->Focus();
    press(tv::kbUp);
    EXPECT_EQ(dialog->current, before);
    EXPECT_EQ(row1->value, 1);
    EXPECT_EQ(row2->value, 0);

    row1->Focus();
    press(tv::kbLeft);  // two columns in one row: Left and Right change the choice
    EXPECT_EQ(row1->value, 0);
    press(tv::kbRight);
    EXPECT_EQ(row1->value, 1);
    press(tv::kbAltY);
    EXPECT_EQ(row1->value, 0);
}

}  // namespace
}  // namespace kv::ui
