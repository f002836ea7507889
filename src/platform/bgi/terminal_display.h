// The graphics screen shown in the terminal. Without a terminal (tests, output
// redirected) graphics always start and nothing is shown: the framebuffer is all there is.
#pragma once

#include "platform/bgi/graph.h"

namespace kv::bgi {

TGraphicsDisplay& terminal_display();

}  // namespace kv::bgi
