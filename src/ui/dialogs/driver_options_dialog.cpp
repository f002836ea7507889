/*
 * Builds the driver's form, fills parts of it on request and runs it on the vehicle's record. The
 * constructor inserts five gear rows for every vehicle and then hides those that do not apply, so
 * the data layout stays the same. The generate and quick-start buttons arrive as commands in
 * HandleEvent; they read the vehicle but put their numbers into the fields, where the user can
 * still change them. After the dialog ends, edit_driver_options turns the choice words into flags.
 */
#include "ui/dialogs/driver_options_dialog.h"

#include "model/derived.h"
#include "platform/tv/controls/app_services.h"
#include "platform/tv/controls/button.h"
#include "platform/tv/controls/label.h"
#include "platform/tv/controls/static_text.h"
#include "run/shift_points.h"
#include "ui/dialogs/dialog_fields.h"
#include "ui/dialogs/editing_commands.h"
#include "ui/interface_helpers.h"

namespace kv::ui {

namespace {

// A gearbox of n gears has n - 1 shifts, so five rows serve up to six gears. The arrays in the
// class have the same size, and the loops below that run while g < n rely on that limit.
constexpr int max_shift_rows = 5;

// Each Yes/No item is a mark only; the headings "Yes    No" name the two columns.
TYesNoButtons* yes_no_row(const tv::TRect& r, std::uint16_t help_ctx) {
    auto* b = new TYesNoButtons(r, {std::string(1, '\0'), std::string(1, '\0')});
    b->helpCtx = help_ctx;
    return b;
}

TInputReal* rpm_field(const tv::TRect& r, int min, std::uint16_t help_ctx) {
    // The upper limit of 40000 just fits the five characters of the line.
    auto* f = new TInputReal(r, 5, new TIntRangeValidator(min, 40000));
    f->helpCtx = help_ctx;
    return f;
}

// Shift duration of each shift gear, s, by level.
Float quick_start_shift_duration(TQuickStartLevel level) {
    switch (level) {
    case qsBeginner: return 0.25_fl;
    case qsEnthusiast: return 0.18_fl;
    default: return 0.12_fl;
    }
}

// A row that does not apply: hidden, it is never validated, never takes the focus and
// passes its value through unchanged.
void hide_row(tv::TView* p) { p->Hide(); }

}  // namespace

// Insertion order fixes both the Tab order and the order of the values in the driver slice: rev
// limit, shift points, power shifts, durations, rollout, start rpm, slip rpm, feather throttle,
// slip clutch. Moving an Insert of one of these controls would make it read and write another's
// value.
TDriverOptionsDialog::TDriverOptionsDialog(model::TVehicle& v)
    : TDialog(tv::TRect(0, 0, 60, 22), "Driver Options"), vehicle(v) {
    options |= tv::ofCentered;
    helpCtx = hcDriverOptionsDialog;
    const bool manual = v.data.trans_type() == model::trans_manual;

    auto* generate = new tv::TButton(tv::TRect(1, 1, 30, 3), "~G~enerate ShiftPoints", cmGenerateShiftPoints, tv::bfNormal);
    generate->helpCtx = hcGenerateShiftPoints;
    Insert(generate);
    rev_limit = rpm_field(tv::TRect(47, 1, 54, 2), 0, hcRevLimit);
    Insert(rev_limit);
    Insert(new tv::TLabel(tv::TRect(35, 1, 47, 2), "Re~v~ Limit: ", rev_limit));

    static constexpr const char* gear_names[max_shift_rows] = {"First  Gear", "Second Gear", "Third  Gear",
                                                               "Fourth Gear", "Fifth  Gear"};
    std::array<tv::TLabel*, max_shift_rows> gear_labels{};
    for (int g = 1; g <= max_shift_rows; ++g) {
        // The help contexts run in gear order, so gear 3 gets 2031 + 3 - 1 = 2033,
        // hcShiftPointThird.
        shift_rpm[g - 1] =
            rpm_field(tv::TRect(17, g + 3, 24, g + 4), 100, static_cast<std::uint16_t>(hcShiftPointFirst + g - 1));
        Insert(shift_rpm[g - 1]);
        gear_labels[g - 1] = new tv::TLabel(tv::TRect(1, g + 3, 14, g + 4), gear_names[g - 1], shift_rpm[g - 1]);
        Insert(gear_labels[g - 1]);
        // The column heading is linked to the first row, so its shortcut key goes to the first
        // gear.
        if (g == 1) Insert(new tv::TLabel(tv::TRect(15, 3, 26, 4), "~S~hiftPoint", shift_rpm[0]));
    }

    tv::TLabel* power_shift_label = nullptr;
    for (int g = 1; g <= max_shift_rows; ++g) {
        power_shift[g - 1] = yes_no_row(tv::TRect(29, g + 3, 40, g + 4), hcPowerShift);
        Insert(power_shift[g - 1]);
        if (g == 1) {
            // This label and the heading below are kept in variables because a gearbox that is not
            // manual hides them along with the rows.
            power_shift_label = new tv::TLabel(tv::TRect(28, 3, 45, 4), "~P~owerShift?", power_shift[0]);
            Insert(power_shift_label);
        }
    }
    auto* power_shift_heading = new tv::TStaticText(tv::TRect(30, 9, 40, 10), "Yes    No");
    Insert(power_shift_heading);

    for (int g = 1; g <= max_shift_rows; ++g) {
        // The picture allows only a zero before the point, so a duration stays under one second.
        shift_duration[g - 1] =
            new TInputReal(tv::TRect(48, g + 3, 55, g + 4), 4, new TRealRangeValidator("[0][.#[#]]", false, 0, 0.99_fl));
        shift_duration[g - 1]->helpCtx = hcShiftDuration;
        Insert(shift_duration[g - 1]);
        if (g == 1) Insert(new tv::TLabel(tv::TRect(44, 3, 59, 4), "Shift ~D~uration", shift_duration[0]));
    }

    rollout = new TInputReal(tv::TRect(18, 11, 25, 12), 4, new TRealRangeValidator("#[#][.#]", false, 0, 99.9_fl));
    rollout->helpCtx = hcRollout;
    Insert(rollout);
    Insert(new tv::TLabel(tv::TRect(2, 11, 18, 12), "~R~ollout (In.)", rollout));
    Insert(new tv::TLabel(tv::TRect(1, 10, 15, 11), "The Launch", rollout));
    start_rpm = rpm_field(tv::TRect(18, 12, 25, 13), 100, hcStartRpm);
    Insert(start_rpm);
    Insert(new tv::TLabel(tv::TRect(2, 12, 18, 13), "S~t~art RPM", start_rpm));
    slip_rpm = rpm_field(tv::TRect(18, 13, 25, 14), 100, hcSlipRpm);
    Insert(slip_rpm);
    auto* slip_rpm_label = new tv::TLabel(tv::TRect(2, 13, 18, 14), "S~l~ip RPM", slip_rpm);
    Insert(slip_rpm_label);
    feather_throttle = yes_no_row(tv::TRect(45, 11, 57, 12), hcFeatherThrottle);
    Insert(feather_throttle);
    Insert(new tv::TLabel(tv::TRect(26, 11, 45, 12), "~F~eather Throttle?", feather_throttle));
    clutch_slip = yes_no_row(tv::TRect(45, 12, 57, 13), hcSlipClutch);
    Insert(clutch_slip);
    auto* clutch_slip_label = new tv::TLabel(tv::TRect(26, 12, 45, 13), "Slip ~C~lutch?", clutch_slip);
    Insert(clutch_slip_label);
    Insert(new tv::TStaticText(tv::TRect(46, 13, 56, 14), "Yes    No"));

    // Quick starts are offered for a manual gearbox only. The heading comes after the first button
    // because it links to it.
    if (manual) {
        auto* beginner = new tv::TButton(tv::TRect(5, 16, 17, 18), "~B~eginner", cmQuickStartBeginner, tv::bfNormal);
        beginner->helpCtx = hcQuickStartBeginner;
        Insert(beginner);
        auto* heading = new tv::TLabel(tv::TRect(1, 15, 25, 16), "~Q~uickStart Buttons", beginner);
        heading->options |= tv::ofCenterX;
        Insert(heading);
        auto* enthusiast = new tv::TButton(tv::TRect(20, 16, 34, 18), "~E~nthusiast", cmQuickStartEnthusiast, tv::bfNormal);
        enthusiast->helpCtx = hcQuickStartEnthusiast;
        Insert(enthusiast);
        auto* expert = new tv::TButton(tv::TRect(37, 16, 52, 18), "Kestrel~V~ane", cmQuickStartExpert, tv::bfNormal);
        expert->helpCtx = hcQuickStartExpert;
        Insert(expert);
    }
    const int h = size.y;
    Insert(new tv::TButton(tv::TRect(10, h - 3, 20, h - 1), "O~k~", tv::cmOK, tv::bfDefault));
    Insert(new tv::TButton(tv::TRect(22, h - 3, 32, h - 1), "Cancel", tv::cmCancel, tv::bfNormal));
    Insert(new tv::TButton(tv::TRect(34, h - 3, 44, h - 1), "~H~elp", tv::cmHelp, tv::bfNormal));

    // The rows that do not apply: the gearbox and the gear count do not change while
    // the dialog is open.
    if (!manual) {
        // The casts give the list a single element type. Shift points and durations are not in it,
        // as they apply to other gearboxes too.
        for (tv::TView* p : {static_cast<tv::TView*>(clutch_slip_label), static_cast<tv::TView*>(clutch_slip),
                             static_cast<tv::TView*>(slip_rpm_label), static_cast<tv::TView*>(slip_rpm),
                             static_cast<tv::TView*>(power_shift_label), static_cast<tv::TView*>(power_shift_heading)})
            hide_row(p);
        for (TYesNoButtons* row : power_shift) hide_row(row);
    }
    const int n = model::num_gears(v);
    // With 4 gears, rows 1 to 3 stay and rows 4 and 5 are hidden. The lower bound of 1 keeps the
    // index g - 1 from going below zero when the gear count is 0.
    for (int g = std::max(n, 1); g <= max_shift_rows; ++g) {
        hide_row(shift_duration[g - 1]);
        hide_row(power_shift[g - 1]);
        hide_row(shift_rpm[g - 1]);
        hide_row(gear_labels[g - 1]);
    }

    SelectNext(true);
    // The second call puts the starting focus one control further on than a single call would.
    SelectNext(true);
}

void TDriverOptionsDialog::HandleEvent(tv::TEvent& event) {
    dialog_arrow_keys(event);
    // The base class goes first and clears what it handles, so the test below sees only what is
    // left. An unknown command leaves through the default branch uncleared.
    TDialog::HandleEvent(event);
    if (event.what != tv::evCommand) return;
    switch (event.message.command) {
    case cmGenerateShiftPoints: GenerateShiftPoints(); break;
    case cmQuickStartBeginner: QuickStart(qsBeginner); break;
    case cmQuickStartEnthusiast: QuickStart(qsEnthusiast); break;
    case cmQuickStartExpert: QuickStart(qsExpert); break;
    default: return;
    }
    ClearEvent(event);
}

void TDriverOptionsDialog::GenerateShiftPoints() {
    model::TVehicleData& d = vehicle.data;
    if (!d.curve_valid()) {
        // Neither message changes a field. The leading \x03 centres the text in the box.
        if (d.curve_type() == model::curve_interpolate)
            tv::message_box_help("\x03Shiftpoints must be set manually when using interpolated engine data.", {},
                             tv::mfError | tv::mfOKButton, hcInterpolatedShiftPoints);
        else
            tv::message_box_help("\x03You must define an engine torque curve before determining shiftpoints.", {},
                             tv::mfError | tv::mfOKButton, hcNoTorqueCurve);
        return;
    }
    // The limit comes from the field, since a value just typed has not reached the record yet.
    const Real max_rpm = field_value(rev_limit);
    run::TShiftRpms rpm{};
    // Whether the points were made: the routine sets the flag only then, and a flag
    // set before is kept when it did not.
    const bool was_generated = d.shift_points_generated();
    // Clearing the flag first means that finding it set afterwards can only be the work of this
    // call.
    d.set_shift_points_generated(false);
    run::determine_shift_points(vehicle, rpm, max_rpm);
    if (d.shift_points_generated()) {
        // The gear count is the bound, so only the rows in use are overwritten. When no points
        // were made, the fields keep what they held.
        for (int g = 1; g < model::num_gears(vehicle); ++g) set_field_value(shift_rpm[g - 1], rpm[g - 1]);
    } else {
        d.set_shift_points_generated(was_generated);
    }
    DrawView();
}

// Each level sets the shift rows, start rpm, rollout, throttle and clutch choices; the rev limit
// and slip rpm stay as they are. The figures come from the vehicle, so for a torque peak at 4000
// rpm the start rpm is 2000, 3000 or 4000 by level.
void TDriverOptionsDialog::QuickStart(TQuickStartLevel level) {
    const model::TVehicleData& d = vehicle.data;
    const int n = model::num_gears(vehicle);
    const Real diameter = d.loaded_diameter();
    const Real torque_peak_rpm = d.peak_torque_rpm();
    // Used by the middle level alone: on drag slicks the driver neither feathers the throttle nor
    // slips the clutch, on other tires he does both.
    const TChoice slick_choice = d.tire_type() == model::tire_drag_slick ? choice_no : choice_yes;
    const Float duration = quick_start_shift_duration(level);
    // The power-shift and duration rows, gear after gear.
    auto shift_rows = [&](TChoice choice) {
        for (int g = 1; g < n; ++g) {
            set_choice(power_shift[g - 1], choice);
            set_field_value(shift_duration[g - 1], duration);
        }
    };
    switch (level) {
    case qsBeginner:
        for (int g = 1; g < n; ++g) {
            // The beginner shifts at the power peak, which needs no call to GenerateShiftPoints.
            set_field_value(shift_rpm[g - 1], d.peak_hp_rpm());
            set_choice(power_shift[g - 1], choice_no);
            set_field_value(shift_duration[g - 1], duration);
        }
        set_field_value(start_rpm, torque_peak_rpm / 2);
        set_field_value(rollout, 10);
        set_choice(clutch_slip, choice_no);
        set_choice(feather_throttle, choice_yes);
        break;
    case qsEnthusiast:
        // Without a fitted curve this shows its message and returns, and the remaining settings
        // are still made around the old shift points.
        GenerateShiftPoints();
        shift_rows(choice_yes);
        set_field_value(start_rpm, torque_peak_rpm * 3 / 4);
        // Half the loaded diameter: 26 gives 13 here, and 14 at the expert level, which adds 1.
        set_field_value(rollout, diameter / 2);
        set_choice(feather_throttle, slick_choice);
        set_choice(clutch_slip, slick_choice);
        break;
    case qsExpert:
        GenerateShiftPoints();
        shift_rows(choice_yes);
        set_field_value(rollout, diameter / 2 + 1);
        set_field_value(start_rpm, torque_peak_rpm);
        set_choice(clutch_slip, choice_yes);
        set_choice(feather_throttle, choice_yes);
        break;
    }
    DrawView();
}

std::uint16_t execute_driver_options_dialog(model::TVehicle& v) {
    // The slice is handed over as raw bytes from its offset, so its layout must match the
    // insertion order in the constructor.
    return execute_dialog(new TDriverOptionsDialog(v), &v.data.bytes[model::driver_options_rec_offset]);
}

void edit_driver_options(model::TVehicle& v) {
    execute_driver_options_dialog(v);
    model::TVehicleData& d = v.data;
    // This runs whichever command ended the dialog, and for hidden rows too. Any word other than
    // choice_yes becomes false.
    for (int i = 1; i <= max_shift_rows; ++i) d.set_power_shift(i, d.power_shift_choice(i) == choice_yes);
    d.set_feather_throttle(d.feather_throttle_choice() == choice_yes);
    d.set_clutch_slip(d.clutch_slip_choice() == choice_yes);
}

}  // namespace kv::ui
