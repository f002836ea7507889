// The Chassis dialog (help context 2059): body name, weight and its distribution,
// wheelbase, height, width, frontal area, drag and lift coefficients and the driven
// axles. Leaving % front or % rear balances the other to 100; leaving height or width
// recomputes the frontal area. "~O~ptions" picks a stored body. Its data record is a
// TChassisRec. edit_chassis is the vehicle window's command 221.
#pragma once

#include <cstdint>

#include "model/vehicle.h"
#include "model/vehicle_record.h"
#include "platform/tv/controls/dialog.h"
#include "platform/tv/controls/input_line.h"
#include "ui/dialogs/dialog_controls.h"

namespace kv::ui {

enum : std::uint16_t { cmBodyPresets = 171 };
enum : std::uint16_t { hcChassisDialog = 2059 };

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

// Command 221: the dialog on a copy of the vehicle's chassis data, written back unless
// cancelled (the body name cut to 16 characters); a weight change of more than 1 lb or
// another drivetrain asks "Reset default Rotational Inertia?" and recomputes the
// effective masses.
void edit_chassis(model::TVehicle& vehicle);

}  // namespace kv::ui
