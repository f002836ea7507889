// The 18 stored gearboxes and their pick list (hcTransmissionList).
#pragma once

#include <array>

#include "model/vehicle_record.h"
#include "ui/dialogs/preset_list.h"

namespace kv::ui {

enum : std::uint16_t { hcTransmissionList = 8800 };

// A stored gearbox: its name and a whole transmission record, of which a pick takes the
// type, the six ratios and the six efficiencies.
struct TTransPreset : TPreset {
    model::TTransRec rec;
};

constexpr int trans_preset_count = 18;
// In stored order.
const std::array<TTransPreset, trans_preset_count>& trans_presets();

class TTransmissionList : public TPresetList {
public:
    TTransmissionList();
};

class TTransmissionListDialog : public TPresetListDialog {
public:
    TTransmissionListDialog();
    const TTransPreset* preset() const { return static_cast<const TTransPreset*>(chosen); }
};

}  // namespace kv::ui
