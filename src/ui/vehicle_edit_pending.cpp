// The vehicle window's buttons run the editing commands on the window's vehicle; a
// button whose dialog is not built yet stays disabled.
#include "ui/app_commands.h"
#include "ui/dialogs/editing_commands.h"
#include "ui/vehicle_window.h"

namespace kv::ui {

void TVehicleDialog::EditConditions() { run_editing_command(cmConditions, *VehilceObj); }

void TVehicleDialog::EditChassis() { run_editing_command(cmChassis, *VehilceObj); }

void TVehicleDialog::EditTransmission() { run_editing_command(cmTransmission, *VehilceObj); }

void TVehicleDialog::EditTires() { run_editing_command(cmTires, *VehilceObj); }

void TVehicleDialog::EditDriverOptions() { run_editing_command(cmDriverOptions, *VehilceObj); }

void TVehicleDialog::EditEngine() { run_editing_command(cmEngine, *VehilceObj); }

void TVehicleDialog::EditAdvancedOptions() { run_editing_command(cmAdvancedOptions, *VehilceObj); }

bool vehicle_edit_pending(std::uint16_t command) { return !editing_command_available(command); }

}  // namespace kv::ui
