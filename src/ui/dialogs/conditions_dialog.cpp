/*
 * Runs the weather dialog and keeps its dependent fields in step. A field that releases the focus
 * makes HandleEvent send a second broadcast, which comes back to the dialog, validates it and
 * calls Recalculate. Recalculate and StandardDay both read every line into a scratch record,
 * change it through the accessors and write every line back, so the vehicle's own record plays no
 * part while the dialog is open. edit_conditions runs the dialog on that record and then brings
 * the engine figures up to date.
 */
#include "ui/dialogs/conditions_dialog.h"

#include "model/atmosphere.h"
#include "model/torque_model.h"
#include "model/units.h"
#include "model/vehicle_record.h"
#include "platform/tv/controls/button.h"
#include "platform/tv/controls/label.h"
#include "ui/dialogs/dialog_controls.h"
#include "ui/dialogs/editing_commands.h"
#include "ui/input_real.h"
#include "ui/interface_helpers.h"

namespace kv::ui {

using tv::TRect;

namespace {

// The data of all eight lines, read through the record's accessors.
model::TVehicleData read_fields(tv::TGroup& g) {
    // A whole vehicle record serves as the buffer because the dialog's data lies at its very
    // start: eight Real48 values of 6 bytes fill the first 48 bytes, where the weather accessors
    // look.
    model::TVehicleData rec;
    g.GetData(rec.bytes.data());
    return rec;
}

}  // namespace

// The number lines must be inserted in the order of the record's values, since the group transfers
// its data in insertion order. Labels and buttons add no data.
TConditionsDialog::TConditionsDialog() : TDialog(TRect(0, 0, 28, 19), "Conditions") {
    options |= tv::ofCentered;
    helpCtx = hcConditions;

    // Every editable field is checked as the focus leaves it.
    auto field = [this](const TRect& r, int max_len, int min, int max, std::uint16_t help, const TRect& label,
                        std::string_view text) {
        TInputReal* line = insert_int_field(*this, r, max_len, min, max, help);
        line->options |= tv::ofValidate;
        Insert(new tv::TLabel(label, text, line));
        return line;
    };
    field(TRect(15, 2, 23, 3), 6, -20000, 35000, hcElevation, TRect(1, 2, 15, 3), "~E~levation:");
    temperature_line_ = field(TRect(18, 3, 23, 4), 3, -460, 150, hcTemperature, TRect(1, 3, 17, 4), "~T~emperature:");
    // The picture takes one or two digits and up to two decimals, so the longest entry, 99.99,
    // just fills the five characters.
    TInputReal* barometer =
        insert_real_field(*this, TRect(16, 4, 23, 5), 5, "#[#][.#[#]]", false, 5, 99.99_fl, hcBarometer);
    barometer->options |= tv::ofValidate;
    Insert(new tv::TLabel(TRect(1, 4, 15, 5), "~B~arometer:", barometer));
    dewpoint_line_ = field(TRect(17, 5, 23, 6), 4, -460, 150, hcDewpoint, TRect(1, 5, 16, 6), "~D~ewpoint:");
    humidity_line_ = field(TRect(18, 6, 23, 7), 3, 0, 100, hcHumidity, TRect(1, 6, 17, 7), "H~u~midity(%):");
    field(TRect(18, 7, 23, 8), 3, 0, 360, hcWindDirection, TRect(1, 7, 17, 8), "~W~ind Direction:");
    field(TRect(18, 8, 23, 9), 3, 0, 100, hcWindSpeed, TRect(1, 8, 15, 9), "W~i~nd Speed:");
    // Shown, never focused: it follows from the other fields.
    TInputReal* factor =
        insert_real_field(*this, TRect(16, 10, 23, 11), 5, "#[#][.#[#]]", true, 0, 99.99_fl, tv::hcNoContext);
    // It still carries data although it cannot be selected, and it stays the eighth value of the
    // record. The cast is needed because ~ widens the flag to int.
    factor->options &= static_cast<std::uint16_t>(~tv::ofSelectable);
    Insert(new tv::TLabel(TRect(1, 10, 15, 11), "Power Factor:", factor));

    auto* standard = new tv::TButton(TRect(4, 12, 20, 14), "~S~tandard Day", cmStandardDay, tv::bfNormal);
    standard->helpCtx = hcStandardDay;
    Insert(standard);
    const int h = size.y;
    Insert(new tv::TButton(TRect(1, h - 5, 13, h - 3), "O~k~", tv::cmOK, tv::bfDefault));
    Insert(new tv::TButton(TRect(15, h - 5, 27, h - 3), "~C~ancel", tv::cmCancel, tv::bfNormal));
    auto* help = new tv::TButton(TRect(1, h - 3, 27, h - 1), "~H~elp", tv::cmHelp, tv::bfNormal);
    help->options |= tv::ofCenterX;
    Insert(help);

    SelectNext(true);
}

void TConditionsDialog::HandleEvent(tv::TEvent& event) {
    dialog_arrow_keys(event);
    // This comes before the base class sees the command, so that focus releases caused by the
    // closing find the flag already cleared.
    if (event.what == tv::evCommand && event.message.command == tv::cmCancel) recalc_enabled_ = false;
    TDialog::HandleEvent(event);
    if (event.what != tv::evCommand && event.what != tv::evBroadcast) return;
    switch (event.message.command) {
    case tv::cmReleasedFocus: {
        // Only a view of this dialog counts, not the dialog itself losing the focus.
        const auto* left = static_cast<const tv::TView*>(event.message.infoPtr);
        // The message goes to the modal view, which is this dialog while it runs, and re-enters
        // HandleEvent as cmConditionsFieldLeft.
        if (recalc_enabled_ && left != nullptr && left->owner == this)
            tv::Message(TopView(), tv::evBroadcast, cmConditionsFieldLeft, event.message.infoPtr);
        break;
    }
    case cmConditionsFieldLeft:
        // The whole dialog is asked, so a refusal by another view also holds back the
        // recalculation. A release that happens during validation is dropped here.
        if (!validating_ && Valid(cmConditionsFieldLeft)) Recalculate(event.message.infoPtr);
        ClearEvent(event);
        break;
    case cmStandardDay:
        StandardDay();
        ClearEvent(event);
        break;
    default: break;
    }
}

// A field refused while the dialog validates (a field left, or OK) takes the focus, and
// the field that had it releases it: that release must not validate again, or each
// range box closed would open the next.
bool TConditionsDialog::Valid(std::uint16_t command) {
    // A nested call leaves the flag alone; only the outermost call clears it.
    if (validating_) return TDialog::Valid(command);
    validating_ = true;
    const bool valid = TDialog::Valid(command);
    validating_ = false;
    return valid;
}

void TConditionsDialog::Recalculate(const void* left_view) {
    using namespace model;
    TVehicleData r = read_fields(*this);
    // A new temperature keeps the dewpoint and moves the humidity, while a new humidity keeps the
    // temperature and moves the dewpoint. Leaving another field changes neither by these formulas.
    if (left_view == dewpoint_line_ || left_view == temperature_line_)
        r.set_humidity(humidity_from_dewpoint(r.temperature(), r.dewpoint()));
    else if (left_view == humidity_line_)
        r.set_dewpoint(dewpoint_from_humidity(r.humidity(), r.temperature()));
    // Saturated air has its dewpoint at its temperature, so that value is copied instead of
    // relying on the formula's rounding.
    if (r.humidity() == 100) r.set_dewpoint(r.temperature());
    // A correction of 0 or below gives the floor too: it has no usable reciprocal.
    const Real correction = power_correction(r.temperature(), r.humidity(), r.barometer(), r.elevation());
    // A correction of 1.25 gives a factor of 0.8. A result of 0 or less becomes 0.01, the smallest
    // nonzero value the line's two decimals can show.
    Real pf = correction > 0 ? Float(1 / correction) : Float(0);
    if (pf <= 0) pf = 0.01_fl;
    r.set_power_factor(pf);
    SetData(r.bytes.data());
    Redraw();
}

void TConditionsDialog::StandardDay() {
    using namespace model;
    // Starting from the current lines is what keeps the wind as typed.
    TVehicleData r = read_fields(*this);
    r.set_elevation(0);
    r.set_temperature(model::standard_temperature_f);
    r.set_barometer(model::standard_barometer_inhg);
    r.set_humidity(0);
    r.set_dewpoint(dewpoint_from_humidity(0, model::standard_temperature_f));
    // The correction itself, which is 1 for these conditions.
    r.set_power_factor(power_correction(model::standard_temperature_f, 0, model::standard_barometer_inhg, 0));
    SetData(r.bytes.data());
    Redraw();
}

void edit_conditions(model::TVehicle& v) {
    // Cancel skips the recalculation of the peaks, but the clutch check below runs either way,
    // after any new peaks are in place.
    if (execute_dialog(new TConditionsDialog, &v.data.bytes[model::conditions_rec_offset]) != tv::cmCancel)
        model::recalculate_engine_peaks(v);
    check_clutch_capacity(v, TClutchCheck::conditions);
}

}  // namespace kv::ui
