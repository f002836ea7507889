// Small routines the whole interface shares: message boxes with a help context, the
// repaint after direct screen output, a file-existence test, the arrow-key translation
// of the profile dialogs and two name helpers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/hooks.h"
#include "platform/tv/views/event.h"

namespace kv::tv {
class TView;
}

namespace kv::ui {

// A message box shown while the desktop's help context is help_ctx; the previous
// context is back when it returns. Returns the command that closed the box.
std::uint16_t message_box_help(std::string_view msg, const kv::hooks::FormatArgs& params, std::uint16_t options,
                               std::uint16_t help_ctx);

// Redraws the desktop, the status line, the menu bar and the title view.
void repaint_screen();
// The title view on the menu line, drawn by repaint_screen; nullptr for none.
void set_title_view(tv::TView* title);

// The error code of the last get_file_attr: 0 after success, else the DOS code
// (2 file not found, 3 path not found, 5 access denied).
extern std::uint16_t file_attr_error;

// The attributes of the named file in the DOS form (read-only 0x01, directory 0x10,
// archive 0x20); 0 on failure. Never opens the file.
void get_file_attr(const std::string& name, std::uint16_t& attr);
// True when the named file or directory is present, whatever its attributes.
bool file_exists(const std::string& name);

// Plain Down becomes Tab and plain Up Shift+Tab; every other event passes unchanged.
void dialog_arrow_keys(tv::TEvent& event);

// Only 'a' to 'z' change.
std::string upper_case(std::string_view s);

// The name in upper case with ext (kept as given, cut to 4 characters) as its
// extension when force is set or the name has none; the base name is cut to 8
// characters then. "/" separates directories.
std::string force_extension(std::string_view name, std::string_view ext, bool force);

// A profile's stored name as a file-dialog proposal: its file-name part only, since the
// name comes from the profile file and a directory in it would move the dialog; empty
// for an empty name, "." or "..".
std::string stored_name_proposal(std::string_view stored);

// The name a profile stores for the file it is saved as (a string of at most max_len
// characters): the file-name part of path; one too long keeps its extension and loses
// the end of its base name.
std::string stored_profile_name(std::string_view path, std::size_t max_len);

}  // namespace kv::ui
