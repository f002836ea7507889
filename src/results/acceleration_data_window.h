// The acceleration data: a small framed pane of the run window with the time and
// distance to 30, 60 and 100 mph, the top speed of a top-speed run, and the speed and
// time at 100 and 500 ft. Hidden until the run hands over its results; a row whose
// result the run did not reach stays hidden.
#pragma once

#include <array>

#include "platform/tv/controls/static_text.h"
#include "platform/tv/views/window.h"
#include "results/param_block.h"
#include "run/run_output.h"

namespace kv::results {

class TAccelerationDataWindow : public tv::TWindow, public kv::run::TAccelerationDataResults {
public:
    explicit TAccelerationDataWindow(const tv::TRect& bounds);
    ~TAccelerationDataWindow() override;

    // None: the pane takes its owner's colours.
    const tv::TPalette* GetPalette() const override;

    // Mark times from launch (s), mark speeds (ft/s), the speed records 1..4 (a time of
    // 0 is no record). Fills and shows the rows that apply, then the pane.
    void ShowResults(const kv::run::TMarkValues& times, const kv::run::TMarkValues& speeds,
                     const kv::run::TAccelResults& marks) override;

    // Three each for the rows 0-30, 0-60, 0-100 mph and top speed (speed, time,
    // distance), then two each for the 100-ft and 500-ft rows (speed, time); the last
    // six are never used.
    TParamBlock<22> Params;
    // The header, the rows 0-30, 0-60, 0-100 mph, top speed, 100 ft and 500 ft.
    std::array<tv::TParamText*, 7> Rows{};
};

}  // namespace kv::results
