// What the program's layers above the framework share to reach the user: a message box
// shown under a help context, the desktop's help context held around a dialog, the
// redraw after other code has written to the screen directly, and the file dialog that
// asks for a file to write.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/tv/views/format_str.h"

namespace kv::tv {

class TView;

// Sets the desktop's help context while it lives, so that modal views without a context
// of their own (message boxes, file dialogs) show this one; the previous context is back
// when it goes. Does nothing without a desktop.
class TDesktopHelp {
public:
    explicit TDesktopHelp(std::uint16_t ctx);
    ~TDesktopHelp();
    TDesktopHelp(const TDesktopHelp&) = delete;
    TDesktopHelp& operator=(const TDesktopHelp&) = delete;

private:
    std::uint16_t saved_ = 0;
};

// A message box shown while the desktop's help context is help_ctx; the previous
// context is back when it returns. Returns the command that closed the box.
std::uint16_t message_box_help(std::string_view msg, const FormatArgs& params, std::uint16_t options,
                               std::uint16_t help_ctx);

// Redraws the desktop, the status line, the menu bar and the title view.
void repaint_screen();
// The title view on the menu line, drawn by repaint_screen; nullptr for none. The view
// takes itself out when it goes.
void set_title_view(TView* title);
TView* title_view();

// The question before an existing file is overwritten.
enum : std::uint16_t { hcOverwrite = 8456 };

// How a command asks for the file it writes.
struct TFileToWrite {
    std::string_view title;     // of the file dialog
    std::string_view label;     // of its name input line
    std::uint8_t history = 0;   // its history list
    std::uint16_t help_ctx = 0; // the desktop's context while the dialog runs
    // The file that a name chosen in the dialog stands for.
    std::string (*file_name)(std::string_view chosen) = nullptr;
};

// Runs the file dialog on name (the wildcard or name to start with) through the
// application's ExecuteDialog, then, while the chosen file exists, asks "%s Already
// exists.  Overwite?" with Yes, No and Cancel: Yes takes it, No runs the dialog again on
// it. name is the file to write when true; false when the dialog or the question was
// cancelled.
bool ask_file_to_write(std::string& name, const TFileToWrite& how);

}  // namespace kv::tv
