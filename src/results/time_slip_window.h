// The time slip: a small framed pane of the run window with the times at 60, 330, 660
// and 1000 ft, the elapsed time at 1320 ft and the two trap speeds. Hidden until the
// run hands over its mark times.
#pragma once

#include "platform/tv/views/window.h"
#include "results/param_block.h"
#include "run/run_output.h"

namespace kv::results {

class TTimeSlipWindow : public tv::TWindow, public kv::run::TTimeSlipResults {
public:
    explicit TTimeSlipWindow(const tv::TRect& bounds);
    ~TTimeSlipWindow() override;

    // None: the pane takes its owner's colours.
    const tv::TPalette* GetPalette() const override;

    // times[1..9]: the times at the marks 60 to 1320 ft, s from the 0-ft mark. Fills
    // the seven rows and shows the pane. A trap speed whose two mark times are equal or
    // out of order is left blank.
    void ShowResults(const kv::run::TMarkValues& times) override;

    // The row texts, one per row in row order; the last three are never used.
    TParamBlock<10> Params;
};

}  // namespace kv::results
