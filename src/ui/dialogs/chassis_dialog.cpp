/*
 * Edits a vehicle's chassis data through a TChassisRec copy, so that Cancel leaves the vehicle
 * alone. edit_chassis fills the record, runs the dialog on it, writes it back unless cancelled,
 * and then brings the inertia data into line with a changed weight or drivetrain. While the dialog
 * is open, HandleEvent keeps dependent fields in step: leaving a weight percentage adjusts the
 * other one, and leaving height or width recalculates the frontal area.
 */
#include "ui/dialogs/chassis_dialog.h"

#include "model/derived.h"
#include "platform/tv/controls/button.h"
#include "platform/tv/controls/label.h"
#include "platform/tv/views/frame.h"
#include "ui/dialogs/body_presets.h"
#include "ui/dialogs/dialog_fields.h"
#include "ui/dialogs/editing_commands.h"

namespace kv::ui {

TChassisDialog::TChassisDialog() : TDialog(tv::TRect(0, 0, 40, 21), "Chassis") {
    options |= tv::ofCentered;
    helpCtx = hcChassisDialog;

    body_type_line = new tv::TInputLine(tv::TRect(12, 1, 26, 2), static_cast<int>(model::TChassisRec::body_name_max));
    body_type_line->helpCtx = hcBodyType;
    // GetData and SetData walk the controls in the order of insertion, so that order must match
    // the layout of TChassisRec. A data field inserted elsewhere would shift all fields behind it.
    Insert(body_type_line);
    Insert(new tv::TLabel(tv::TRect(1, 1, 11, 2), "~B~ody Type", body_type_line));
    auto* presets = new tv::TButton(tv::TRect(27, 1, 38, 3), "~O~ptions", cmBodyPresets, tv::bfNormal);
    presets->helpCtx = hcBodyPresets;
    Insert(presets);

    // The ranges are checked on OK only: no field validates when it is left.
    auto* weight = insert_int_field(*this, tv::TRect(15, 3, 23, 4), 5, 1, 99999, hcCarWeight);
    Insert(new tv::TLabel(tv::TRect(1, 3, 15, 4), "~W~eight", weight));
    front_pct_line = insert_real_field(*this, tv::TRect(15, 4, 23, 5), 6, "#[#][.#]", true, 0, 100, hcFrontWeightPct);
    Insert(new tv::TLabel(tv::TRect(1, 4, 15, 5), " % ~F~ront", front_pct_line));
    rear_pct_line = insert_real_field(*this, tv::TRect(15, 5, 23, 6), 6, "#[#][.#]", true, 0, 100, hcRearWeightPct);
    Insert(new tv::TLabel(tv::TRect(1, 5, 15, 6), " % ~R~ear", rear_pct_line));
    auto* wheelbase = insert_real_field(*this, tv::TRect(15, 6, 23, 7), 6, "#[#][#][.#]", true, 1, 999, hcWheelbase);
    Insert(new tv::TLabel(tv::TRect(1, 6, 15, 7), "Wh~e~elbase", wheelbase));
    height_line = insert_real_field(*this, tv::TRect(15, 7, 23, 8), 6, "#[#][.#]", true, 0, 99.9_fl, hcHeight);
    Insert(new tv::TLabel(tv::TRect(1, 7, 15, 8), "Hei~g~ht", height_line));
    width_line = insert_real_field(*this, tv::TRect(15, 8, 23, 9), 6, "#[#][.#]", true, 0, 99.9_fl, hcWidth);
    Insert(new tv::TLabel(tv::TRect(1, 8, 15, 9), "W~i~dth", width_line));
    frontal_area_line =
        insert_real_field(*this, tv::TRect(15, 9, 23, 10), 6, "[#][#][.#]", true, 0.1_fl, 99.9_fl, hcFrontalArea);
    Insert(new tv::TLabel(tv::TRect(1, 9, 15, 10), "Fro~n~tal Area", frontal_area_line));
    auto* drag =
        insert_real_field(*this, tv::TRect(15, 10, 23, 11), 6, "[#][.#[#[#]]]", true, 0.001_fl, 0.999_fl, hcDragCoeff);
    Insert(new tv::TLabel(tv::TRect(1, 10, 15, 11), "Dr~a~g Coeff.", drag));
    auto* lift =
        insert_real_field(*this, tv::TRect(15, 11, 23, 12), 6, "[-][#][.#[#[#]]]", true, -1, 0.999_fl, hcLiftCoeff);
    Insert(new tv::TLabel(tv::TRect(1, 11, 15, 12), "~L~ift Coeff.", lift));
    auto* drive = new tv::TRadioButtons(tv::TRect(2, 14, 25, 17),
                                        {"Rear Wheel Drive", "Front Wheel Drive", "All Wheel Drive"});
    drive->helpCtx = hcDriveType;
    Insert(drive);
    Insert(new tv::TLabel(tv::TRect(1, 13, 15, 14), "~D~rivetrain", drive));

    Insert(new tv::TButton(tv::TRect(5, 18, 15, 20), "O~k~", tv::cmOK, tv::bfDefault));
    Insert(new tv::TButton(tv::TRect(25, 18, 35, 20), "~C~ancel", tv::cmCancel, tv::bfNormal));
    Insert(new tv::TButton(tv::TRect(26, 5, 37, 9), "~H~elp", tv::cmHelp, tv::bfNormal));

    SelectNext(true);
    // The rule under the body type, in front of everything (the Options button's shadow row).
    Insert(new tv::TFrame(tv::TRect(0, 2, 40, 3)));
}

void TChassisDialog::HandleEvent(tv::TEvent& event) {
    // Comes before the base class, so that it sees the event before the dialog hands it to the
    // focused field.
    profile_arrow_keys(*this, event);
    TDialog::HandleEvent(event);
    if (event.what != tv::evCommand && event.what != tv::evBroadcast) return;
    if (event.message.command == cmBodyPresets) {
        model::TChassisRec rec;
        // The record starts with what the fields now hold. If the pick is cancelled, PickBody
        // leaves it unchanged and SetData puts the same values back.
        GetData(rec.bytes.data());
        PickBody(rec);
        SetData(rec.bytes.data());
        Redraw();
        ClearEvent(event);
    } else if (event.message.command == tv::cmReleasedFocus) {
        // infoPtr names the view that has just lost the focus. It is only compared by address, so
        // a view of another kind does no harm, and the dependent fields change on leaving a field,
        // not with each key.
        auto* field = static_cast<tv::TView*>(event.message.infoPtr);
        if (field == front_pct_line || field == rear_pct_line) {
            BalanceWeight(field);
            ClearEvent(event);
        } else if (field == height_line || field == width_line) {
            RecalculateFrontalArea();
            ClearEvent(event);
        }
    }
}

void TChassisDialog::PickBody(model::TChassisRec& rec) {
    auto* list = new TBodyListDialog;
    // The preset is copied into rec as a whole, body name included, before the list is deleted.
    if (ExecView(list) != tv::cmCancel && list->preset() != nullptr) rec = list->preset()->rec;
    delete list;
}

// Makes the two percentages add up to 100, with the field just left taking precedence: leaving
// front at 57 sets rear to 43, leaving rear at 40 sets front to 60. Both must lie strictly between
// 0 and 100 beforehand; otherwise both become 50, even if only the other field was out of range.
void TChassisDialog::BalanceWeight(tv::TView* field) {
    Real front = field_value(front_pct_line);
    Real rear = field_value(rear_pct_line);
    if (0 < front && front < 100 && 0 < rear && rear < 100) {
        if (field == front_pct_line) rear = 100 - front;
        if (field == rear_pct_line) front = 100 - rear;
    } else {
        front = 50;
        rear = 50;
    }
    set_field_value(front_pct_line, front);
    set_field_value(rear_pct_line, rear);
}

void TChassisDialog::RecalculateFrontalArea() {
    const Real width = field_value(width_line);
    const Real height = field_value(height_line);
    // 80 % of the enclosing rectangle, square inches to square feet.
    if (width != 0 && height != 0) set_field_value(frontal_area_line, width * height * 0.8_fl / 144);
}

void edit_chassis(model::TVehicle& vehicle) {
    model::TVehicleData& v = vehicle.data;
    // Kept from before the dialog, because write_back overwrites both values in v.
    const Real kept_weight_lb = v.car_weight();
    const model::TDriveType kept_drive = v.drive_type();
    model::TChassisRec rec;
    rec.fill(v);
    if (execute_dialog(new TChassisDialog, rec.bytes.data()) != tv::cmCancel) rec.write_back(v);
    // A weight change of up to 1 lb does not count: from 3430 to 3431 passes silently, to 3432
    // asks. After Cancel neither test holds, as v was not written.
    if (Abs(v.car_weight() - kept_weight_lb) > 1 || v.drive_type() != kept_drive) {
        if (ask_yes_no("Reset default Rotational Inertia?", hcResetRotationalInertia))
            model::reset_rotational_inertia(vehicle);
        // Runs whatever the answer was, and after the reset, so that the masses follow the new
        // weight and any new inertia values.
        model::calc_effective_mass(vehicle);
    }
}

}  // namespace kv::ui
