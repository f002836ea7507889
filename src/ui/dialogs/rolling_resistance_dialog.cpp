/*
 * Edits the five rolling resistance values through a scaled record and offers defaults worked out
 * on a scratch vehicle. edit_rolling_resistance fills the record from the vehicle, the dialog's
 * controls are loaded from it and read back into it, and write_back stores it in the vehicle
 * unless the run was cancelled. Defaults takes a similar way, from the scratch vehicle through a
 * record of its own to the controls.
 */
#include "ui/dialogs/rolling_resistance_dialog.h"

#include "model/derived.h"
#include "model/vehicle_record.h"
#include "platform/tv/controls/button.h"
#include "platform/tv/controls/static_text.h"
#include "platform/tv/controls/label.h"
#include "ui/dialogs/dialog_controls.h"
#include "ui/dialogs/editing_commands.h"
#include "ui/input_real.h"
#include "ui/interface_helpers.h"

namespace kv::ui {

using tv::TRect;

TRollingResistanceDialog::TRollingResistanceDialog(const model::TVehicle& vehicle)
    : TDialog(TRect(0, 0, 70, 18), "Rolling Resistance"), scratch_(std::make_unique<model::TVehicle>()) {
    options |= tv::ofCentered;
    helpCtx = hcRollingResistance;
    scratch_->Init("");
    // Copied after Init, so that the vehicle's data replaces whatever Init put there.
    scratch_->data = vehicle.data;

    Insert(new tv::TStaticText(TRect(1, 1, 69, 2), "\x03Rolling Resistance = Coast Resistance + Tractive Correction."));
    Insert(new tv::TStaticText(TRect(1, 2, 69, 3), "Coast Resistance = Weight *(RLO + RL1*MPH+ RL2*MPH\xFD"));
    // Checked on OK only.
    auto field = [this](int y, int x, int max_len, std::string_view pic, const Real& min, const Real& max,
                        std::string_view text) {
        TInputReal* line =
            insert_real_field(*this, TRect(x, y, 22, y + 1), max_len, pic, true, min, max, tv::hcNoContext);
        Insert(new tv::TLabel(TRect(1, y, x, y + 1), text, line));
    };
    // The five fields are inserted in the record's order, rl0, rl1, rl2, a, b, because values are
    // transferred in order of insertion. An rl0 of 0.015 appears as 1.5, and the upper limit of
    // 9.999 stands for 0.09999.
    field(4, 15, 5, "[#][.#[#[#]]]", 0, 9.999_fl, " RL~0~ * 1E2");
    field(5, 15, 5, "[#][.#[#[#]]]", 0, 9.999_fl, " RL~1~ * 1E4");
    field(6, 15, 5, "[#][.#[#[#]]]", 0, 9.999_fl, " RL~2~ * 1E6");
    Insert(new tv::TStaticText(TRect(1, 8, 69, 10),
                               "Tractive Correction = Fg*(a+b*Wdr)/(Loaded Tire Radius(ft))\r"
                               " Fg = Thrust (lbs), Wdr = Dynamic Weight on drive wheels(lbs)"));
    field(11, 14, 6, "[-][#][.#[#[#]]]", -0.1_fl, 0, " ~a~ ");
    field(12, 14, 6, "[#][.#[#[#[#]]]]", 0.0001_fl, 9.999_fl, " ~b~      ");

    const int y = size.y - 3;
    Insert(new tv::TButton(TRect(1, y, 13, y + 2), "De~f~aults", cmRollingResistanceDefaults, tv::bfNormal));
    Insert(new tv::TButton(TRect(20, y, 30, y + 2), "O~k~", tv::cmOK, tv::bfDefault));
    Insert(new tv::TButton(TRect(32, y, 42, y + 2), "~C~ancel", tv::cmCancel, tv::bfNormal));
    Insert(new tv::TButton(TRect(44, y, 54, y + 2), "~H~elp", tv::cmHelp, tv::bfNormal));

    SelectNext(true);
}

void TRollingResistanceDialog::HandleEvent(tv::TEvent& event) {
    // Called ahead of the base class, so that it sees the arrow keys before the focused control
    // can use them.
    dialog_arrow_keys(event);
    TDialog::HandleEvent(event);
    if (event.what != tv::evCommand && event.what != tv::evBroadcast) return;
    switch (event.message.command) {
    case tv::cmReleasedFocus:  // nothing here derives from a field
        ClearEvent(event);
        break;
    case cmRollingResistanceDefaults:
        Defaults();
        ClearEvent(event);
        break;
    default: break;
    }
}

// The fields show scaled numbers, so the scratch data has to pass through a record; given to
// SetData directly, it would not match them. All five fields are replaced.
void TRollingResistanceDialog::Defaults() {
    model::reset_rolling_resistance(*scratch_);
    model::TRollingResistanceRec rec;
    rec.fill(scratch_->data);
    SetData(rec.bytes.data());
    Redraw();
}

void edit_rolling_resistance(model::TVehicle& v) {
    model::TRollingResistanceRec rec;
    rec.fill(v.data);
    // rec has to live through the whole run, since the controls are read back into it at the end.
    if (execute_dialog(new TRollingResistanceDialog(v), rec.bytes.data()) != tv::cmCancel) rec.write_back(v.data);
}

}  // namespace kv::ui
