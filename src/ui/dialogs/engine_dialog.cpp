/*
 * Edits a vehicle's torque table and builds the torque curve on a scratch copy while the user
 * works. Leaving an edited torque or horsepower field recomputes its partner in the same row,
 * straight from field to field. The larger calculations read the controls into the scratch copy's
 * engine slice, work there and load the controls again. On OK, Valid writes the fit results into
 * the live vehicle itself, and the values of the controls follow when ExecuteDialog reads them
 * into the live engine slice.
 */
#include "ui/dialogs/engine_dialog.h"

#include <algorithm>
#include <cstring>

#include "model/number_format.h"
#include "model/torque_fit.h"
#include "model/torque_model.h"
#include "model/units.h"
#include "platform/tv/controls/app_services.h"
#include "platform/tv/controls/button.h"
#include "platform/tv/controls/cluster.h"
#include "platform/tv/controls/label.h"
#include "platform/tv/controls/msgbox.h"
#include "platform/tv/controls/program.h"
#include "platform/tv/views/desktop.h"
#include "platform/tv/controls/static_text.h"
#include "platform/term/keys.h"
#include "plot/engine_graph.h"
#include "ui/dialogs/dialog_fields.h"
#include "ui/dialogs/editing_commands.h"
#include "ui/vehicle_window.h"

namespace kv::ui {

namespace {

using model::TVehicleData;

constexpr int table_rows = 10;
// One to five digits: the brackets nest, so each further digit is optional but needs the one
// before it.
constexpr const char* whole_pic = "#[#[#[#[#]]]]";

TRealRangeValidator* whole_range(bool auto_fill, int max) { return new TRealRangeValidator(whole_pic, auto_fill, 0, max); }

// The fit's outcome as the user is told it.
struct TFitMessage {
    const char* text;
    std::uint16_t help_ctx;
};

// A code without a case of its own, fit_ok among them, gets the too-few-points text, so callers
// pass failures only. The literals are split after \x03 where an E follows, because a hex escape
// takes in all the hex digits after it: \x03E would be the single character 0x3E.
TFitMessage fit_message(std::uint8_t code) {
    switch (code) {
    case model::fit_falls_before_peak:
        return {"\x03" "Error occurred while\x0D\x03generating the torque curve.\x0D"
                "\x03Negative torque curve slope before the Torque Peak.",
                hcFitSlope};
    case model::fit_rises_after_peak:
        return {"\x03" "Error occurred while\x0D\x03generating the torque curve.\x0D"
                "\x03Positive torque curve slope after the Torque Peak.",
                hcFitSlope};
    case model::fit_negative_peak:
        return {"\x03" "Error occurred while\x0D\x03generating the torque curve.\x0D\x03Negative Peak HP or Torque.",
                hcFitNegativePeak};
    case model::fit_never_tapers:
        return {"\x03The Torque Curve never tapers off.  Define another point at at higher RPM", hcFitNeverTapers};
    default:
        return {"\x03Not enough torque points supplied to generate a torque curve.", hcFitTooFewPoints};
    }
}

void show_fit_message(std::uint8_t code) {
    const TFitMessage m = fit_message(code);
    tv::message_box_help(m.text, {}, tv::mfWarning | tv::mfOKButton, m.help_ctx);
}

}  // namespace

// The order of insertion is part of the data format. GetData and SetData go through the controls
// in that order, so the table row by row, the four peaks, the multiplier and the curve buttons
// must follow the layout of the vehicle's engine slice. Static texts, labels and push buttons
// carry no data.
TEngineDialog::TEngineDialog(model::TVehicle& live)
    : TDialog(tv::TRect(1, 1, 46, 24), "Engine"),
      live_record(&live.data),
      scratch_vehicle(std::make_unique<model::TVehicle>()) {
    options |= tv::ofCentered;
    helpCtx = hcEngineDialog;
    scratch_vehicle->data = live.data;

    Insert(new tv::TStaticText(tv::TRect(2, 1, 27, 2), " RPM     Torque      HP "));
    for (int r = 0; r < table_rows; ++r) {
        static constexpr int column_x[3] = {2, 11, 20};
        static constexpr int column_max[3] = {99999, 99998, 99998};
        static constexpr std::uint16_t column_help[3] = {hcEngineRpm, hcEngineTorque, hcEngineHp};
        for (int c = 0; c < 3; ++c) {
            auto* f = new TInputReal(tv::TRect(column_x[c], r + 2, column_x[c] + 7, r + 3), 5,
                                      whole_range(true, column_max[c]));
            f->helpCtx = column_help[c];
            // Row and column fold into one index: the torque field of the third row has r = 2 and
            // c = 1 and lands at 7. HandleEvent gets the column back as the index modulo 3.
            table_[r * 3 + c] = f;
            Insert(f);
        }
    }
    Insert(new tv::TStaticText(tv::TRect(1, 16, 23, 17), "Corrected Engine Peaks"));
    // Each peak: its field, its range's top and the unit text after it.
    struct Peak {
        int x, y, max;
        int unit_x, unit_w;
        const char* unit;
    };
    // Each value is followed by the rpm it occurs at, so the first two entries read like "400
    // LB.FT. at 3200 RPM".
    static constexpr Peak peak_rows[4] = {{5, 17, 99997, 13, 9, "LB.FT. at"},
                                          {23, 17, 99996, 31, 3, "RPM"},
                                          {5, 18, 99995, 13, 9, " HP    at"},
                                          {23, 18, 99994, 31, 3, "RPM"}};
    for (int k = 0; k < 4; ++k) {
        const Peak& p = peak_rows[k];
        peaks_[k] = new TInputReal(tv::TRect(p.x, p.y, p.x + 7, p.y + 1), 5, whole_range(false, p.max));
        peaks_[k]->options &= static_cast<std::uint16_t>(~tv::ofSelectable);  // shown only
        Insert(peaks_[k]);
        Insert(new tv::TStaticText(tv::TRect(p.unit_x, p.y, p.unit_x + p.unit_w, p.y + 1), p.unit));
    }
    multiplier_ = new TInputReal(tv::TRect(20, 13, 26, 14), 4, new TRealRangeValidator("[#[#]][.#[#]]", false, 0, 99993));
    multiplier_->helpCtx = hcTorqueMultiplier;
    Insert(multiplier_);
    Insert(new tv::TLabel(tv::TRect(1, 13, 20, 14), "~T~orque Multiplier", multiplier_));
    Insert(new tv::TStaticText(tv::TRect(7, 14, 42, 15),
                               "Power Factor " + fix(live.data.power_factor(), 5, 2) + "  (Atmospheric)"));

    const int h = size.y;
    Insert(new tv::TButton(tv::TRect(4, h - 3, 12, h - 1), "O~k~", tv::cmOK, tv::bfDefault));
    Insert(new tv::TButton(tv::TRect(12, h - 3, 21, h - 1), "Cancel", tv::cmCancel, tv::bfNormal));
    Insert(new tv::TButton(tv::TRect(21, h - 3, 30, h - 1), "~H~elp", tv::cmHelp, tv::bfNormal));
    Insert(new tv::TButton(tv::TRect(34, h - 3, 43, h - 1), "Gra~p~h", cmGraph, tv::bfNormal));
    Insert(new tv::TButton(tv::TRect(28, 2, 43, 4), "~R~aise Rpm", cmRaiseRpm, tv::bfNormal));
    Insert(new tv::TButton(tv::TRect(28, 4, 43, 6), "~L~ower Rpm", cmLowerRpm, tv::bfNormal));
    Insert(new tv::TButton(tv::TRect(28, 6, 43, 8), "~Z~ero Entries", cmZeroEntries, tv::bfNormal));
    Insert(new tv::TButton(tv::TRect(28, 8, 43, 10), "Re~C~alculate", cmRecalculate, tv::bfNormal));
    // The position of the chosen button is what is stored as the curve type, so these two texts
    // must stay in the order of the model's curve codes.
    auto* curve = new tv::TRadioButtons(tv::TRect(27, 11, 43, 13), {"Polynomial Fit", "Interpolate Data"});
    curve->helpCtx = hcCurveGeneration;
    Insert(curve);
    Insert(new tv::TLabel(tv::TRect(27, 10, 44, 11), "Curve ~G~eneration", curve));

    SelectNext(true);
}

// The same offset as in the record execute_engine_dialog passes, so one set of controls fits both
// the scratch copy and the live vehicle.
std::uint8_t* TEngineDialog::scratch_slice() { return &scratch_vehicle->data.bytes[model::engine_rec_offset]; }

int TEngineDialog::table_index(const tv::TView* p) const {
    const auto it = std::find(table_.begin(), table_.end(), p);
    return it == table_.end() ? -1 : static_cast<int>(it - table_.begin());
}

// Leaving the field sends cmReleasedFocus, and HandleEvent brings its row up to date before action
// reads the controls. Without the first move, action would work with the partner value from before
// the edit.
template <class F>
void TEngineDialog::after_focus_release(F action) {
    SelectNext(true);
    action();
    SelectNext(false);
}

void TEngineDialog::HandleEvent(tv::TEvent& event) {
    // The base class goes first; an event it has used up no longer matches the tests below.
    TDialog::HandleEvent(event);
    if (event.what & (tv::evCommand | tv::evBroadcast)) {
        switch (event.message.command) {
        case tv::cmReleasedFocus: {
            const int i = table_index(static_cast<tv::TView*>(event.message.infoPtr));
            // Views outside the table and the rpm column are passed over: a new rpm does not by
            // itself change the torque or horsepower of its row here.
            if (i < 0 || i % 3 == 0) break;
            TInputReal* f = table_[i];
            if (f->edited()) {
                if (i % 3 == 2)
                    RecalculateTorque(f);
                else
                    RecalculateHp(f);
            }
            ClearEvent(event);
            break;
        }
        case cmRecalculate:
            after_focus_release([this] { Recalculate(); });
            ClearEvent(event);
            break;
        case cmRaiseRpm:
            after_focus_release([this] { RaiseLowerRpm(0); });
            ClearEvent(event);
            break;
        case cmLowerRpm:
            after_focus_release([this] { RaiseLowerRpm(1); });
            ClearEvent(event);
            break;
        case cmZeroEntries:
            // Needs no focus release, since the row that would be recomputed is cleared anyway.
            ZeroEntries();
            ClearEvent(event);
            break;
        case cmGraph:
            ShowGraph();
            ClearEvent(event);
            break;
        default:
            break;
        }
    }
    TableArrowKeys(event);
}

void TEngineDialog::TableArrowKeys(tv::TEvent& event) {
    if (event.what != tv::evKeyDown) return;
    const std::uint16_t key = event.keyDown.keyCode;
    if (key != tv::kbDown && key != tv::kbUp) return;
    const int i = table_index(current);
    if (key == tv::kbDown) {
        // Rows are three apart: from index 26, the horsepower of row 9, Down goes to 29, while 27
        // to 29 are the last row and leave the table. A view outside the table has index -1 and
        // goes the same way.
        if (i >= 0 && i < (table_rows - 1) * 3)
            table_[i + 3]->Select();
        else
            SelectNext(true);
    } else {
        if (i >= 3)
            table_[i - 3]->Select();
        else
            SelectNext(false);
    }
    ClearEvent(event);
}

// Horsepower is column 2, so its rpm lies two fields back and its torque one back. At half of
// lbft_rpm_per_hp revolutions, 100 hp gives a torque of 200. A row without rpm gets 0, which
// avoids dividing by zero.
void TEngineDialog::RecalculateTorque(TInputReal* hp_field) {
    const int i = table_index(hp_field);
    const Real rpm = field_value(table_[i - 2]);
    const Real hp = field_value(hp_field);
    const Float torque = rpm > 0 ? hp * model::lbft_rpm_per_hp / rpm : Float(0);
    set_field_value(table_[i - 1], torque);
    table_[i - 1]->DrawView();
}

// The inverse, starting from column 1: rpm is one field back and horsepower one ahead. A torque of
// 200 at half of lbft_rpm_per_hp gives 100 hp again.
void TEngineDialog::RecalculateHp(TInputReal* torque_field) {
    const int i = table_index(torque_field);
    const Real rpm = field_value(table_[i - 1]);
    const Real torque = field_value(torque_field);
    const Float hp = rpm > 0 ? torque * rpm / model::lbft_rpm_per_hp : Float(0);
    set_field_value(table_[i + 1], hp);
    table_[i + 1]->DrawView();
}

void TEngineDialog::Recalculate() {
    TVehicleData& s = scratch_vehicle->data;
    GetData(scratch_slice());
    // Must come before both branches, since the curve and the count of points are taken from the
    // packed table.
    model::pack_torque_table(s);
    if (s.curve_type() == model::curve_polynomial_fit) {
        s.set_fit_prior(0);
        std::uint8_t code;
        // At most three fits: a failure with prior 0 leads to 1, then to 2, and a failure there
        // ends the loop with the prior left at 2. The code reported is that of the last attempt. A
        // prior that succeeds stays in the scratch record, from where Valid passes it on.
        while ((code = model::generate_torque_curve(s)) != model::fit_ok && s.fit_prior() < 2)
            s.set_fit_prior(static_cast<std::uint8_t>(s.fit_prior() + 1));
        if (code == model::fit_ok)
            s.set_curve_valid(true);
        else
            show_fit_message(code);
    } else if (s.curve_type() == model::curve_interpolate) {
        // The results of an earlier curve are cleared first, so that none of its peaks can remain
        // when the new points yield none.
        s.set_max_rpm(0);
        s.set_curve_valid(false);
        s.set_peak_torque_rpm(0);
        s.set_peak_hp_rpm(0);
        s.set_peak_torque(0);
        s.set_peak_hp(0);
        model::find_interpolated_peaks(*scratch_vehicle);
        if (s.torque_points() < 2) show_fit_message(model::fit_too_few_points);
    }
    // Puts the packed table and the new peaks into the controls. After OK these are the values
    // ExecuteDialog reads into the live slice.
    SetData(scratch_slice());
    DrawView();
}

void TEngineDialog::RaiseLowerRpm(int direction) {
    TVehicleData& s = scratch_vehicle->data;
    GetData(scratch_slice());
    const int step = direction == 0 ? 50 : -50;
    // Rows lacking an rpm or a torque are skipped, so an unused row stays at 0 instead of turning
    // into a point at 50 rpm. A point at 3000 moves to 3050 or 2950.
    for (int r = 1; r <= table_rows; ++r)
        if (s.tq_rpm(r) > 0 && s.tq_torque(r) > 0) s.set_tq_rpm(r, s.tq_rpm(r) + step);
    // The controls need the shifted points before the call below: Recalculate begins with GetData
    // and would read the old rpm values back over them.
    SetData(scratch_slice());
    Recalculate();
    DrawView();
}

// Nothing is recalculated, so the peaks keep the scratch copy's last values until the next
// calculation.
void TEngineDialog::ZeroEntries() {
    TVehicleData& s = scratch_vehicle->data;
    for (int r = 1; r <= table_rows; ++r) {
        s.set_tq_rpm(r, 0);
        s.set_tq_torque(r, 0);
        s.set_tq_hp(r, 0);
    }
    SetData(scratch_slice());
    DrawView();
}

void TEngineDialog::ShowGraph() {
    after_focus_release([this] { Recalculate(); });
    // A curve that could not be made has been reported by the recalculation already.
    const TVehicleData& s = scratch_vehicle->data;
    // Interpolation leaves curve_valid false, so that kind of curve is judged by its number of
    // points instead.
    if ((s.curve_type() == model::curve_polynomial_fit && s.curve_valid()) ||
        (s.curve_type() == model::curve_interpolate && s.torque_points() > 1))
        plot::graph_torque_curve(*scratch_vehicle);
    ShowCursor();
}

// An accepted OK runs the final calculation and stores in the live vehicle the results that have
// no control of their own. It returns true even when no curve could be made: the user has seen the
// message by then, and the table is kept.
bool TEngineDialog::Valid(std::uint16_t command) {
    if (command != tv::cmOK) return TDialog::Valid(command);
    // The field being edited releases the focus first, so that the value its row gets
    // from it is checked with the others. The peaks, shown only, are not checked.
    FocusNext(false);
    // The fields are checked before anything is stored, so a refused OK writes nothing to the live
    // vehicle.
    if (!TDialog::Valid(command)) return false;
    TVehicleData& s = scratch_vehicle->data;
    GetData(scratch_slice());
    model::pack_torque_table(s);
    live_record->set_torque_points(s.torque_points());
    SetData(scratch_slice());
    Recalculate();
    live_record->set_fit_prior(s.fit_prior());
    live_record->set_max_rpm(s.max_rpm());
    live_record->set_curve_valid(s.curve_valid());
    // as bytes: coefficients a failed fit kept are passed on exactly as they were read
    std::memcpy(&live_record->bytes[TVehicleData::torque_coef_at], &s.bytes[TVehicleData::torque_coef_at],
                4 * model::real_size);
    return true;
}

// The dialog and the record must refer to the same vehicle: Valid stores some results through
// live_record, and ExecuteDialog stores the rest through the slice.
std::uint16_t execute_engine_dialog(model::TVehicle& v) {
    return execute_dialog(new TEngineDialog(v), &v.data.bytes[model::engine_rec_offset]);
}

void edit_engine(model::TVehicle& v) {
    // The dialog belongs to a vehicle window. Reached without one, it says so and the
    // command ends: stopping the program would lose every other window's edits.
    if (find_vehicle_window(tv::TProgram::deskTop) == nullptr) {
        tv::MessageBox("\x03" "Engine Dialog Init. Error.", {}, tv::mfError | tv::mfOKButton);
        return;
    }
    // An edited table can raise the peak torque, so the check waits until the new values are in v.
    if (execute_engine_dialog(v) != tv::cmCancel) check_clutch_capacity(v, TClutchCheck::transmission_engine);
}

}  // namespace kv::ui
