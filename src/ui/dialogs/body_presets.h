// The eleven stored bodies and their pick list (hcBodyList).
#pragma once

#include <array>

#include "model/vehicle_record.h"
#include "ui/dialogs/preset_list.h"

namespace kv::ui {

enum : std::uint16_t { hcBodyList = 8801 };

// A stored body: a whole chassis record, its body name the preset's name.
struct TBodyPreset : TPreset {
    model::TChassisRec rec;
};

constexpr int body_preset_count = 11;
// In stored order.
const std::array<TBodyPreset, body_preset_count>& body_presets();

class TBodyList : public TPresetList {
public:
    TBodyList();
};

class TBodyListDialog : public TPresetListDialog {
public:
    TBodyListDialog();
    const TBodyPreset* preset() const { return static_cast<const TBodyPreset*>(chosen); }
};

}  // namespace kv::ui
