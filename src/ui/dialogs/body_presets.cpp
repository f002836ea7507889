/*
 * Turns a compact table of bodies into chassis records and offers them in a pick list.
 * body_presets runs each row through body_record on first use and returns the same static array
 * from then on. The list holds pointers into that array, so a chosen preset stays valid after the
 * dialog is deleted.
 */
#include "ui/dialogs/body_presets.h"

namespace kv::ui {

namespace {

// One row of the table. The values in bodies are matched to these members by position, so a member
// added or moved here means changing each row.
struct TBody {
    const char* name;
    Float weight_lb, front_pct, rear_pct, wheelbase_in, height_in, width_in, frontal_area_sqft, drag, lift;
    model::TDriveType drive;
};

constexpr auto rear = model::drive_rear;
constexpr auto front = model::drive_front;

// Front and rear percentages add up to 100 in every row, as 57 + 43 in the first. Rows with height
// and width 0 still carry a frontal area of their own.
const TBody bodies[body_preset_count] = {
    {"'88 Camaro IROC", 3430, 57, 43, 101, 50.3_fl, 72, 20.1_fl, 0.38_fl, 0.4_fl, rear},
    {"'88 Mustang GT", 3270, 57, 43, 100.5_fl, 52.1_fl, 69.1_fl, 20, 0.38_fl, 0.4_fl, rear},
    {"'88 Thunderbird Turbo", 3485, 53, 47, 104.2_fl, 53.4_fl, 71.1_fl, 21.1_fl, 0.4_fl, 0.4_fl, rear},
    {"'88 Supra Turbo", 3450, 52, 48, 102.2_fl, 51.6_fl, 68.7_fl, 19.7_fl, 0.33_fl, 0.35_fl, rear},
    {"ProStock", 2360, 30, 70, 108, 0, 0, 21, 0.29_fl, -0.6_fl, rear},
    {"'88 Acura Integra", 2425, 60, 40, 96.5_fl, 52.9_fl, 64.9_fl, 19.1_fl, 0.38_fl, 0.4_fl, front},
    {"'88 Daytona-Z", 2840, 62, 38, 97.1_fl, 50.8_fl, 69.8_fl, 19.7_fl, 0.35_fl, 0.35_fl, front},
    {"'88 Z24 Convert.", 2675, 65, 35, 101.2_fl, 51.9_fl, 66, 19, 0.38_fl, 0.4_fl, front},
    {"'88 Cutlass Calais", 2550, 55, 45, 103.4_fl, 52.4_fl, 66.9_fl, 19.5_fl, 0.4_fl, 0.4_fl, front},
    {"Motorcycle", 600, 50, 50, 54, 0, 0, 6.5_fl, 0.55_fl, 0, rear},
    {"'94 Lumina Minivan", 3712, 60, 40, 109.8_fl, 65.7_fl, 73.9_fl, 27, 0.4_fl, 0.5_fl, front},
};

// The record of a stored body: the name zero-filled behind its text.
model::TChassisRec body_record(const TBody& b) {
    // A scratch vehicle, because a chassis record is filled from vehicle data.
    model::TVehicleData v;
    v.set_car_weight(b.weight_lb);
    v.set_front_weight_pct(b.front_pct);
    v.set_rear_weight_pct(b.rear_pct);
    v.set_wheelbase(b.wheelbase_in);
    v.set_height(b.height_in);
    v.set_width(b.width_in);
    v.set_frontal_area(b.frontal_area_sqft);
    v.set_drag_coeff(b.drag);
    v.set_lift_coeff(b.lift);
    v.set_drive_type(b.drive);
    model::TChassisRec rec;
    rec.fill(v);
    // Set after fill, so that fill cannot replace the name.
    rec.set_body_name(b.name);
    return rec;
}

}  // namespace

const std::array<TBodyPreset, body_preset_count>& body_presets() {
    static const std::array<TBodyPreset, body_preset_count> presets = [] {
        std::array<TBodyPreset, body_preset_count> p;
        for (int i = 0; i < body_preset_count; ++i) {
            p[static_cast<std::size_t>(i)].name = bodies[i].name;
            p[static_cast<std::size_t>(i)].rec = body_record(bodies[i]);
        }
        return p;
    }();
    return presets;
}

TBodyList::TBodyList() {
    // The pointers lead to elements of a static array, so the list must not delete them.
    for (const TBodyPreset& p : body_presets()) Insert(const_cast<TBodyPreset*>(&p));
}

TBodyListDialog::TBodyListDialog()
    : TPresetListDialog(tv::TRect(4, 2, 35, 20), hcBodyList, new TBodyList) {
    // The complement is an int, hence the cast back to the width of flags.
    flags &= static_cast<std::uint8_t>(~(tv::wfMove | tv::wfGrow));
}

}  // namespace kv::ui
