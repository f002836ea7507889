/*
 * Writes controls to a stream, reads them back and compares the copy with what was set up. One
 * dialog holds a control of each tested kind, so the test covers plain fields, owned validators
 * and lists, and pointers between sibling views. The types must be registered before a round trip,
 * which the fixture does, and it also records stream errors. A second test sends a validator with
 * a faulty picture through the same path.
 */
#include <gtest/gtest.h>

#include "platform/tv/controls/button.h"
#include "platform/tv/controls/cluster.h"
#include "platform/tv/controls/dialog.h"
#include "platform/tv/controls/input_line.h"
#include "platform/tv/controls/label.h"
#include "platform/tv/controls/list_viewer.h"
#include "platform/tv/controls/picture_validator.h"
#include "platform/tv/controls/registrations.h"
#include "platform/tv/round_trip.h"
#include "platform/tv/controls/scroll_bar.h"
#include "platform/tv/controls/static_text.h"
#include "platform/tv/stream_error_recorder.h"

namespace kv::tv {
namespace {

class ControlStreamTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterViews();
        RegisterDialogs();
        RegisterValidators();
    }
    // Collects the stream errors reported during a test, so a failure that leaves plausible
    // objects behind still shows up.
    test::StreamErrorRecorder errors;
};

// Gives null if the view at i has another type, which the callers' ASSERT_TRUE catches; an index
// past the end throws from at().
template <class T>
T* at(const TGroup& g, std::size_t i) {
    return dynamic_cast<T*>(g.Subviews().at(i));
}

TEST_F(ControlStreamTest, ADialogOfControlsComesBackWhole) {
    TDialog d(TRect(0, 0, 50, 16), "About");
    auto* line = new TInputLine(TRect(12, 2, 20, 3), 6);
    line->SetValidator(new TPXPictureValidator("[#][.#[#]]", true));
    d.Insert(line);
    d.Insert(new TLabel(TRect(1, 2, 11, 3), "~T~ime Step", line));
    d.Insert(new TStaticText(TRect(2, 4, 40, 6), "\x03Kestrelvane"));
    d.Insert(new TParamText(TRect(2, 6, 40, 7), "%d of %d", 2));
    auto* rb = new TRadioButtons(TRect(2, 8, 20, 10), {"~E~nabled", "~D~isabled"});
    rb->value = 1;
    d.Insert(rb);
    auto* range = new TInputLine(TRect(22, 8, 28, 9), 3);
    range->SetValidator(new TRangeValidator(0, 999));
    d.Insert(range);
    auto* bar = new TScrollBar(TRect(48, 1, 49, 7));
    d.Insert(bar);
    auto* box = new TListBox(TRect(30, 1, 48, 7), 1, bar);
    // The names go in out of order: "200-4R" sorts before "TH400" because digits precede letters,
    // so it is item 0 when read back.
    auto* names = new TStringCollection(4, 4);
    names->Insert(new std::string("TH400"));
    names->Insert(new std::string("200-4R"));
    box->NewList(names);
    d.Insert(box);
    d.Insert(new TButton(TRect(2, 12, 12, 14), "O~K~", cmOK, bfDefault));

    auto back = test::round_trip<TDialog>(d);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->Subviews().size(), d.Subviews().size());
    // From here the index follows the order of insertion: base + 0 is the line, + 1 its label, + 4
    // the radio buttons, + 6 the scroll bar, + 7 the list box and + 8 the button. A control
    // inserted earlier in the dialog shifts all those after it.
    const std::size_t base = 1;  // the frame comes first
    auto* line2 = at<TInputLine>(*back, base);
    ASSERT_TRUE(line2);
    EXPECT_EQ(line2->maxLen, 6);
    auto* pic = dynamic_cast<TPXPictureValidator*>(line2->validator.get());
    ASSERT_TRUE(pic);
    EXPECT_EQ(pic->Pic, "[#][.#[#]]");
    EXPECT_EQ(pic->Options, voOnAppend | voFill);
    // The link must lead to the line in the new dialog, not to the original one, which is still
    // alive here.
    EXPECT_EQ(at<TLabel>(*back, base + 1)->link, line2);
    EXPECT_EQ(at<TLabel>(*back, base + 1)->text, "~T~ime Step");
    EXPECT_EQ(at<TStaticText>(*back, base + 2)->text, "\x03Kestrelvane");
    EXPECT_EQ(at<TParamText>(*back, base + 3)->paramCount, 2);
    auto* rb2 = at<TRadioButtons>(*back, base + 4);
    ASSERT_TRUE(rb2);
    EXPECT_EQ(rb2->strings, (std::vector<std::string>{"~E~nabled", "~D~isabled"}));
    EXPECT_EQ(rb2->value, 1);
    auto* rv = dynamic_cast<TRangeValidator*>(at<TInputLine>(*back, base + 5)->validator.get());
    ASSERT_TRUE(rv);
    EXPECT_EQ(rv->Max, 999);
    // With a minimum of 0 no minus sign can be typed; the set of accepted characters has to be
    // right after loading too.
    EXPECT_FALSE(rv->ValidChars.test('-'));
    EXPECT_TRUE(rv->ValidChars.test('7'));
    auto* box2 = at<TListBox>(*back, base + 7);
    ASSERT_TRUE(box2);
    // Another pointer between siblings: the bar was inserted before the box that uses it.
    EXPECT_EQ(box2->vScrollBar, at<TScrollBar>(*back, base + 6));
    EXPECT_EQ(box2->range, 2);
    EXPECT_EQ(box2->GetText(0, 20), "200-4R");
    auto* ok = at<TButton>(*back, base + 8);
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->title, "O~K~");
    EXPECT_EQ(ok->command, cmOK);
    EXPECT_EQ(ok->flags, bfDefault);
    EXPECT_TRUE(errors.statuses.empty());
}

TEST_F(ControlStreamTest, ABrokenPictureStillHasItsSyntaxStatus) {
    // The bracket is never closed. The copy must report the syntax error as well, or a bad picture
    // would pass for a good one after loading.
    TPXPictureValidator v("[#", false);
    auto back = test::round_trip<TPXPictureValidator>(v);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Status, vsSyntax);
}

}  // namespace
}  // namespace kv::tv
