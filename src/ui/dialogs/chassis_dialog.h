// The Chassis dialog (help context 2059): body name, weight and its distribution,
// wheelbase, height, width, frontal area, drag and lift coefficients and the driven
// axles. Leaving % front or % rear balances the other to 100; leaving height or width
// recomputes the frontal area. "~O~ptions" picks a stored body. Its data record is a
// TChassisRec. Its command, edit_chassis (221), is declared with the others in
// editing_commands.h.
#pragma once

#include <cstdint>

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

}  // namespace kv::ui
