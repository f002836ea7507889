// The stream error procedure of the program: every stream error on the resource file
// ends the program with the screen restored, "Error: " and the error's text on the
// standard error, then a line that names the resource file and its folder, and the
// error's number without its sign as the exit code.
#pragma once

#include <string>

#include "platform/tv/objects/stream.h"

namespace kv::ui {

[[noreturn]] void stream_error_handler(tv::TStream& s);

// The line after the error's text: which file to restore, and where.
std::string resource_file_advice();

}  // namespace kv::ui
