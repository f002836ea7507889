// The replay of a display file on the graphics screen: normalised device coordinates
// scaled to pixels with y turned upwards, a pen, the line and text colours and the row
// from which characters are measured.
#pragma once

#include "plot/display_file.h"

namespace kv::plot {

struct TDeviceState {
    long long max_x = 0, max_y = 0;  // the factors for x and y
    long long pen_x = 0, pen_y = 0;  // pixels, y counted upwards from the bottom row
    int line_color = 1;
    int text_color = 15;
    long long char_base_row = 0;     // the pixel row at which y = 0 lies for characters
};

const TDeviceState& device_state();

// The device state for the graphics mode in force.
void device_init();

// Replays the open display file from record start to its end record. A pause record
// rings and waits for a key (Escape stops); the replay stops too when Escape is
// pressed while it loops through a jump, or after 65536 records without a pause.
void display_file_play(int start);

// A line between pixels with y counted upwards, in colour; the graphics colour is the
// same afterwards as before.
void device_line(long long x1, long long y1, long long x2, long long y2, int colour);
// A move or draw record whose coordinates are pixels already.
void device_move_draw(const TDisplayRecord& rec);
void device_char(const TDisplayRecord& rec);
void device_attribute(const TDisplayRecord& rec);
// True when the replay is to stop.
bool device_pause();

}  // namespace kv::plot
