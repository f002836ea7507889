// The program's command codes and the help contexts of the application, the vehicle
// window and the file commands' messages.
#pragma once

#include <cstdint>

namespace kv::ui {

enum : std::uint16_t {
    cmNewProfile = 151,
    cmOpenProfile = 152,
    cmSaveProfile = 153,
    cmCloseProfile = 154,
    cmAbout = 158,
    cmRunVehicle = 159,
    cmRunParameters = 172,
    cmConditions = 220,
    cmChassis = 221,
    cmTransmission = 222,
    cmTires = 223,
    cmDriverOptions = 224,
    cmEngine = 225,
    cmAdvancedOptions = 228,
    // Broadcast: the front-most vehicle window clears it, which answers the search.
    cmFindVehicleWindow = 1000,
    cmHelpContents = 1001,
    cmHelpUsing = 1002,
};

enum : std::uint16_t {
    hcHelpContents = 1002,
    hcOpenProfile = 1019,  // the desktop while the Open command runs
    hcSaveProfile = 1020,  // the desktop while the Save command runs
    hcNotes = 1021,
    hcUsingHelp = 1022,
    // The menu items that open nothing of their own.
    hcCloseProfile = 1023,
    hcExit = 1024,
    hcNextWindow = 1025,
    hcZoomWindow = 1026,
    hcCloseWindow = 1027,
    hcAbout = 1028,
    hcDesktop = 1100,
    hcVehicleWindow = 1101,
    hcFileNotFound = 8457,
    hcNotAProfile = 8461,
};

}  // namespace kv::ui
