/*
 * Checks that replacing the run window's status text changes both its words and its colour, and
 * that the banner can be put back.
 */
#include "results/run_status_text.h"

#include <gtest/gtest.h>

#include "results/run_window_fixture.h"

namespace kv::results::test {
namespace {

TEST_F(RunWindowTest, TheStatusTextIsHighlightedWhileSelected) {
    TRunWindow* w = open_window();
    TRunStatusText* text = status();
    const std::uint8_t highlighted = w->MapColor(5), normal = w->MapColor(6);
    // With equal colours the attribute checks below would prove nothing.
    ASSERT_NE(highlighted, normal);
    // attr takes screen positions, one row below the window rows that text_at takes.
    EXPECT_EQ(attr(4, 21), normal);

    text->replace_status(kv::run::top_speed_status_text, true);
    EXPECT_EQ(text_at(1, 20, 21), "     Calculating     ");
    EXPECT_EQ(text_at(1, 21, 21), "      Top Speed      ");
    EXPECT_EQ(attr(1, 21), highlighted);
    EXPECT_EQ(attr(21, 22), highlighted);
    // The view must draw from its own current string, not from the storage of the text it
    // replaced.
    EXPECT_EQ(text->paramList, text->Status.data());

    text->replace_status(kv::run::status_banner_text, false);
    EXPECT_EQ(text_at(1, 20, 21), "   Kestrelvane(tm)   ");
    EXPECT_EQ(text_at(1, 21, 21), "    Version v3.0f    ");
    EXPECT_EQ(attr(1, 21), normal);
    EXPECT_TRUE(text->GetState(tv::sfVisible));
}

}  // namespace
}  // namespace kv::results::test
