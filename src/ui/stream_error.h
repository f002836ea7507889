// The stream error procedure of the program: every stream error on the resource file
// ends the program with the screen restored, "Error: " and the error's text on the
// standard output, and the error's number without its sign as the exit code.
#pragma once

#include "platform/tv/objects/stream.h"

namespace kv::ui {

[[noreturn]] void stream_error_handler(tv::TStream& s);

}  // namespace kv::ui
