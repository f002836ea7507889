/*
 * Checks the text model on its own, without views or events: offsets count bytes, and a line end
 * is the two bytes "\r\n". Inserting, deleting and undoing act at the cursor or on the selection,
 * which runs from an anchor to the cursor. An insertion that would pass the capacity is refused
 * whole.
 */
#include <gtest/gtest.h>

#include "platform/tv/text/editor_text.h"

namespace kv::tv {
namespace {

TEST(EditText, LinesEndWithCarriageReturnAndLineFeed) {
    TEditText t(256);
    ASSERT_TRUE(t.insert_text("Stock"));
    ASSERT_TRUE(t.insert_text("\r\n"));
    ASSERT_TRUE(t.insert_text("headers"));
    EXPECT_EQ(t.text(), "Stock\r\nheaders");
    EXPECT_EQ(t.line_count(), 2);
    EXPECT_EQ(t.line_text(0), "Stock");
    EXPECT_EQ(t.line_text(1), "headers");
    EXPECT_EQ(t.line_of(t.cursor()), 1);
    EXPECT_EQ(t.column_of(t.cursor()), 7);

    // A line end is one step for the cursor and for deleting.
    t.set_cursor(t.line_start(t.cursor()));
    // The second line starts at 7; one step back passes both line end bytes and lands on 5.
    EXPECT_EQ(t.prev_char(t.cursor()), 5u);
    t.delete_backward();
    EXPECT_EQ(t.text(), "Stockheaders");
    EXPECT_EQ(t.cursor(), 5u);
}

TEST(EditText, VerticalMovesKeepTheColumnWithinShorterLines) {
    TEditText t(256);
    t.set_text("long line\r\nab\r\nthird line");
    // "ab" starts at 11 and has two characters, so column 6 is held to 13.
    EXPECT_EQ(t.position_of(1, 6), 13u);  // end of "ab"
    EXPECT_EQ(t.position_of(2, 3), 18u);
    // A line number past the end means the last line.
    EXPECT_EQ(t.position_of(5, 0), t.position_of(2, 0));
    EXPECT_EQ(t.next_line(0), 11u);
    EXPECT_EQ(t.line_end(0), 9u);
    EXPECT_EQ(t.next_word(0), 5u);
    EXPECT_EQ(t.prev_word(9), 5u);
}

TEST(EditText, TheCapacityRefusesWhatDoesNotFit) {
    TEditText t(8);
    EXPECT_TRUE(t.insert_text("abcdef"));
    EXPECT_FALSE(t.insert_text("\r\n") && t.insert_text("x"));
    EXPECT_EQ(t.text(), "abcdef\r\n");
    EXPECT_FALSE(t.insert_text("x"));
    t.select_range(0, 3);
    // Three bytes replace three, so this fits although the buffer is full.
    EXPECT_TRUE(t.insert_text("xyz"));  // replaces the selection
    EXPECT_EQ(t.text(), "xyzdef\r\n");
    // Unlike an insertion, set_text cuts what is too long.
    t.set_text(std::string(20, 'q'));
    EXPECT_EQ(t.text().size(), 8u);
}

TEST(EditText, SelectionByExtendingTheCursor) {
    TEditText t(256);
    t.set_text("hello world");
    t.set_cursor(6);
    t.set_cursor(11, true);
    EXPECT_EQ(t.selected_text(), "world");
    // The anchor stays at 6, so the selection is now 2 to 6.
    t.set_cursor(2, true);  // across the anchor
    EXPECT_EQ(t.selected_text(), "llo ");
    t.delete_forward();
    EXPECT_EQ(t.text(), "heworld");
    t.set_cursor(3);
    EXPECT_FALSE(t.has_selection());
}

TEST(EditText, UndoRestoresTheLastChangeUnlessSwitchedOff) {
    TEditText t(256);
    t.set_text("abc");
    t.set_cursor(3);
    t.insert_text("d");
    t.undo();
    EXPECT_EQ(t.text(), "abc");
    EXPECT_EQ(t.cursor(), 3u);

    t.can_undo = false;
    t.insert_text("e");
    t.undo();
    EXPECT_EQ(t.text(), "abce");
}

}  // namespace
}  // namespace kv::tv
