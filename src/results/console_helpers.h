// Console routines for the places that write straight to the text screen over the
// interface: the pause "Press any key to continue" and two colour settings.
#pragma once

namespace kv::results {

// Shows the prompt on the bottom row, waits for a key, empties the keyboard buffer and
// clears the console window. Leaves light grey on black in force.
void press_any_key();
// Waits for a key and empties the keyboard buffer; an extended key comes back as its
// scan code + 128 (mod 256).
char get_key();
// Black on light grey.
void inverse_video();
// Bright white on black.
void normal_video();
// Start-up of the module; there is nothing to prepare.
void text_pause_init();

}  // namespace kv::results
