// The Driver Options dialog: the rev limit, the shift point, power shift and shift
// duration of each gear, the launch (rollout, start and clutch-slip rpm) and whether the
// driver feathers the throttle and slips the clutch. Shift points can be generated from
// the fitted curve, and a manual gearbox offers three quick-start levels. Rows that do
// not apply to the vehicle are hidden. It edits the vehicle's driver slice in place.
#pragma once

#include <array>
#include <cstdint>

#include "model/vehicle.h"
#include "platform/tv/controls/dialog.h"
#include "ui/input_real.h"
#include "ui/yes_no_buttons.h"

namespace kv::ui {

enum : std::uint16_t {
    cmGenerateShiftPoints = 164,
    cmQuickStartBeginner = 165,
    cmQuickStartEnthusiast = 166,
    cmQuickStartExpert = 167,
};

enum : std::uint16_t {
    hcDriverOptionsDialog = 2028,
    hcGenerateShiftPoints = 2029,
    hcRevLimit = 2030,
    hcShiftPointFirst = 2031,  // the shifts out of each gear in order
    hcShiftPointSecond = 2032,
    hcShiftPointThird = 2033,
    hcShiftPointFourth = 2034,
    hcShiftPointFifth = 2035,
    hcShiftDuration = 2036,
    hcPowerShift = 2037,
    hcRollout = 2039,
    hcStartRpm = 2040,
    hcSlipRpm = 2041,
    hcSlipClutch = 2042,
    hcFeatherThrottle = 2044,
    hcQuickStartBeginner = 2046,
    hcQuickStartEnthusiast = 2047,
    hcQuickStartExpert = 2048,
    hcNoTorqueCurve = 8449,
    hcInterpolatedShiftPoints = 8454,
};

static_assert(hcShiftPointFifth == hcShiftPointFirst + 4);

enum TQuickStartLevel : int { qsBeginner = 0, qsEnthusiast = 1, qsExpert = 2 };

class TDriverOptionsDialog : public tv::TDialog {
public:
    // vehicle: the vehicle whose driver slice the dialog is run on; not owned.
    explicit TDriverOptionsDialog(model::TVehicle& vehicle);

    void HandleEvent(tv::TEvent& event) override;

    // The shift points of the gears shown, from the fitted curve and the rev limit as
    // typed; a message instead when there is no fitted curve.
    void GenerateShiftPoints();
    void QuickStart(TQuickStartLevel level);

    model::TVehicle& vehicle;

    TInputReal* rev_limit = nullptr;
    std::array<TInputReal*, 5> shift_rpm{};
    std::array<TYesNoButtons*, 5> power_shift{};
    std::array<TInputReal*, 5> shift_duration{};
    TInputReal* rollout = nullptr;
    TInputReal* start_rpm = nullptr;
    TInputReal* slip_rpm = nullptr;
    TYesNoButtons* feather_throttle = nullptr;
    TYesNoButtons* clutch_slip = nullptr;
};

// The dialog run on v's driver slice in place; returns the command that ended it.
std::uint16_t execute_driver_options_dialog(model::TVehicle& v);

}  // namespace kv::ui
