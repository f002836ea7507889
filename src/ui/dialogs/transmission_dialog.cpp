/*
 * Edits a vehicle's gearbox through a TTransRec and then brings the values that hang on the gears
 * up to date. A change of the type buttons is sent to the dialog as cmTransmissionType; the dialog
 * routes it to its views, where a TTransmissionLabel takes it and has the dialog show the rows of
 * that type. The cmTransmissions button opens the pick list, whose choice is laid over the record
 * on screen. Nothing reaches the vehicle until edit_transmission gets cmOK. The order in which the
 * controls are inserted is the layout of the record.
 */
#include "ui/dialogs/transmission_dialog.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "model/derived.h"
#include "platform/tv/controls/button.h"
#include "platform/tv/controls/static_text.h"
#include "ui/dialogs/editing_commands.h"
#include "ui/dialogs/transmission_presets.h"

namespace kv::ui {

namespace {

// Where the fields a pick replaces lie in a TTransRec.
constexpr std::size_t type_at = 0, type_size = 2;
// With 6-byte Reals the ratios fill bytes 2 to 37, the final drive 38 to 43 and the differential
// 44 and 45, so the efficiencies start at 46. The final drive and the differential thus lie
// outside both copied ranges.
constexpr std::size_t ratios_at = 2, efficiencies_at = 46, gears_size = 6 * model::real_size;

// The largest number that the ratio masks, one digit and three decimals, can hold.
const Real max_ratio = 9.999_fl;

tv::TLabel* insert_label(tv::TGroup& g, tv::TLabel* label) {
    g.Insert(label);
    return label;
}

}  // namespace

// Without an owner there is no dialog to tell, so a change before insertion does nothing. A value
// other than manual counts as automatic.
void TTransmissionTypeButtons::Changed() {
    if (owner == nullptr) return;
    std::uint16_t type = value == model::trans_manual ? model::trans_manual : model::trans_automatic;
    // Message returns after the handlers have run, so the address of a local is enough; a receiver
    // must not keep the pointer.
    tv::Message(owner, tv::evCommand, cmTransmissionType, &type);
    // Comes last, so the focus ends on the buttons after rows have been hidden and shown.
    Focus();
}

void TTransmissionLabel::HandleEvent(tv::TEvent& event) {
    TLabel::HandleEvent(event);
    if (event.what != tv::evCommand || event.message.command != cmTransmissionType) return;
    const auto* type = static_cast<const std::uint16_t*>(event.message.infoPtr);
    if (auto* dialog = dynamic_cast<TTransmissionDialog*>(owner))
        dialog->ShowTypeRows(type != nullptr && *type == model::trans_automatic);
    // Cleared so that the other five labels of this class do not arrange the rows again.
    ClearEvent(event);
}

// Each control with data takes the next place in the TTransRec: type, ratios, final drive,
// differential, efficiencies, then the rows of both gearbox types. Moving an Insert call shifts
// the places after it and breaks the offsets PickTransmission copies by.
TTransmissionDialog::TTransmissionDialog() : TDialog(tv::TRect(0, -1, 59, 22), "Transmission") {
    options |= tv::ofCentered;
    helpCtx = hcTransmissionDialog;

    type_buttons = new TTransmissionTypeButtons(tv::TRect(1, 1, 54, 2),
                                                {"~M~anual Transmission", "~A~utomatic Transmission"});
    type_buttons->options |= tv::ofCenterX;
    type_buttons->helpCtx = hcTransmissionType;
    Insert(type_buttons);

    static const char* const gear_labels[6] = {"~F~irst Gear", "~S~econd Gear", "~T~hird Gear",
                                               "Fo~u~rth Gear", "F~i~fth Gear", "Sixth ~G~ear"};
    for (int i = 0; i < 6; ++i) {
        const int row = 4 + i;
        // A first gear of 0 is refused; a later 0 marks a gear the gearbox does not have.
        const Real min = i == 0 ? Real(0.1_fl) : Real(0);
        auto* ratio = insert_real_field(*this, tv::TRect(15, row, 22, row + 1), 6, "[#][.#[#][#]]", false, min,
                                        max_ratio, static_cast<std::uint16_t>(hcGearRatioFirst + i));
        Insert(new tv::TLabel(tv::TRect(1, row, 15, row + 1), gear_labels[i], ratio));
        if (i == 0) Insert(new tv::TStaticText(tv::TRect(15, 3, 21, 4), "Ratio"));
    }
    auto* final_drive = insert_real_field(*this, tv::TRect(20, 11, 27, 12), 6, "[#][.#[#][#]]", false, 0.75_fl,
                                          max_ratio, hcFinalDriveRatio);
    Insert(new tv::TLabel(tv::TRect(1, 11, 20, 12), "Final ~D~rive Ratio", final_drive));
    auto* differential = new tv::TRadioButtons(tv::TRect(1, 12, 25, 14), {"Open Differential", "Limited Slip"});
    differential->helpCtx = hcDifferential;
    Insert(differential);

    // A loop of its own, though the rows match the ratios: in the record the efficiencies come
    // after the final drive and the differential.
    for (int i = 0; i < 6; ++i) {
        const int row = 4 + i;
        auto* efficiency = insert_real_field(*this, tv::TRect(30, row, 36, row + 1), 4, "[#][.#[#]]", true, 0.5_fl, 1,
                                             hcGearEfficiency);
        if (i == 0) Insert(new tv::TLabel(tv::TRect(27, 3, 38, 4), "~E~fficiency", efficiency));
    }
    insert_real_field(*this, tv::TRect(30, 11, 36, 12), 4, "[#][.#[#]]", true, 0.5_fl, 1, hcFinalDriveEfficiency);

    auto* converter = insert_real_field(*this, tv::TRect(35, 15, 42, 16), 6, "#[.#[#][#]]", true, 1, max_ratio,
                                        hcConverterMultiplier);
    trans_converter_label = insert_label(
        *this, new TTransmissionLabel(tv::TRect(1, 15, 35, 16), "Tor~q~ue Converter Multiplication", converter));
    auto* slippage =
        insert_real_field(*this, tv::TRect(35, 16, 42, 17), 6, "[#][#][.#[#]]", true, 0, 30, hcConverterSlippage);
    trans_slippage_label = insert_label(
        *this, new TTransmissionLabel(tv::TRect(1, 16, 35, 17), "Steady State Con~v~erter Slippage", slippage));
    auto* stall =
        insert_real_field(*this, tv::TRect(35, 17, 42, 18), 5, "#[#[#[#[#]]]]", true, 100, 40000, hcConverterStallSpeed);
    trans_stall_label =
        insert_label(*this, new TTransmissionLabel(tv::TRect(1, 17, 35, 18), "C~o~nverter Stall Speed (RPM)", stall));
    auto* clutch =
        insert_real_field(*this, tv::TRect(35, 15, 42, 16), 6, "#[#[#[#[#]]]]", true, 0, 99999, hcClutchCapacity);
    trans_clutch_label = insert_label(
        *this, new TTransmissionLabel(tv::TRect(1, 15, 32, 16), "~P~eak Clutch Capacity (Lb. Ft.)", clutch));
    auto* pump =
        insert_real_field(*this, tv::TRect(35, 18, 42, 19), 6, "[#][.#[#[#]]]", true, 0, 9.9999_fl, hcFrontPumpTorque);
    trans_pump_label =
        insert_label(*this, new TTransmissionLabel(tv::TRect(1, 18, 32, 19), "F~r~ont Pump Torque/(1000 RPM)", pump));
    // The index of the marked item is the schedule number that later selects the shift duration,
    // so the items must stay in the order of schedule_durations_s.
    auto* schedule =
        new tv::TRadioButtons(tv::TRect(18, 19, 42, 22), {"Stock/Street", "Firm/Performance", "Full Race"});
    schedule->helpCtx = hcShiftSchedule;
    Insert(schedule);
    trans_schedule_label =
        insert_label(*this, new TTransmissionLabel(tv::TRect(1, 19, 16, 20), "Shift Schedu~l~e", schedule));

    auto* presets = new tv::TButton(tv::TRect(40, 5, 57, 9), "Tra~n~smissions", cmTransmissions, tv::bfNormal);
    presets->helpCtx = hcTransmissionPresets;
    Insert(presets);
    Insert(new tv::TButton(tv::TRect(46, 11, 56, 13), "O~k~", tv::cmOK, tv::bfDefault));
    Insert(new tv::TButton(tv::TRect(46, 15, 56, 17), "~C~ancel", tv::cmCancel, tv::bfNormal));
    Insert(new tv::TButton(tv::TRect(46, 19, 56, 21), "~H~elp", tv::cmHelp, tv::bfNormal));

    SelectNext(true);
    SelectNext(true);
    // The rows of a manual until the data says otherwise, and the focus on the type.
    ShowTypeRows(false);
    type_buttons->Focus();
}

// Sets the visibility of all six rows outright instead of toggling it, so a repeated call for the
// same type leaves the same picture.
void TTransmissionDialog::ShowTypeRows(bool automatic) {
    const std::array<tv::TLabel*, 5> automatic_rows{trans_converter_label, trans_slippage_label, trans_stall_label,
                                                    trans_schedule_label, trans_pump_label};
    Lock();
    // The clutch row lies exactly on the converter row: the one to go is hidden first.
    if (automatic) {
        show_row(trans_clutch_label, false);
        for (tv::TLabel* label : automatic_rows) show_row(label, true);
    } else {
        for (tv::TLabel* label : automatic_rows) show_row(label, false);
        show_row(trans_clutch_label, true);
    }
    Unlock();
}

void TTransmissionDialog::HandleEvent(tv::TEvent& event) {
    profile_arrow_keys(*this, event);
    if ((event.what == tv::evCommand || event.what == tv::evBroadcast) &&
        event.message.command == cmTransmissions) {
        PickTransmission();
        Redraw();
        // The pick is finished here; TDialog below receives an event already cleared.
        ClearEvent(event);
    }
    TDialog::HandleEvent(event);
}

// Starts from the fields as they stand and overlays three byte ranges, so the final drive, the
// differential and the converter or clutch values typed so far survive. A two-speed gearbox picked
// over a six-speed sets ratios three to six to 0.
void TTransmissionDialog::PickTransmission() {
    auto* list = new TTransmissionListDialog;
    const std::uint16_t result = ExecView(list);
    if (result != tv::cmCancel && list->preset() != nullptr) {
        model::TTransRec rec;
        GetData(rec.bytes.data());
        const model::TTransRec& preset = list->preset()->rec;
        std::memcpy(&rec.bytes[type_at], &preset.bytes[type_at], type_size);
        std::memcpy(&rec.bytes[ratios_at], &preset.bytes[ratios_at], gears_size);
        std::memcpy(&rec.bytes[efficiencies_at], &preset.bytes[efficiencies_at], gears_size);
        // Also sets the type buttons, which announce the picked type and so bring up its rows.
        SetData(rec.bytes.data());
    }
    delete list;
}

namespace {
// The shift durations of the schedules, by model::TShiftSchedule.
const Float schedule_durations_s[3] = {0.15_fl, 0.10_fl, 0.05_fl};
}  // namespace

// The durations lie 0.05 s apart and the tolerance is under 0.01 s, so at most one can match:
// 0.105 s is Firm, while 0.12 s matches none and falls to Stock.
model::TShiftSchedule shift_schedule_of(const Real& duration_s) {
    for (auto schedule : {model::schedule_stock, model::schedule_firm, model::schedule_full_race})
        if (Abs(duration_s - schedule_durations_s[schedule]) < 0.01_fl) return schedule;
    return model::schedule_stock;
}

void edit_transmission(model::TVehicle& vehicle) {
    model::TVehicleData& v = vehicle.data;
    // Counted before write_back, since afterwards the old ratios are gone.
    const int kept_gears = model::num_gears(vehicle);
    model::TTransRec rec;
    rec.fill(v);
    // The schedule is worked out from the first shift's duration and put in after fill, so the
    // dialog opens with the matching item marked.
    rec.set_shift_schedule(shift_schedule_of(v.shift_duration(1)));
    if (execute_dialog(new TTransmissionDialog, rec.bytes.data()) != tv::cmOK) return;
    rec.write_back(v);
    if (v.trans_type() == model::trans_automatic) {
        // The limit keeps the index within the three durations.
        const Float duration_s =
            schedule_durations_s[std::min<std::uint16_t>(rec.shift_schedule(), model::schedule_full_race)];
        const int gears = model::num_gears(vehicle);
        // There is one shift fewer than gears: four gears get durations 1 to 3. A manual skips
        // this and keeps the durations it had.
        for (int i = 1; i <= gears - 1; ++i) v.set_shift_duration(i, duration_s);
    }
    if (model::num_gears(vehicle) != kept_gears &&
        ask_yes_no("Reset default rotational inertia?", hcResetRotationalInertia))
        model::reset_rotational_inertia(vehicle);
    // After the possible reset, so the effective masses come from the inertias the vehicle ends up
    // with.
    model::calc_effective_mass(vehicle);
    check_clutch_capacity(vehicle, TClutchCheck::transmission_engine);
}

}  // namespace kv::ui
