/*
 * Edits a vehicle's moments of inertia and shows beside them what each gear's effective mass comes
 * to. The fields and the table both work from a scratch vehicle: when a control loses the focus,
 * its inertia block is read from the controls, the effective masses are computed, and fields and
 * table are brought up to date. The run itself is on the live vehicle's inertia block, so after OK
 * the masses are computed once more there.
 */
#include "ui/dialogs/rotational_inertia_dialog.h"

#include <string>

#include "model/derived.h"
#include "model/number_format.h"
#include "model/units.h"
#include "model/vehicle_record.h"
#include "platform/tv/controls/button.h"
#include "platform/tv/controls/static_text.h"
#include "platform/tv/views/format_str.h"
#include "platform/tv/controls/label.h"
#include "ui/dialogs/dialog_controls.h"
#include "ui/dialogs/editing_commands.h"
#include "ui/input_real.h"
#include "ui/interface_helpers.h"

namespace kv::ui {

using tv::TRect;

TMassEffectiveView::TMassEffectiveView(int y, int x, const model::TVehicle& vehicle)
    : TView(TRect(x, y, x + 23, y + 10)), vehicle_(vehicle) {}

void TMassEffectiveView::Draw() {
    const model::TVehicleData& v = vehicle_.data;
    const auto color = static_cast<std::uint8_t>(GetColor(1));
    tv::TDrawBuffer b;
    // Every row starts blank, so a short row (a light car's weight) shows nothing of
    // the longer row above it.
    auto put = [&](int x, int y, const std::string& text) {
        b.MoveChar(0, ' ', color, size.x);
        // Attribute 0 keeps the colour the blanks were given.
        b.MoveStr(0, text, 0);
        WriteLine(x, y, size.x, 1, b);
    };
    // Clears the rows that nothing below writes, such as those under the last gear of a gearbox
    // with few gears.
    for (int y = 0; y < size.y; ++y) put(0, y, "");
    put(7, 0, "Mass   Effective ");
    put(0, 1, "Gear  Factor   Weight");
    const Real weight = v.car_weight();
    const int gears = model::num_gears(vehicle_);
    for (int i = 1; i <= gears; ++i) {
        // Mass in slugs times g gives pounds. For a car of 3000 lb, an effective mass of 110 slugs
        // is about 3540 lb, a factor of 1.18.
        const Float effective_lb = v.effective_mass(i) * model::g_ft_per_s2;
        // Without a weight there is no factor to show.
        const std::string factor = weight != 0 ? fix(effective_lb / weight, 4, 2) : std::string();
        put(0, i + 1, tv::FormatStr("  %d  %6s  %7s  ", {long{i}, factor, fix(effective_lb, 5, 0)}));
    }
    put(0, 9, tv::FormatStr("Car Weight:  %d lbs.", {static_cast<long>(Round(weight))}));
}

TRotationalInertiaDialog::TRotationalInertiaDialog(const model::TVehicle& vehicle)
    : TDialog(TRect(0, 0, 60, 18), "Rotational Inertia"), scratch_(std::make_unique<model::TVehicle>()) {
    options |= tv::ofCentered;
    helpCtx = hcRotationalInertia;
    scratch_->Init("");
    // Replaces whatever Init put into the data, so it has to come second.
    scratch_->data = vehicle.data;

    // The table is given the scratch vehicle, not the caller's, so it can show the effect of
    // inertias that have not been accepted yet.
    table_ = new TMassEffectiveView(2, 35, *scratch_);
    Insert(table_);
    // Lines that only carry their values through the dialog: the effective masses, and
    // the transmission inertias of gears 2 to 6 (only the first gear's is edited).
    auto hidden = [this](int max_len, std::string_view pic, const Real& max) {
        insert_real_field(*this, TRect(0, 0, 60, 18), max_len, pic, true, 0, max, tv::hcNoContext)->Hide();
    };
    auto inertia = [this](int y, const Real& min, std::string_view text) {
        TInputReal* line =
            insert_real_field(*this, TRect(20, y, 27, y + 1), 5, "[#][.#[#[#]]]", true, min, 9.999_fl, tv::hcNoContext);
        Insert(new tv::TLabel(TRect(1, y, 20, y + 1), text, line));
    };
    // From here on the order of insertion must match the inertia block, hidden lines included: six
    // effective masses, the engine, the transmission's first gear, gears 2 to 6, the driveshaft
    // and the two pairs of wheels, 16 values in all. Leaving out a hidden line would shift the
    // values after it into the wrong fields.
    for (int i = 1; i <= 6; ++i) hidden(5, "[#][#][#][#][.#[#[#[#[#]]]]]", 1000);
    Insert(new tv::TStaticText(TRect(13, 2, 33, 4), "Moments of Inertia\r   (slug ft.\xFD)"));
    inertia(5, 0.001_fl, "~E~ngine/FlyWheel");
    inertia(6, 0.001_fl, "~T~ransmission ");
    for (int i = 2; i <= 6; ++i) hidden(5, "[#][.#[#[#]]]", 9.999_fl);
    inertia(7, 0.001_fl, "~D~riveShaft");
    inertia(8, 0.001_fl, "T~r~active Wheels");
    inertia(9, 0, "Dr~i~ven Wheels");

    const int h = size.y;
    Insert(new tv::TButton(TRect(9, h - 6, 21, h - 4), "De~f~aults", cmRotationalInertiaDefaults, tv::bfNormal));
    Insert(new tv::TButton(TRect(10, h - 3, 20, h - 1), "O~k~", tv::cmOK, tv::bfDefault));
    Insert(new tv::TButton(TRect(22, h - 3, 32, h - 1), "~C~ancel", tv::cmCancel, tv::bfNormal));
    Insert(new tv::TButton(TRect(34, h - 3, 44, h - 1), "~H~elp", tv::cmHelp, tv::bfNormal));

    SelectNext(true);
}

// The same offset as the block edit_rotational_inertia runs the dialog on, so the controls fit
// either vehicle.
std::uint8_t* TRotationalInertiaDialog::scratch_block() { return &scratch_->data.bytes[model::inertia_rec_offset]; }

void TRotationalInertiaDialog::HandleEvent(tv::TEvent& event) {
    dialog_arrow_keys(event);
    TDialog::HandleEvent(event);
    if (event.what != tv::evCommand && event.what != tv::evBroadcast) return;
    switch (event.message.command) {
    // Unlike in the Engine dialog, it does not matter here which control was left or whether it
    // was edited.
    case tv::cmReleasedFocus:
        Recalculate();
        ClearEvent(event);
        break;
    case cmRotationalInertiaDefaults:
        Defaults();
        ClearEvent(event);
        break;
    default: break;
    }
}

// GetData also brings back the old masses from the hidden lines, so the calculation has to follow
// it. SetData then gives those lines the new masses, and the table, which reads the scratch
// vehicle, needs only a redraw.
void TRotationalInertiaDialog::Recalculate() {
    GetData(scratch_block());
    model::calc_effective_mass(*scratch_);
    SetData(scratch_block());
    table_->DrawView();
}

// Reads the controls first, so that a value the reset does not set keeps what was typed.
void TRotationalInertiaDialog::Defaults() {
    GetData(scratch_block());
    model::reset_rotational_inertia(*scratch_);
    SetData(scratch_block());
    Redraw();
}

void edit_rotational_inertia(model::TVehicle& v) {
    // The last field may not have released the focus before OK, in which case the masses read from
    // the hidden lines are older than the inertias. Computing them again from the stored block
    // makes the two agree.
    if (execute_dialog(new TRotationalInertiaDialog(v), &v.data.bytes[model::inertia_rec_offset]) == tv::cmOK)
        model::calc_effective_mass(v);
}

}  // namespace kv::ui
