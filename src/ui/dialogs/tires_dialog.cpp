/*
 * Lets the user edit a vehicle's tires through a TTireRec: edit_tires fills the record, runs the
 * dialog on it and writes it back. While the dialog is open, a view that loses the focus
 * broadcasts cmReleasedFocus; HandleEvent hands that to Recalculate, which reads the fields into a
 * record, derives the sizes that depend on the view left and sets the fields again. The tire type
 * picks both the visible rows and the formulas. Controls, TTireValue and TTireRec share one field
 * order, so a change to one has to be made in all three.
 */
#include "ui/dialogs/tires_dialog.h"

#include "model/derived.h"
#include "model/units.h"
#include "platform/hooks.h"
#include "platform/tv/controls/button.h"
#include "platform/tv/controls/msgbox.h"
#include "platform/tv/controls/program.h"
#include "ui/dialogs/editing_commands.h"

namespace kv::ui {

namespace {

// The Reals of a TTireRec, after the tire-type Word.
enum TTireValue { width_mm, aspect_pct, unloaded_in, wheel_in, loaded_in, revs_per_mile, tread_in, traction_pct };

// The Reals follow the 2-byte type without gaps, so wheel_in, number 3, starts at 2 + 3 *
// real_size.
Real value_of(const model::TTireRec& r, TTireValue k) {
    return Real::exact(model::bytes_at::real(&r.bytes[2 + k * model::real_size]));
}
void set_value(model::TTireRec& r, TTireValue k, const Float& x) {
    model::bytes_at::set_real(&r.bytes[2 + k * model::real_size], x);
}

// Loaded to unloaded diameter of a tire.
const Float loaded_per_unloaded = 0.965_fl;

// Revolutions per mile of the loaded diameter (in), with pi to six decimals. A diameter
// of 0 or less (sizes of 0 from a profile) leaves them as they are.
void set_revs_per_mile(model::TTireRec& r) {
    // A loaded diameter of 25 in gives 63360 / (25 * 3.141593), about 807 revolutions.
    const Real loaded = value_of(r, loaded_in);
    if (loaded > 0) set_value(r, revs_per_mile, model::in_per_mile / (loaded * model::pi));
}

tv::TLabel* insert_row(tv::TGroup& g, int row, const char* text, tv::TView* line) {
    auto* label = new tv::TLabel(tv::TRect(1, row, 20, row + 1), text, line);
    g.Insert(label);
    return label;
}

TInputReal* validated(TInputReal* line) {
    line->options |= tv::ofValidate;
    return line;
}

}  // namespace

void TTireTypeButtons::Changed() {
    if (auto* dialog = dynamic_cast<TTiresDialog*>(owner)) dialog->ShowTypeFields();
}

// The data record is read and written in the order the controls are inserted, so the type and the
// eight fields must go in as TTireRec lists them; labels and buttons carry no data. Aspect ratio
// and unloaded diameter share row 6 on screen, yet each keeps its own place in the record.
TTiresDialog::TTiresDialog() : TDialog(tv::TRect(0, 0, 43, 15), "Tires") {
    options |= tv::ofCentered;
    helpCtx = hcTiresDialog;

    tire_type_buttons = new TTireTypeButtons(tv::TRect(1, 2, 31, 4), {"Radial", "Bias Ply", "Drag Slick"});
    tire_type_buttons->helpCtx = hcTireType;
    Insert(tire_type_buttons);
    Insert(new tv::TLabel(tv::TRect(1, 1, 15, 2), "~T~ire Type", tire_type_buttons));

    // Every field is checked when it is left.
    tire_width_line =
        validated(insert_real_field(*this, tv::TRect(20, 5, 28, 6), 5, "#[#[#]][.#]", true, 1, 999, hcTireWidth));
    tire_width_label = insert_row(*this, 5, "Tire ~W~idth", tire_width_line);
    aspect_ratio_line =
        validated(insert_real_field(*this, tv::TRect(20, 6, 28, 7), 2, "#[#]", true, 20, 100, hcAspectRatio));
    aspect_ratio_label = insert_row(*this, 6, "~A~spect Ratio", aspect_ratio_line);
    unloaded_diameter_line =
        validated(insert_real_field(*this, tv::TRect(20, 6, 28, 7), 4, "#[#][.#]", true, 15, 50, hcUnloadedDiameter));
    unloaded_diameter_label = insert_row(*this, 6, "~U~nLoaded Diameter", unloaded_diameter_line);
    wheel_diameter_line =
        validated(insert_real_field(*this, tv::TRect(20, 7, 28, 8), 4, "#[#][.#]", true, 10, 20, hcWheelDiameter));
    insert_row(*this, 7, "W~h~eel Diameter", wheel_diameter_line);
    loaded_diameter_line =
        validated(insert_real_field(*this, tv::TRect(20, 8, 28, 9), 4, "#[#][.#]", true, 12, 50, hcLoadedDiameter));
    insert_row(*this, 8, "~L~oaded Diameter", loaded_diameter_line);
    // Edited as a whole number, though its place in the record is a Real like the others.
    auto* revs = validated(insert_int_field(*this, tv::TRect(20, 9, 28, 10), 4, 100, 2000, hcRevsPerMile));
    revs_per_mile_label = insert_row(*this, 9, "~R~evs. Per Mile", revs);
    auto* tread =
        validated(insert_real_field(*this, tv::TRect(20, 10, 28, 11), 5, "#[#][.#[#]]", true, 2, 30, hcTreadWidth));
    insert_row(*this, 10, "Tr~e~ad Width", tread);
    auto* traction = validated(insert_int_field(*this, tv::TRect(20, 11, 28, 12), 3, -50, 50, hcTractionModifier));
    insert_row(*this, 11, "Traction ~M~odifier", traction);

    Insert(new tv::TButton(tv::TRect(32, 4, 42, 6), "O~k~", tv::cmOK, tv::bfDefault));
    Insert(new tv::TButton(tv::TRect(32, 7, 42, 9), "~C~ancel", tv::cmCancel, tv::bfNormal));
    Insert(new tv::TButton(tv::TRect(32, 10, 42, 12), "~H~elp", tv::cmHelp, tv::bfNormal));

    // The dialog opens on the type; its data arranges the rows.
    tire_type_buttons->Focus();
}

void TTiresDialog::HandleEvent(tv::TEvent& event) {
    profile_arrow_keys(*this, event);
    TDialog::HandleEvent(event);
    // Tested after the base class has passed the broadcast on; infoPtr names the view that lost
    // the focus.
    if (event.what == tv::evBroadcast && event.message.command == tv::cmReleasedFocus) Recalculate(event);
}

bool TTiresDialog::ShowTypeFields() {
    const std::uint16_t type = tire_type_buttons->value;
    // Recalculate sets the data of the type buttons too, which can lead back here through Changed.
    // Leaving early for an unchanged type keeps the focus on the field the user moved to instead
    // of pulling it back to the buttons.
    if (type == last_tire_type) return false;
    Lock();
    last_tire_type = type;
    // The unloaded diameter lies exactly on the aspect ratio: the one to go is hidden first.
    if (type == model::tire_drag_slick) {
        // Hidden fields still take part in GetData and SetData, so the record stays complete; the
        // revolutions are derived for a drag slick even while their row is hidden.
        for (tv::TLabel* label : {tire_width_label, aspect_ratio_label, revs_per_mile_label}) show_row(label, false);
        show_row(unloaded_diameter_label, true);
    } else if (type == model::tire_radial || type == model::tire_bias_ply) {
        show_row(unloaded_diameter_label, false);
        for (tv::TLabel* label : {tire_width_label, aspect_ratio_label, revs_per_mile_label}) show_row(label, true);
    }
    tire_type_buttons->Focus();
    Unlock();
    return true;
}

void TTiresDialog::Recalculate(const tv::TEvent& event) {
    const auto* left = static_cast<const tv::TView*>(event.message.infoPtr);
    model::TTireRec r;
    GetData(r.bytes.data());
    if (r.tire_type() != model::tire_drag_slick) {
        // Runs first and refills r, so the tread width it sets is still in r when SetData below
        // writes the whole record.
        if (left == tire_width_line) DefaultTreadWidth(r);
        if (left == tire_width_line || left == wheel_diameter_line || left == aspect_ratio_line) {
            // A width above 50 is in millimetres, else in inches.
            const Real width = value_of(r, width_mm);
            const Real w_in = width > 50 ? width * model::in_per_mm : Float(width);
            // Wheel plus two sidewalls: 255 mm at 60 % on a 15 in wheel is 10.04 in wide, so 15 +
            // 2 * 10.04 * 0.60 = 27.05 in unloaded, times 0.965 = 26.10 in loaded, or about 773
            // revolutions per mile.
            set_value(r, loaded_in,
                      loaded_per_unloaded * (value_of(r, wheel_in) + 2 * w_in * value_of(r, aspect_pct) / 100));
            set_revs_per_mile(r);
        }
        // A loaded diameter typed by hand stands and the revolutions follow it, until one of the
        // three sizes above is left again.
        if (left == loaded_diameter_line) set_revs_per_mile(r);
    } else {
        // 28 in unloaded gives 27.02 in loaded and about 746 revolutions.
        if (left == unloaded_diameter_line && value_of(r, unloaded_in) > 0) {
            set_value(r, loaded_in, loaded_per_unloaded * value_of(r, unloaded_in));
            set_revs_per_mile(r);
        }
        if (left == loaded_diameter_line) set_revs_per_mile(r);
    }
    SetData(r.bytes.data());
    Redraw();
}

void TTiresDialog::DefaultTreadWidth(model::TTireRec& rec) {
    GetData(rec.bytes.data());
    const model::TTireType type = rec.tire_type();
    const Real width = value_of(rec, width_mm);
    if (type == model::tire_radial || type == model::tire_bias_ply)
        set_value(rec, tread_in, width > 50 ? width * 0.030612244897959183_fl : width * 0.778_fl);
    else if (type != model::tire_drag_slick)
        hooks::ui().console_write("tire type error: not defined.\r\n");
    SetData(rec.bytes.data());
    Redraw();
}

void edit_tires(model::TVehicle& vehicle) {
    auto* dialog = new TTiresDialog;
    if (!dialog->Valid(tv::cmValid) || tv::LowMemory()) {
        delete dialog;
        tv::MessageBox("\x03Tire Dialog constructor failed", {}, tv::mfError);
        return;
    }
    model::TVehicleData& v = vehicle.data;
    model::TTireRec rec;
    rec.fill(v);
    // Taken after fill, so the comparison below is between two records of the same form; OK
    // without a change neither asks nor recomputes.
    const model::TTireRec kept = rec;
    const std::uint16_t result = execute_dialog(dialog, rec.bytes.data());
    rec.write_back(v);
    if (result == tv::cmOK && rec.bytes != kept.bytes) {
        if (ask_yes_no("Reset default rolling resistance?", hcResetRollingResistance))
            model::reset_rolling_resistance(vehicle);
        // Runs after the question whatever the answer, since the tire record has changed either
        // way.
        model::calc_effective_mass(vehicle);
    }
}

}  // namespace kv::ui
