// The Rotational Inertia dialog (cmRotationalInertia of Advanced Options): the moments of
// inertia of the rotating parts, edited in place on the record's inertia block, and
// beside them the effective mass of every used gear, recomputed on a scratch copy of
// the vehicle each time a field is left.
#pragma once

#include <cstdint>
#include <memory>

#include "model/vehicle.h"
#include "platform/tv/controls/dialog.h"

namespace kv::ui {

enum : std::uint16_t { cmRotationalInertiaDefaults = 175 };
enum : std::uint16_t { hcRotationalInertia = 2095 };

// The effective-mass table, 23 x 10, drawn from a vehicle: per gear the factor over the
// static mass and the effective weight in lb, then the car weight.
class TMassEffectiveView : public tv::TView {
public:
    TMassEffectiveView(int y, int x, const model::TVehicle& vehicle);
    void Draw() override;

private:
    const model::TVehicle& vehicle_;
};

class TRotationalInertiaDialog : public tv::TDialog {
public:
    // Runs on the vehicle's 96-byte inertia block (effective masses included).
    explicit TRotationalInertiaDialog(const model::TVehicle& vehicle);

    void HandleEvent(tv::TEvent& event) override;
    // The effective masses of the inertias as shown, into the hidden fields and the table.
    void Recalculate();
    // The inertias derived from the vehicle's weight.
    void Defaults();

private:
    // The fields into the scratch vehicle's inertia block, and back.
    std::uint8_t* scratch_block();

    std::unique_ptr<model::TVehicle> scratch_;
    TMassEffectiveView* table_;
};

// Runs the dialog on the vehicle's inertias in place; after OK the effective masses
// are computed afresh.
void edit_rotational_inertia(model::TVehicle& v);

}  // namespace kv::ui
