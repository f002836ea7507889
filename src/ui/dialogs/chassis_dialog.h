// The Chassis dialog: body name, weight and its distribution,
// wheelbase, height, width, frontal area, drag and lift coefficients and the driven
// axles. Leaving % front or % rear balances the other to 100; leaving height or width
// recomputes the frontal area. "~O~ptions" picks a stored body. Its data record is a
// TChassisRec. Its command, edit_chassis, is declared with the others in
// editing_commands.h.
#pragma once

#include <cstdint>

#include "model/vehicle_record.h"
#include "platform/tv/controls/dialog.h"
#include "platform/tv/controls/input_line.h"
#include "ui/dialogs/dialog_controls.h"

namespace kv::ui {

enum : std::uint16_t { cmBodyPresets = 171 };
enum : std::uint16_t {
    hcChassisDialog = 2059,
    hcBodyType = 2060,
    hcCarWeight = 2061,
    hcFrontWeightPct = 2062,
    hcRearWeightPct = 2063,
    hcWheelbase = 2064,
    hcHeight = 2065,
    hcWidth = 2066,
    hcFrontalArea = 2067,
    hcDragCoeff = 2068,
    hcLiftCoeff = 2069,
    hcDriveType = 2070,
    hcBodyPresets = 2101,
};

class TChassisDialog : public tv::TDialog {
public:
    TChassisDialog();

    void HandleEvent(tv::TEvent& event) override;
    // Runs the pick list inside this dialog; a pick replaces the whole of rec.
    void PickBody(model::TChassisRec& rec);
    // field is the % front or the % rear line, the one left.
    void BalanceWeight(tv::TView* field);
    void RecalculateFrontalArea();

    tv::TInputLine* body_type_line;
    TInputReal* front_pct_line;
    TInputReal* rear_pct_line;
    TInputReal* height_line;
    TInputReal* width_line;
    TInputReal* frontal_area_line;
};

}  // namespace kv::ui
