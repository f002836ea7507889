#include "ui/dialogs/editing_commands.h"

#include <string>

#include "model/number_format.h"
#include "platform/tv/controls/dialog.h"
#include "platform/tv/controls/program.h"
#include "platform/tv/views/commands.h"
#include "ui/app_commands.h"
#include "ui/interface_helpers.h"

namespace kv::ui {

namespace {

struct TEditingCommand {
    std::uint16_t command;
    void (*run)(model::TVehicle&);  // nullptr: its dialog is not built yet
};

// One line per button, in the window's order; each dialog's module fills in its own.
constexpr TEditingCommand editing_commands[] = {
    {cmConditions, edit_conditions},

    {cmChassis, edit_chassis},

    {cmTransmission, edit_transmission},

    {cmTires, edit_tires},

    {cmDriverOptions, edit_driver_options},

    {cmEngine, edit_engine},

    {cmAdvancedOptions, edit_advanced_options},
};

const TEditingCommand* find_command(std::uint16_t command) {
    for (const TEditingCommand& c : editing_commands)
        if (c.command == command && c.run != nullptr) return &c;
    return nullptr;
}

}  // namespace

std::uint16_t execute_dialog(tv::TDialog* d, void* rec) {
    if (tv::TProgram::application == nullptr) {
        delete d;
        return tv::cmCancel;
    }
    return tv::TProgram::application->ExecuteDialog(d, rec);
}

bool ask_yes_no(std::string_view question, std::uint16_t help_ctx) {
    const std::string msg = "\x03" + std::string(question);
    return message_box_help(msg, {}, tv::mfInformation | tv::mfYesButton | tv::mfNoButton, help_ctx) == tv::cmYes;
}

void check_clutch_capacity(model::TVehicle& v, TClutchCheck form) {
    model::TVehicleData& d = v.data;
    // Compared as stored: a capacity raised once is never found short of the limit again.
    const Real limit = 1.25_fl * d.peak_torque();
    if (form == TClutchCheck::transmission_engine && d.clutch_capacity() == 0) {
        d.set_clutch_capacity(limit);
        return;
    }
    if (d.trans_type() != 0 || !(d.clutch_capacity() < limit)) return;
    d.set_clutch_capacity(limit);
    // After Conditions only the first and the last line are centred.
    const char* const inner = form == TClutchCheck::conditions ? "\r" : "\r\x03";
    const std::string msg = std::string("\x03The Peak Engine Torque exceeds the") + inner +
                            "recommended Clutch Clamping Torque." + inner + "Clutch Capacity increased to \r\x03" +
                            fix(d.clutch_capacity(), 5, 0) + " lb.ft.";
    message_box_help(msg, {}, tv::mfInformation | tv::mfOKButton, hcClutchRaised);
}

bool run_editing_command(std::uint16_t command, model::TVehicle& v) {
    const TEditingCommand* c = find_command(command);
    if (c == nullptr) return false;
    c->run(v);
    return true;
}

bool editing_command_available(std::uint16_t command) { return find_command(command) != nullptr; }

}  // namespace kv::ui
