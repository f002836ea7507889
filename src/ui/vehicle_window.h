// The vehicle window: one open profile on the desktop. It owns the profile's vehicle
// while it is open, offers a button for each profile dialog, keeps the notes in a memo,
// answers the search broadcast (cmFindVehicleWindow) and turns its close box into the
// application's Close command.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/vehicle.h"
#include "platform/tv/controls/dialog.h"
#include "platform/tv/text/editor.h"

namespace kv::ui {

// Position and number of the next vehicle window: 0 at start, counting 0 to 9.
extern std::int16_t cascade_counter;

class TVehicleDialog : public tv::TDialog {
public:
    // An empty title gives a new vehicle with default values; any other title is the
    // profile's full path, read at once (throws model::ProfileError, and nothing of the
    // window is left then).
    explicit TVehicleDialog(std::string_view aTitle);
    // The dialog, a 4-byte flag that a vehicle follows, the vehicle.
    explicit TVehicleDialog(tv::TStream& s);
    void Store(tv::TStream& s) const;
    ~TVehicleDialog() override;

    void HandleEvent(tv::TEvent& event) override;
    // The profile's path; one too long for the frame keeps its end, the file name, behind
    // "...".
    std::string GetTitle(int maxSize) override;

    // Copies the memo's text into the vehicle's notes.
    void copy_notes();
    // Makes notes being typed reach the vehicle: the selection moves one step back and
    // forward again, so that the memo releases the focus.
    void flush_notes();

    // The profile dialogs behind the buttons.
    void EditConditions();
    void EditChassis();
    void EditTransmission();
    void EditTires();
    void EditDriverOptions();
    void EditEngine();
    void EditAdvancedOptions();

    model::TVehicle* VehilceObj = nullptr;
    tv::TMemo* notes_memo = nullptr;
};

// The commands of the window's buttons, which the Vehicle menu gives too: enabled while
// a vehicle window is the front window, where they go.
extern const tv::TCommandSet vehicle_window_commands;

// The front-most vehicle window below receiver (found by cmFindVehicleWindow), or nullptr.
TVehicleDialog* find_vehicle_window(tv::TView* receiver);

// TVehicle (15000) and TVehicleDialog (15001).
inline constexpr std::uint16_t stVehicleDialog = 15001;
void register_vehicle_types();

}  // namespace kv::ui
