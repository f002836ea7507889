// The run window's two report commands: Print (cmPrintOutput) hands the report to the
// print spooler through a print file, Save Output (cmSaveOutput) writes it to a file the
// user names. Both first move the window to the desktop's top left, since the report
// holds the screen as it stands, and repaint the interface afterwards.
#pragma once

#include <cstdint>
#include <string_view>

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

// Asks for the file (wildcard: the base name of profile_file, the full name of v's
// profile file, whole and with ".OUT"; without one v's profile name so; else "*.out"),
// asks before overwriting one, writes the report and gives w the file's name as its
// title. A report that cannot be written is a message box; the title stays.
void save_output(tv::TWindow& w, const model::TVehicle& v, std::string_view profile_file = {});

}  // namespace kv::results
