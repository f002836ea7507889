#include "ui/dialogs/rotational_inertia_dialog.h"

#include <string>

#include "model/derived.h"
#include "model/number_format.h"
#include "model/vehicle_record.h"
#include "platform/tv/controls/button.h"
#include "platform/tv/controls/static_text.h"
#include "platform/tv/views/format_str.h"
#include "ui/dialogs/dialog_fields.h"
#include "ui/dialogs/editing_commands.h"
#include "ui/input_real.h"
#include "ui/interface_helpers.h"

namespace kv::ui {

using tv::TRect;

namespace {

const Float lb_per_slug = 32.174_fl;

TInputReal* inertia_line(const TRect& r, const Float& min) {
    return new TInputReal(r, 5, new TRealRangeValidator("[#][.#[#[#]]]", true, min, 9.999_fl));
}

// A line that only carries its value through the dialog.
TInputReal* hidden(TInputReal* line) {
    line->Hide();
    return line;
}

}  // namespace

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
        b.MoveStr(0, text, 0);
        WriteLine(x, y, size.x, 1, b);
    };
    for (int y = 0; y < size.y; ++y) put(0, y, "");
    put(7, 0, "Mass   Effective ");
    put(0, 1, "Gear  Factor   Weight");
    const Real weight = v.car_weight();
    const int gears = model::num_gears(vehicle_);
    for (int i = 1; i <= gears; ++i) {
        const Float effective_lb = v.effective_mass(i) * lb_per_slug;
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
    scratch_->data = vehicle.data;

    table_ = new TMassEffectiveView(2, 35, *scratch_);
    Insert(table_);
    for (int i = 1; i <= 6; ++i)
        Insert(hidden(new TInputReal(TRect(0, 0, 60, 18), 5,
                                     new TRealRangeValidator("[#][#][#][#][.#[#[#[#[#]]]]]", true, 0, 1000))));
    Insert(new tv::TStaticText(TRect(13, 2, 33, 4), "Moments of Inertia\r   (slug ft.\xFD)"));
    insert_labelled(*this, inertia_line(TRect(20, 5, 27, 6), 0.001_fl), TRect(1, 5, 20, 6), "~E~ngine/FlyWheel");
    insert_labelled(*this, inertia_line(TRect(20, 6, 27, 7), 0.001_fl), TRect(1, 6, 20, 7), "~T~ransmission ");
    // Only the first gear's transmission inertia is edited; the others keep theirs.
    for (int i = 2; i <= 6; ++i) Insert(hidden(inertia_line(TRect(1, 6, 20, 7), 0)));
    insert_labelled(*this, inertia_line(TRect(20, 7, 27, 8), 0.001_fl), TRect(1, 7, 20, 8), "~D~riveShaft");
    insert_labelled(*this, inertia_line(TRect(20, 8, 27, 9), 0.001_fl), TRect(1, 8, 20, 9), "T~r~active Wheels");
    insert_labelled(*this, inertia_line(TRect(20, 9, 27, 10), 0), TRect(1, 9, 20, 10), "Dr~i~ven Wheels");

    const int h = size.y;
    Insert(new tv::TButton(TRect(9, h - 6, 21, h - 4), "De~f~aults", cmRotationalInertiaDefaults, tv::bfNormal));
    Insert(new tv::TButton(TRect(10, h - 3, 20, h - 1), "O~k~", tv::cmOK, tv::bfDefault));
    Insert(new tv::TButton(TRect(22, h - 3, 32, h - 1), "~C~ancel", tv::cmCancel, tv::bfNormal));
    Insert(new tv::TButton(TRect(34, h - 3, 44, h - 1), "~H~elp", tv::cmHelp, tv::bfNormal));

    SelectNext(true);
}

std::uint8_t* TRotationalInertiaDialog::scratch_block() { return &scratch_->data.bytes[model::inertia_rec_offset]; }

void TRotationalInertiaDialog::HandleEvent(tv::TEvent& event) {
    dialog_arrow_keys(event);
    TDialog::HandleEvent(event);
    if (event.what != tv::evCommand && event.what != tv::evBroadcast) return;
    switch (event.message.command) {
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

void TRotationalInertiaDialog::Recalculate() {
    GetData(scratch_block());
    model::calc_effective_mass(*scratch_);
    SetData(scratch_block());
    table_->DrawView();
}

void TRotationalInertiaDialog::Defaults() {
    GetData(scratch_block());
    model::reset_rotational_inertia(*scratch_);
    SetData(scratch_block());
    Redraw();
}

void edit_rotational_inertia(model::TVehicle& v) {
    if (execute_dialog(new TRotationalInertiaDialog(v), &v.data.bytes[model::inertia_rec_offset]) == tv::cmOK)
        model::calc_effective_mass(v);
}

}  // namespace kv::ui
