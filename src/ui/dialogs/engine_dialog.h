// The Engine dialog: the torque table (ten points of rpm, torque and horsepower), the
// torque multiplier and the kind of curve, with the corrected peaks and the power factor
// shown. Every calculation runs on a scratch copy of the vehicle; OK packs the table,
// builds the curve once more and brings the fit results into the vehicle, whose engine
// slice the dialog edits in place.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "model/vehicle.h"
#include "platform/tv/controls/dialog.h"
#include "ui/input_real.h"

namespace kv::tv {
class TRadioButtons;
}

namespace kv::ui {

enum : std::uint16_t {
    cmRecalculate = 168,
    cmRaiseRpm = 169,
    cmLowerRpm = 170,
    cmZeroEntries = 177,
    cmGraph = 178,
};

enum : std::uint16_t {
    hcCurveGeneration = 2049,
    hcEngineDialog = 2051,
    hcEngineRpm = 2052,
    hcEngineTorque = 2053,
    hcEngineHp = 2054,
    hcTorqueMultiplier = 2055,
    hcFitTooFewPoints = 8450,
    hcFitNegativePeak = 8451,
    hcFitSlope = 8452,
    hcFitNeverTapers = 8453,
};

class TEngineDialog : public tv::TDialog {
public:
    // live: the vehicle whose engine slice the dialog is run on.
    explicit TEngineDialog(model::TVehicle& live);

    void HandleEvent(tv::TEvent& event) override;
    bool Valid(std::uint16_t command) override;

    // Up and Down move within a column of the table; elsewhere, and out of its first
    // and last rows, they act as Shift+Tab and Tab.
    void TableArrowKeys(tv::TEvent& event);
    // The table cleared; the rest of the screen shows the scratch copy again.
    void ZeroEntries();
    // Every valid point 50 rpm up (direction 0) or down (1), then Recalculate.
    void RaiseLowerRpm(int direction);
    // Packs the table and fits (priors 0, 1, 2 until one succeeds) or interpolates it,
    // reporting a curve that cannot be made; shows the packed table and the peaks.
    void Recalculate();
    // The row of the field that was left: torque from its horsepower, or horsepower
    // from its torque. Only a field the user has edited recomputes its row, so moving
    // through the table never changes it.
    void RecalculateTorque(TInputReal* hp_field);
    void RecalculateHp(TInputReal* torque_field);
    // Recalculates, then draws the scratch copy's curve when there is one.
    void ShowGraph();

    // row 1..10, column 0 rpm, 1 torque, 2 hp
    TInputReal* table_field(int row, int column) const { return table_[(row - 1) * 3 + column]; }
    TInputReal* peak_field(int k) const { return peaks_[k]; }  // peak torque, its rpm, peak hp, its rpm
    TInputReal* multiplier_field() const { return multiplier_; }

    model::TVehicleData* live_record;
    std::unique_ptr<model::TVehicle> scratch_vehicle;

private:
    std::uint8_t* scratch_slice();
    // Runs action between a move of the selection forwards and back, so that the field
    // being edited releases the focus, and its row is recomputed, first.
    template <class F>
    void after_focus_release(F action);
    // Which table field p is: its index, or -1.
    int table_index(const tv::TView* p) const;

    std::array<TInputReal*, 30> table_{};
    std::array<TInputReal*, 4> peaks_{};
    TInputReal* multiplier_ = nullptr;
};

// The dialog run on v's engine slice in place; returns the command that ended it.
std::uint16_t execute_engine_dialog(model::TVehicle& v);

}  // namespace kv::ui
