// The randomized-dialog harness itself: it drives a small dialog to its end, and it
// reports the faults it is there to find.
#include "ui/dialogs/dialog_fuzz.h"

#include <gtest/gtest-spi.h>

#include <limits>

#include "platform/tv/controls/button.h"
#include "platform/tv/controls/dialog.h"
#include "ui/dialogs/editing_commands.h"
#include "ui/input_real.h"

namespace kv::ui {
namespace {

class HarnessTest : public testing::DialogFuzz {};

int confirmed = 0, cancelled = 0;

// An elevation field with OK and Cancel, run on the record's first Real in place.
void edit_elevation(model::TVehicle& v) {
    auto* d = new tv::TDialog(tv::TRect(0, 0, 30, 8), "Elevation");
    d->options |= tv::ofCentered;
    d->Insert(new TInputReal(tv::TRect(3, 2, 12, 3), 6, new TIntRangeValidator(-20000, 35000)));
    d->Insert(new tv::TButton(tv::TRect(2, 4, 12, 6), "O~k~", tv::cmOK, tv::bfDefault));
    d->Insert(new tv::TButton(tv::TRect(14, 4, 26, 6), "~C~ancel", tv::cmCancel, tv::bfNormal));
    d->SelectNext(false);
    (execute_dialog(d, &v.data.bytes[0]) == tv::cmOK ? confirmed : cancelled)++;
}

// The random input reaches both ends of a dialog.
TEST_F(HarnessTest, DrivesADialogToItsEnd) {
    fuzz(edit_elevation, {.seed = 11, .rounds = 30, .may_change = {{0, 6}}});
    EXPECT_GT(confirmed, 0);
    EXPECT_GT(cancelled, 0);
}

TEST_F(HarnessTest, ReportsAnOverflowStored) {
    EXPECT_NONFATAL_FAILURE(fuzz([](model::TVehicle& v) { v.data.set_car_weight(std::numeric_limits<Float>::infinity()); },
                                 {.rounds = 1}),
                            "overflowed");
}

TEST_F(HarnessTest, ReportsABytePastTheDialogsRecord) {
    EXPECT_NONFATAL_FAILURE(fuzz([](model::TVehicle& v) { v.data.bytes[0x30] ^= 1; }, {.rounds = 1, .may_change = {{0, 48}}}),
                            "byte 0x30 changed");
}

TEST_F(HarnessTest, ReportsAnInvalidOperation) {
    if (soft_float_build) GTEST_SKIP() << "the software float raises no exception flags";
    EXPECT_NONFATAL_FAILURE(fuzz([](model::TVehicle& v) {
                                volatile long double zero = 0;
                                v.data.set_elevation(Float(zero / zero));
                            },
                                 {.rounds = 1}),
                            "invalid operation");
}

// A dialog that refuses every way out.
class TStuckDialog : public tv::TDialog {
public:
    TStuckDialog() : TDialog(tv::TRect(0, 0, 20, 6), "Stuck") {}
    bool Valid(std::uint16_t command) override { return command == tv::cmValid; }
};

TEST_F(HarnessTest, ReportsADialogThatDoesNotClose) {
    EXPECT_NONFATAL_FAILURE(fuzz([](model::TVehicle&) { execute_dialog(new TStuckDialog, nullptr); }, {.rounds = 1}),
                            "did not close");
}

}  // namespace
}  // namespace kv::ui
