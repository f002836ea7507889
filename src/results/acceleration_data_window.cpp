#include "results/acceleration_data_window.h"

#include <string>

#include "model/number_format.h"
#include "model/units.h"

namespace kv::results {

namespace {

using tv::TRect;

// A speed right-aligned in three columns, then left-aligned in three by the row's
// "%-3s", so that speeds below 100 mph read "0- 60".
std::string speed_text(const Float& mph) { return fix(mph, 3, 0); }

}  // namespace

TAccelerationDataWindow::TAccelerationDataWindow(const TRect& bounds)
    : tv::TWindow(bounds, "Acceleration Data", tv::wnNoNumber) {
    options &= static_cast<std::uint16_t>(~tv::ofSelectable);
    SetState(tv::sfShadow, false);
    flags = 0;
    auto row = [this](int i, int y, const char* format, int params) {
        Rows[static_cast<std::size_t>(i)] = new tv::TParamText(TRect(1, y, 21, y + 1), format, params);
        Insert(Rows[static_cast<std::size_t>(i)]);
        Rows[static_cast<std::size_t>(i)]->Hide();
    };
    row(0, 1, "SPEED   TIME   DIST.", 0);
    row(1, 2, "0-%-3s %6s  %6s", 3);
    row(2, 3, "0-%-3s %6s  %6s", 3);
    row(3, 4, "0-%-3s %6s  %6s", 3);
    row(4, 5, "0-%-3s %6s%6s", 3);
    Insert(new tv::TStaticText(TRect(1, 6, 21, 7), std::string(20, '\xC4')));
    row(5, 7, "0-%-3s %6s   100", 2);
    row(6, 8, "0-%-3s %6s   500", 2);
    Hide();
}

// The run finds a view that is gone no more.
TAccelerationDataWindow::~TAccelerationDataWindow() {
    if (kv::run::run_outputs.acceleration_data_window == this) kv::run::run_outputs.acceleration_data_window = nullptr;
}

const tv::TPalette* TAccelerationDataWindow::GetPalette() const { return nullptr; }

void TAccelerationDataWindow::ShowResults(const kv::run::TMarkValues& times, const kv::run::TMarkValues& speeds,
                                          const kv::run::TAccelResults& marks) {
    Rows[0]->Show();
    // 30, 60 and 100 mph, then the top speed, whose distance has no decimals.
    for (std::size_t k = 1; k <= 4; ++k) {
        const kv::run::TAccelResult& m = marks[k];
        if (!(m.time > 0)) continue;
        Rows[k]->Show();
        const std::size_t first = 3 * (k - 1);
        Params.set(first, speed_text(m.speed));
        Params.set(first + 1, fix(m.time, 6, 2));
        Params.set(first + 2, fix(m.distance, 6, k < 4 ? 1 : 0));
    }
    // The 100-ft and 500-ft marks.
    const struct {
        std::size_t row, mark, first;
    } distance_rows[] = {{5, 2, 12}, {6, 4, 14}};
    for (const auto& d : distance_rows) {
        if (!(times[d.mark] > 0)) continue;
        Rows[d.row]->Show();
        Params.set(d.first, speed_text(speeds[d.mark] * model::mph_per_ft_per_s));
        Params.set(d.first + 1, fix(times[d.mark], 6, 2));
    }
    SetData(Params.data());
    Show();
}

}  // namespace kv::results
