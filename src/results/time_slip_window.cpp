/*
 * Shows a run's mark times as a fixed slip of seven rows. The constructor inserts one parameter
 * text per row and leaves the pane hidden; ShowResults fills the parameter entries, passes them on
 * with SetData and only then shows the pane. The order of the row table and the entry numbers in
 * ShowResults must therefore agree.
 */
#include "results/time_slip_window.h"

#include "model/number_format.h"
#include "model/units.h"
#include "platform/tv/controls/static_text.h"

namespace kv::results {

namespace {

using tv::TRect;

struct TRow {
    TRect bounds;
    const char* format;
};

const TRow rows[] = {
    {TRect(4, 1, 21, 2), "60FT. ... %6s"},   {TRect(3, 2, 21, 3), "330FT. ... %6s"},
    {TRect(3, 3, 21, 4), "660FT. ... %6s"},  {TRect(3, 4, 21, 5), "  MPH. ... %6s"},
    {TRect(2, 5, 21, 6), "1000FT. ... %6s"}, {TRect(3, 6, 21, 7), "  E.T. ... %6s"},
    {TRect(3, 7, 21, 8), "  MPH. ... %6s"},
};

// Params entry i := the average speed over the 66 ft between two marks, mph; blank when
// the times give no speed.
void set_trap_speed(TParamBlock<10>& params, std::size_t i, const Real& before, const Real& at) {
    // The strict comparison also keeps the divisor from being 0. Times 0.5 s apart give 132 ft/s,
    // shown as 90.00.
    if (at > before) {
        const Real mph = 66 / (at - before) * model::mph_per_ft_per_s;
        params.set(i, fix(mph, 6, 2));
    } else {
        params.clear(i);
    }
}

}  // namespace

TTimeSlipWindow::TTimeSlipWindow(const TRect& bounds) : tv::TWindow(bounds, "Time Slip", tv::wnNoNumber) {
    options &= static_cast<std::uint16_t>(~tv::ofSelectable);
    SetState(tv::sfShadow, false);
    flags = 0;
    for (const TRow& r : rows) Insert(new tv::TParamText(r.bounds, r.format, 1));
    Hide();
}

// The run finds a view that is gone no more.
TTimeSlipWindow::~TTimeSlipWindow() {
    // Clears the entry only while it still names this pane, as a newer window may have published
    // its own.
    if (kv::run::run_outputs.time_slip_window == this) kv::run::run_outputs.time_slip_window = nullptr;
}

const tv::TPalette* TTimeSlipWindow::GetPalette() const { return nullptr; }

void TTimeSlipWindow::ShowResults(const kv::run::TMarkValues& times) {
    Params.set(0, fix(times[1], 6, 3));
    Params.set(1, fix(times[3], 6, 3));
    Params.set(2, fix(times[6], 6, 3));
    set_trap_speed(Params, 3, times[5], times[6]);
    Params.set(4, fix(times[7], 6, 3));
    Params.set(5, fix(times[9], 6, 3));
    set_trap_speed(Params, 6, times[8], times[9]);
    SetData(Params.data());
    Show();
}

}  // namespace kv::results
