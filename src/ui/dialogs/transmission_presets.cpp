/*
 * Expands a compact table of gearboxes into whole transmission records and offers them in a pick
 * list. The first call of trans_presets runs preset_record over the table and keeps the result for
 * the rest of the program; the list holds pointers into that array, and the dialog hands the
 * chosen one back to its caller.
 */
#include "ui/dialogs/transmission_presets.h"

namespace kv::ui {

namespace {

struct TGearbox {
    const char* name;
    model::TTransType type;
    Float ratios[6];  // 0: a gear the gearbox does not have
};

constexpr auto manual = model::trans_manual;
constexpr auto automatic = model::trans_automatic;

// The size is trans_preset_count: a row too many does not compile, but a row too few leaves an
// entry with a null name, so table and count must change together.
const TGearbox gearboxes[trans_preset_count] = {
    {"Richmond Gear R.O.D. 6-spd Manual. (4.06 low)", manual, {4.06_fl, 2.22_fl, 1.57_fl, 1.23_fl, 1.09_fl, 0.81_fl}},
    {"Richmond Gear R.O.D. 6-spd Manual. (3.27 low)", manual, {3.27_fl, 2.13_fl, 1.57_fl, 1.23_fl, 1.09_fl, 0.76_fl}},
    {"Richmond Gear T10 4-spd Manual. (2.64,1.60)", manual, {2.64_fl, 1.6_fl, 1.23_fl, 1, 0, 0}},
    {"Richmond Gear 5-spd Manual", manual, {3.27_fl, 2.14_fl, 1.57_fl, 1.23_fl, 1, 0}},
    {"Borg Warner T56 6-speed Manual", manual, {3.36_fl, 2.07_fl, 1.35_fl, 1, 0.8_fl, 0.62_fl}},
    {"Borg Warner T-5, Close Ratio (2.95 low)", manual, {2.95_fl, 1.94_fl, 1.34_fl, 1, 0.63_fl, 0}},
    {"Borg Warner T-5, Wide Ratio (3.35 low)", manual, {3.35_fl, 1.99_fl, 1.33_fl, 1, 0.68_fl, 0}},
    {"Tremec 5-spd Manual. Model: 3550. (3.27 low)", manual, {3.27_fl, 1.98_fl, 1.34_fl, 1, 0.68_fl, 0}},
    {"ZF 6-spd Manual. ('93-up Corvette+ZR-1)", manual, {2.68_fl, 1.8_fl, 1.31_fl, 1, 0.75_fl, 0.5_fl}},
    {"TH-700R4 4-spd Automatic", automatic, {3.06_fl, 1.63_fl, 1, 0.7_fl, 0, 0}},
    {"Ford C-4 3-spd Automatic.", automatic, {2.46_fl, 1.46_fl, 1, 0, 0, 0}},
    {"Ford C-6 3-spd Automatic.", automatic, {2.46_fl, 1.46_fl, 1, 0.67_fl, 0, 0}},
    {"Ford AOD 4-spd Automatic.", automatic, {2.4_fl, 1.47_fl, 1, 0.67_fl, 0, 0}},
    {"Ford AOD Wide Ratio 4-spd Automatic.", automatic, {2.84_fl, 1.55_fl, 1, 0.67_fl, 0, 0}},
    {"Ford E40D 4-spd Electronic Automatic.", automatic, {2.71_fl, 1.53_fl, 1, 0.71_fl, 0, 0}},
    {"Powerglide 2-spd Automatic. (1.82 low)", automatic, {1.82_fl, 1, 0, 0, 0, 0}},
    {"Powerglide 2-spd Automatic. (1.76 low)", automatic, {1.76_fl, 1, 0, 0, 0, 0}},
    {"200-4R (Grand National Transmission)", automatic, {2.74_fl, 1.57_fl, 1, 0.674_fl, 0, 0}},
};

// The record a stored gearbox carries: its type and ratios, the common efficiencies, a
// 3.08 limited-slip final drive and zeros for the rest.
model::TTransRec preset_record(const TGearbox& g) {
    // Given to all six gears, even those with a ratio of 0, because the dialog's efficiency fields
    // accept 0.5 to 1 and a 0 would fall outside.
    static const Float efficiencies[6] = {0.95_fl, 0.96_fl, 0.97_fl, 0.98_fl, 0.99_fl, 0.99_fl};
    model::TVehicleData v;
    v.set_trans_type(g.type);
    // The setters count gears from 1, the arrays from 0.
    for (int i = 1; i <= 6; ++i) {
        v.set_gear_ratio(i, g.ratios[i - 1]);
        v.set_gear_efficiency(i, efficiencies[i - 1]);
    }
    v.set_final_drive_ratio(3.08_fl);
    v.set_diff_type(model::diff_limited_slip);
    model::TTransRec rec;
    rec.fill(v);
    rec.set_shift_schedule(model::schedule_stock);
    return rec;
}

}  // namespace

const std::array<TTransPreset, trans_preset_count>& trans_presets() {
    // Initialised once, on the first call, so references and pointers to the presets stay good
    // after a list is gone.
    static const std::array<TTransPreset, trans_preset_count> presets = [] {
        std::array<TTransPreset, trans_preset_count> p;
        for (int i = 0; i < trans_preset_count; ++i) {
            p[static_cast<std::size_t>(i)].name = gearboxes[i].name;
            p[static_cast<std::size_t>(i)].rec = preset_record(gearboxes[i]);
        }
        return p;
    }();
    return presets;
}

TTransmissionList::TTransmissionList() {
    // The cast drops const just to fit Insert; the entries belong to the shared array and must be
    // neither changed nor deleted through the list.
    for (const TTransPreset& p : trans_presets()) Insert(const_cast<TTransPreset*>(&p));
}

TTransmissionListDialog::TTransmissionListDialog()
    : TPresetListDialog(tv::TRect(5, 2, 54, 20), hcTransmissionList, new TTransmissionList) {
    // Takes away resizing; the cast is needed because ~ widens the flag to int.
    flags &= static_cast<std::uint8_t>(~tv::wfGrow);
}

}  // namespace kv::ui
