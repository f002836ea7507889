/*
 * Writes dialog controls to a stream, reads them back and compares the copies with the originals.
 * The fixture registers the view and dialog types before each test, and its recorder collects the
 * stream errors, so a test can demand none or an exact list. Besides plain data, the tests cover a
 * link between two controls, state that must come from the program instead of the stream, and
 * values the reader has to refuse.
 */
#include <gtest/gtest.h>

#include "platform/tv/button.h"
#include "platform/tv/cluster.h"
#include "platform/tv/dialog.h"
#include "platform/tv/input_line.h"
#include "platform/tv/label.h"
#include "platform/tv/registrations.h"
#include "platform/tv/round_trip.h"
#include "platform/tv/scroll_bar.h"
#include "platform/tv/static_text.h"
#include "platform/tv/stream_error_recorder.h"

namespace kv::tv {
namespace {

class ControlStreamTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterViews();
        RegisterDialogs();
    }
    test::StreamErrorRecorder errors;
};

// A subview of another type is reported as a failure and comes back as null; an index past the end
// throws.
template <class T>
T* at(const TGroup& g, std::size_t i) {
    auto* v = dynamic_cast<T*>(g.Subviews().at(i));
    EXPECT_TRUE(v) << "subview " << i;
    return v;
}

TEST_F(ControlStreamTest, EveryControlOfADialogComesBackWithItsData) {
    TDialog d(TRect(0, 0, 60, 20), "Controls");
    // 301 characters, more than a single length byte could count (255).
    const std::string long_text = "\x03" + std::string(300, 'k');
    auto* input = new TInputLine(TRect(12, 2, 30, 3), 20);
    input->data = "KESTREL.PRO";
    input->helpCtx = 2001;
    auto* radio = new TRadioButtons(TRect(2, 4, 20, 6), {"~Y~es", "~N~o"});
    radio->value = 1;
    radio->sel = 1;
    auto* bar = new TScrollBar(TRect(59, 1, 60, 19));
    bar->SetParams(7, 0, 40, 17, 1);
    auto* param = new TParamText(TRect(2, 8, 40, 9), "%d runs", 1);
    d.Insert(new TStaticText(TRect(2, 1, 58, 2), long_text));
    // The label goes in before the input line it links to, so on reading, its link points to a
    // view that comes later in the stream.
    d.Insert(new TLabel(TRect(2, 2, 11, 3), "~N~ame", input));
    d.Insert(input);
    d.Insert(radio);
    d.Insert(new TButton(TRect(20, 10, 30, 12), "O~K~", cmOK, bfDefault));
    d.Insert(bar);
    d.Insert(param);

    auto back = test::round_trip<TDialog>(d);
    ASSERT_TRUE(back);
    // Seven controls were inserted; with the frame at index 0 they sit at 1 to 7, in order of
    // insertion.
    ASSERT_EQ(back->Subviews().size(), 8u);  // the frame first
    EXPECT_EQ(at<TStaticText>(*back, 1)->text, long_text);
    auto* label = at<TLabel>(*back, 2);
    auto* in = at<TInputLine>(*back, 3);
    EXPECT_EQ(label->text, "~N~ame");
    // The link must lead to the copy's own input line, not to the one in the original dialog.
    EXPECT_EQ(label->link, in);
    EXPECT_EQ(in->data, "KESTREL.PRO");
    EXPECT_EQ(in->maxLen, 20);
    EXPECT_EQ(in->helpCtx, 2001);
    EXPECT_FALSE(in->validator);
    auto* rb = at<TRadioButtons>(*back, 4);
    EXPECT_EQ(rb->strings, radio->strings);
    EXPECT_EQ(rb->value, 1);
    EXPECT_EQ(rb->sel, 1);
    auto* ok = at<TButton>(*back, 5);
    EXPECT_EQ(ok->title, "O~K~");
    EXPECT_EQ(ok->command, cmOK);
    EXPECT_EQ(ok->flags, bfDefault);
    EXPECT_TRUE(ok->amDefault);
    auto* sb = at<TScrollBar>(*back, 6);
    EXPECT_EQ(std::tie(sb->value, sb->minVal, sb->maxVal, sb->pgStep, sb->arStep), std::make_tuple(7, 0, 40, 17, 1));
    EXPECT_EQ(sb->chars, bar->chars);
    auto* pt = at<TParamText>(*back, 7);
    EXPECT_EQ(pt->text, "%d runs");
    EXPECT_EQ(pt->paramCount, 1);
    EXPECT_TRUE(errors.statuses.empty());
}

TEST_F(ControlStreamTest, AButtonTakesItsCommandStateFromTheProgramNotTheStream) {
    TButton b(TRect(0, 0, 10, 2), "~R~un", 159, bfNormal);
    // The command set is shared by all views, and the button is not told of the change. The copy
    // read now must start disabled; enabling the command again before the second trip also leaves
    // the set enabled for later tests.
    TView::DisableCommand(159);
    auto disabled = test::round_trip<TButton>(b);
    TView::EnableCommand(159);
    auto enabled = test::round_trip<TButton>(b);
    ASSERT_TRUE(disabled && enabled);
    EXPECT_TRUE(disabled->GetState(sfDisabled));
    EXPECT_FALSE(enabled->GetState(sfDisabled));
}

TEST_F(ControlStreamTest, ImpossibleValuesAreStreamErrors) {
    TRadioButtons radio(TRect(0, 0, 10, 2), {"a", "b"});
    // Two items allow only 0 and 1. The field is set directly, so the bad value gets as far as the
    // stream.
    radio.sel = 2;
    EXPECT_FALSE(test::round_trip<TRadioButtons>(radio));
    TScrollBar bar(TRect(0, 0, 1, 10));
    bar.minVal = 5;  // above its maximum of 0
    EXPECT_FALSE(test::round_trip<TScrollBar>(bar));
    // Each refused object yields no copy and exactly one error status.
    EXPECT_EQ(errors.statuses, (std::vector<int>{stError, stError}));
}

}  // namespace
}  // namespace kv::tv
