/*
 * Shows a small dialog whose two buttons open further dialogs on the same vehicle. A button's
 * command comes back to HandleEvent, which calls the matching Edit method, and that passes the
 * vehicle on by reference.
 */
#include "ui/dialogs/advanced_options_dialog.h"

#include "platform/tv/controls/button.h"
#include "ui/dialogs/editing_commands.h"
#include "ui/dialogs/rolling_resistance_dialog.h"
#include "ui/dialogs/rotational_inertia_dialog.h"

namespace kv::ui {

using tv::TRect;

TAdvancedOptionsDialog::TAdvancedOptionsDialog(model::TVehicle* vehicle)
    : TDialog(TRect(0, 0, 50, 8), "Advanced Options"), Vehicle(vehicle) {
    options |= tv::ofCentered;
    helpCtx = hcAdvancedOptions;
    Insert(new tv::TButton(TRect(1, 2, 23, 4), "Ro~l~ling Resistance", cmRollingResistance, tv::bfNormal));
    Insert(new tv::TButton(TRect(24, 2, 46, 4), "R~o~tational Inertia", cmRotationalInertia, tv::bfNormal));
    // Inserted last, so it has the focus when the dialog opens.
    Insert(new tv::TButton(TRect(17, 5, 29, 7), "~C~lose", tv::cmOK, tv::bfDefault));
}

void TAdvancedOptionsDialog::HandleEvent(tv::TEvent& event) {
    // The base class goes first; an event it has consumed is no longer a command or broadcast and
    // ends at the next test.
    TDialog::HandleEvent(event);
    if (event.what != tv::evCommand && event.what != tv::evBroadcast) return;
    switch (event.message.command) {
    case cmRotationalInertia:
        EditRotationalInertia();
        // Marks the command as handled, so that no other view acts on it.
        ClearEvent(event);
        break;
    case cmRollingResistance:
        EditRollingResistance();
        ClearEvent(event);
        break;
    default: break;
    }
}

void TAdvancedOptionsDialog::EditRotationalInertia() { edit_rotational_inertia(*Vehicle); }

void TAdvancedOptionsDialog::EditRollingResistance() { edit_rolling_resistance(*Vehicle); }

// No data record is passed, since the nested dialogs work on v itself; v must outlive the dialog,
// which keeps its address.
void edit_advanced_options(model::TVehicle& v) { execute_dialog(new TAdvancedOptionsDialog(&v), nullptr); }

}  // namespace kv::ui
