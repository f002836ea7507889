// The run window's status text: two centred lines, the banner while nothing is going on
// and "Calculating" / "Top Speed" while a top-speed run looks for its top speed,
// highlighted while the view is in the selected state.
#pragma once

#include <string_view>

#include "platform/tv/controls/static_text.h"
#include "results/param_block.h"
#include "run/run_output.h"

namespace kv::results {

class TRunStatusText : public tv::TParamText, public kv::run::TRunStatusTarget {
public:
    // A parameter text of format "%s" with one parameter; shows nothing until its
    // data is set.
    explicit TRunStatusText(const tv::TRect& bounds);
    ~TRunStatusText() override;

    // Entry 5 of the owner's palette while selected, entry 6 otherwise.
    const tv::TPalette* GetPalette() const override;

    // Status := a new string holding text, handed to the view with SetData.
    void set_status(std::string_view text);
    // What the run does: hide, replace Status, SetData, set or clear sfSelected, show.
    void replace_status(std::string_view text, bool selected) override;

    TParamBlock<1> Status;
};

}  // namespace kv::results
