/*
 * Hands dialogs to the application to run, and asks or tells the user what follows from them.
 * Callers pass a newly made dialog to execute_dialog and act on the command it returns. The clutch
 * check reads the torque stored in the vehicle, so it belongs after a dialog's values are back
 * there.
 */
#include "ui/dialogs/editing_commands.h"

#include <string>

#include "model/number_format.h"
#include "platform/tv/controls/app_services.h"
#include "platform/tv/controls/dialog.h"
#include "platform/tv/controls/program.h"
#include "platform/tv/views/commands.h"
#include "ui/app_commands.h"

namespace kv::ui {

std::uint16_t execute_dialog(tv::TDialog* d, void* rec) {
    // Without an application nothing can run d, but the caller has already given it up, so it is
    // deleted here and the caller sees a cancel.
    if (tv::TProgram::application == nullptr) {
        delete d;
        return tv::cmCancel;
    }
    return tv::TProgram::application->ExecuteDialog(d, rec);
}

bool ask_yes_no(std::string_view question, std::uint16_t help_ctx) {
    const std::string msg = "\x03" + std::string(question);
    return tv::message_box_help(msg, {}, tv::mfInformation | tv::mfYesButton | tv::mfNoButton, help_ctx) == tv::cmYes;
}

void check_clutch_capacity(model::TVehicle& v, TClutchCheck form) {
    model::TVehicleData& d = v.data;
    // Compared as stored: a capacity raised once is never found short of the limit again.
    const Real limit = 1.25_fl * d.peak_torque();
    if (form == TClutchCheck::transmission_engine && d.clutch_capacity() == 0) {
        d.set_clutch_capacity(limit);
        return;
    }
    // With a peak torque of 400 the limit is 500: a stored 450 is raised and reported, while 500
    // itself passes.
    if (d.trans_type() != model::trans_manual || !(d.clutch_capacity() < limit)) return;
    d.set_clutch_capacity(limit);
    // After Conditions only the first and the last line are centred.
    const char* const inner = form == TClutchCheck::conditions ? "\r" : "\r\x03";
    const std::string msg = std::string("\x03The Peak Engine Torque exceeds the") + inner +
                            "recommended Clutch Clamping Torque." + inner + "Clutch Capacity increased to \r\x03" +
                            fix(d.clutch_capacity(), 5, 0) + " lb.ft.";
    tv::message_box_help(msg, {}, tv::mfInformation | tv::mfOKButton, hcClutchRaised);
}

}  // namespace kv::ui
