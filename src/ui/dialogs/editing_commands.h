// The editing commands of the vehicle window: one function per button, each running its
// profile dialog on the window's vehicle; and what they share: running a dialog on a
// data record, the Yes/No questions asked after a dialog, and the clutch check.
#pragma once

#include <cstdint>
#include <string_view>

#include "model/vehicle.h"

namespace kv::tv {
class TDialog;
}

namespace kv::ui {

// The Advanced Options dialog's two buttons.
enum : std::uint16_t {
    cmRotationalInertia = 226,
    cmRollingResistance = 227,
};

enum : std::uint16_t {
    hcAdvancedOptions = 1018,
    hcResetRollingResistance = 8463,  // "Reset default rolling resistance?"
    hcResetRotationalInertia = 8464,  // "Reset default Rotational Inertia?"
    hcClutchRaised = 8465,            // the clutch capacity was raised
};

// Runs d modally in the desktop through the application's ExecuteDialog: the controls
// are loaded from rec, read back into it unless the dialog was cancelled, and d is
// disposed of. rec may be nullptr (a dialog without a data record). Returns the command
// that ended the dialog (cmCancel when it could not run).
std::uint16_t execute_dialog(tv::TDialog* d, void* rec);

// Asks the question, centred, in an information box with Yes and No while the desktop's
// help context is help_ctx. True for Yes; No, Escape and the close icon are No.
bool ask_yes_no(std::string_view question, std::uint16_t help_ctx);

// Where the clutch check runs. After the Transmission or Engine dialog a capacity of 0
// is set to the limit silently, whatever the gearbox; after Conditions only a manual
// gearbox below the limit is raised.
enum class TClutchCheck { transmission_engine, conditions };

// A manual gearbox's clutch must hold 1.25 x peak_torque: a capacity below that is raised
// to it and the user is told so (hcClutchRaised).
void check_clutch_capacity(model::TVehicle& v, TClutchCheck form);

// The editing commands, each beside its dialog. They work on the vehicle of the window
// whose button was pressed.
void edit_conditions(model::TVehicle& v);        // cmConditions
void edit_chassis(model::TVehicle& v);           // cmChassis
void edit_transmission(model::TVehicle& v);      // cmTransmission
void edit_tires(model::TVehicle& v);             // cmTires
void edit_driver_options(model::TVehicle& v);    // cmDriverOptions
void edit_engine(model::TVehicle& v);            // cmEngine
void edit_advanced_options(model::TVehicle& v);  // cmAdvancedOptions

}  // namespace kv::ui
