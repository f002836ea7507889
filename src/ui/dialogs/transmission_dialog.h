// The Transmission dialog: gearbox type, six ratios and their
// efficiencies, the final drive and differential, and either the torque converter with
// its shift schedule (automatic) or the clutch capacity (manual); only the rows of the
// marked type are shown. "Tra~n~smissions" picks a stored gearbox. Its data record is a
// TTransRec. Its command, edit_transmission, is declared with the others in
// editing_commands.h.
#pragma once

#include <cstdint>

#include "model/vehicle_record.h"
#include "platform/tv/controls/dialog.h"
#include "platform/tv/controls/label.h"
#include "ui/dialogs/dialog_controls.h"
#include "ui/yes_no_buttons.h"

namespace kv::ui {

enum : std::uint16_t {
    cmTransmissions = 160,     // the pick list
    cmTransmissionType = 161,  // info: the type's Word (model::TTransType)
};

enum : std::uint16_t {
    hcTransmissionDialog = 2073,
    hcTransmissionType = 2074,
    hcGearRatioFirst = 2076,  // the gears in order
    hcGearRatioSecond = 2077,
    hcGearRatioThird = 2078,
    hcGearRatioFourth = 2079,
    hcGearRatioFifth = 2080,
    hcGearRatioSixth = 2081,
    hcFinalDriveRatio = 2082,
    hcDifferential = 2083,
    hcGearEfficiency = 2085,
    hcFinalDriveEfficiency = 2086,
    hcConverterStallSpeed = 2087,
    hcConverterMultiplier = 2088,
    hcConverterSlippage = 2089,
    hcClutchCapacity = 2090,
    hcFrontPumpTorque = 2091,
    hcShiftSchedule = 2092,
    hcTransmissionPresets = 2100,
};
static_assert(hcGearRatioSixth == hcGearRatioFirst + 5);

// The type selector: item 0 manual, item 1 automatic. Whenever its mark changes (and
// when the dialog's data is set) it announces the type with cmTransmissionType to the
// dialog and takes the focus.
class TTransmissionTypeButtons : public TSelectorButtons<TYesNoButtons> {
public:
    using TSelectorButtons::TSelectorButtons;

protected:
    void Changed() override;
};

// The label of a row that belongs to one gearbox type; the first one to see
// cmTransmissionType arranges the rows.
class TTransmissionLabel : public tv::TLabel {
public:
    using TLabel::TLabel;

    void HandleEvent(tv::TEvent& event) override;
};

class TTransmissionDialog : public tv::TDialog {
public:
    TTransmissionDialog();

    void HandleEvent(tv::TEvent& event) override;
    // Runs the pick list inside this dialog; a pick replaces the type, the ratios and
    // the efficiencies on screen.
    void PickTransmission();
    // Shows the rows of an automatic (automatic true) or of a manual and hides the others.
    void ShowTypeRows(bool automatic);

    TTransmissionTypeButtons* type_buttons;
    tv::TLabel* trans_converter_label;
    tv::TLabel* trans_slippage_label;
    tv::TLabel* trans_stall_label;
    tv::TLabel* trans_schedule_label;
    tv::TLabel* trans_clutch_label;
    tv::TLabel* trans_pump_label;
};

// The shift schedule a first shift duration stands for: "Stock/Street" (0.15 s),
// "Firm/Performance" (0.10 s), "Full Race" (0.05 s); Stock/Street for any other duration.
model::TShiftSchedule shift_schedule_of(const Real& duration_s);

}  // namespace kv::ui
