// The profile dialogs still to come: their buttons' commands are disabled at start-up,
// so these are never reached. Each dialog's own module replaces its entry here.
#include "ui/app_commands.h"
#include "ui/vehicle_window.h"

namespace kv::ui {

void TVehicleDialog::EditConditions() {}

void TVehicleDialog::EditChassis() {}

void TVehicleDialog::EditTransmission() {}

void TVehicleDialog::EditTires() {}

void TVehicleDialog::EditDriverOptions() {}

void TVehicleDialog::EditEngine() {}

void TVehicleDialog::EditAdvancedOptions() {}

bool vehicle_edit_pending(std::uint16_t command) {
    switch (command) {
    case cmConditions:
        return true;

    case cmChassis:
        return true;

    case cmTransmission:
        return true;

    case cmTires:
        return true;

    case cmDriverOptions:
        return true;

    case cmEngine:
        return true;

    case cmAdvancedOptions:
        return true;

    default:
        return false;
    }
}

}  // namespace kv::ui
