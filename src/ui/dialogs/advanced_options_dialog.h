// The Advanced Options dialog (cmAdvancedOptions): two buttons that open the Rolling
// Resistance and Rotational Inertia dialogs above it on the window's vehicle, and Close.
#pragma once

#include "model/vehicle.h"
#include "platform/tv/controls/dialog.h"

namespace kv::ui {

class TAdvancedOptionsDialog : public tv::TDialog {
public:
    // The vehicle is not owned.
    explicit TAdvancedOptionsDialog(model::TVehicle* vehicle);

    void HandleEvent(tv::TEvent& event) override;
    void EditRotationalInertia();
    void EditRollingResistance();

    model::TVehicle* Vehicle;
};

}  // namespace kv::ui
