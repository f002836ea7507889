/*
 * Shows the run's status in a view that owns its string and picks its colours by the selected
 * state.
 */
#include "results/run_status_text.h"

#include <string>


namespace kv::results {

TRunStatusText::TRunStatusText(const tv::TRect& bounds) : tv::TParamText(bounds, "%s", 1) {}

// The run finds a view that is gone no more.
TRunStatusText::~TRunStatusText() {
    // Clears the run's pointer only if it is this view, so another one registered since stays.
    if (kv::run::run_outputs.run_status_text == this) kv::run::run_outputs.run_status_text = nullptr;
}

const tv::TPalette* TRunStatusText::GetPalette() const {
    static const tv::TPalette selected{5};
    static const tv::TPalette normal{6};
    return GetState(tv::sfSelected) ? &selected : &normal;
}

void TRunStatusText::set_status(std::string_view text) {
    Status.set(0, std::string(text));
    SetData(Status.data());
}

void TRunStatusText::replace_status(std::string_view text, bool selected) {
    // Hidden first, so text and colour change together on the screen.
    Hide();
    set_status(text);
    SetState(tv::sfSelected, selected);
    Show();
}

}  // namespace kv::results
