// The graphics screen as a screenful of terminal cells. A cell stands for 8 x 19.2
// pixels: lines become braille dots (2 x 4 to a cell, a dot lit when any of its pixels
// is) in the colour most of the cell's lit pixels have; a character takes the cell of its
// top-left corner, the characters of one line of text the cells one after another.
#pragma once

#include "platform/bgi/framebuffer.h"
#include "platform/term/renderer.h"

namespace kv::bgi {

void present(const TFramebuffer& framebuffer, term::TPicture& picture);

}  // namespace kv::bgi
