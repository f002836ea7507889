// The run window's two report commands: Print (173) hands the report to the print
// spooler through a print file, Save Output (174) writes it to a file the user names.
// Both first move the window to the desktop's top left, since the report holds the
// screen as it stands, and repaint the interface afterwards.
#pragma once

#include <cstdint>

#include "platform/tv/views/command_set.h"

namespace kv::model {
class TVehicle;
}
namespace kv::tv {
class TWindow;
}

namespace kv::results {

enum : std::uint16_t {
    cmPrintOutput = 173,
    cmSaveOutput = 174,
    hcSaveOutput = 8193,       // the Save Output file dialog and menu item
    hcPrintOutput = 8194,      // the Print menu item
};

// Enabled while a run window is the front window, which handles them.
inline const tv::TCommandSet run_window_commands{cmPrintOutput, cmSaveOutput};

// The report of window w and its vehicle v into the next print file, then to the
// spooler. A print file that cannot be written is a message box, and nothing is printed.
void print_output(tv::TWindow& w, const model::TVehicle& v);

// Asks for the file (wildcard: v's profile name with ".OUT", or "*.out"), asks before
// overwriting one, writes the report and gives w the file's name as its title. A
// report that cannot be written is a message box; the title stays.
void save_output(tv::TWindow& w, const model::TVehicle& v);

}  // namespace kv::results
