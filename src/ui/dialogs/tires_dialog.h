// The Tires dialog: the tire type, and the sizes that belong to it:
// section width and aspect ratio (radial, bias ply) or the unloaded diameter (drag
// slick), wheel and loaded diameter, revolutions per mile, tread width and a traction
// modifier. Leaving a size derives the dependent ones. Its data record is a TTireRec.
// Its command, edit_tires, is declared with the others in editing_commands.h.
#pragma once

#include <cstdint>

#include "model/vehicle_record.h"
#include "platform/tv/controls/dialog.h"
#include "platform/tv/controls/label.h"
#include "ui/dialogs/dialog_controls.h"

namespace kv::ui {

enum : std::uint16_t {
    hcTiresDialog = 2016,
    hcTireType = 2017,
    hcTireWidth = 2020,
    hcAspectRatio = 2021,
    hcWheelDiameter = 2022,
    hcLoadedDiameter = 2023,
    hcUnloadedDiameter = 2024,
    hcRevsPerMile = 2025,
    hcTreadWidth = 2026,
    hcTractionModifier = 2027,
};

// The tire-type buttons: "Radial", "Bias Ply", "Drag Slick". A change of the type
// rearranges the dialog's rows at once.
class TTireTypeButtons : public TSelectorButtons<tv::TRadioButtons> {
public:
    using TSelectorButtons::TSelectorButtons;

protected:
    void Changed() override;
};

class TTiresDialog : public tv::TDialog {
public:
    TTiresDialog();

    void HandleEvent(tv::TEvent& event) override;
    // Shows the rows of the marked type and focuses the type buttons, unless the rows
    // are arranged for that type already; true when it rearranged them. A type without
    // a name changes no row.
    bool ShowTypeFields();
    // The sizes that depend on the field that lost the focus (event is that broadcast).
    void Recalculate(const tv::TEvent& event);
    // The tread width that goes with the section width, into rec and the fields.
    void DefaultTreadWidth(model::TTireRec& rec);

    TTireTypeButtons* tire_type_buttons;
    TInputReal* tire_width_line;
    TInputReal* aspect_ratio_line;
    TInputReal* unloaded_diameter_line;
    TInputReal* wheel_diameter_line;
    TInputReal* loaded_diameter_line;
    tv::TLabel* tire_width_label;
    tv::TLabel* aspect_ratio_label;
    tv::TLabel* revs_per_mile_label;
    tv::TLabel* unloaded_diameter_label;
    // The type the rows were last arranged for; 10, which no type has, until then.
    std::uint16_t last_tire_type = 10;
};

}  // namespace kv::ui
