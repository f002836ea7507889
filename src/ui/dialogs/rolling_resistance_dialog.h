// The Rolling Resistance dialog (cmRollingResistance of Advanced Options): the coast resistance
// coefficients, scaled so that they fit short fields, and the tractive correction.
// Defaults computes the coefficients for the vehicle's tires on a scratch copy; the
// edited vehicle is never touched by the dialog.
#pragma once

#include <cstdint>
#include <memory>

#include "model/vehicle.h"
#include "platform/tv/controls/dialog.h"

namespace kv::ui {

enum : std::uint16_t { cmRollingResistanceDefaults = 176 };
enum : std::uint16_t { hcRollingResistance = 2096 };

class TRollingResistanceDialog : public tv::TDialog {
public:
    // Runs on a TRollingResistanceRec: rl0 x 100, rl1 x 10000, rl2 x 1000000, a, b.
    explicit TRollingResistanceDialog(const model::TVehicle& vehicle);

    void HandleEvent(tv::TEvent& event) override;
    // The default coefficients for the tires the vehicle had when the dialog opened;
    // what was typed is replaced.
    void Defaults();

private:
    std::unique_ptr<model::TVehicle> scratch_;
};

// Runs the dialog on the vehicle's coefficients, stored back unscaled unless cancelled.
void edit_rolling_resistance(model::TVehicle& v);

}  // namespace kv::ui
