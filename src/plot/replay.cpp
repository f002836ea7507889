/*
 * Reads display records one by one and turns them into graphics calls: moves and lines, single
 * characters, and attribute changes that hold for later records. The pen, the colours and the
 * character base row live in one static state. device_init takes the screen size from the graphics
 * mode, so it must run after the mode is set and before a replay.
 */
#include "plot/replay.h"

#include <algorithm>
#include <climits>
#include <string>

#include "platform/bgi/graph.h"
#include "plot/plot_console.h"

namespace kv::plot {

namespace {

TDeviceState& state() {
    static TDeviceState s;
    return s;
}

// A record may hold any Real: pixel positions stay far inside the range in which the
// arithmetic below is exact, and far outside the screen they are clipped anyway.
constexpr long long pixel_bound = 1LL << 40;

long long pixel(const Float& x) { return std::clamp(Round(x), -pixel_bound, pixel_bound); }
// Limits the value before narrowing it, so that a huge number in a record ends at the int limits.
int whole(const Float& x) { return static_cast<int>(std::clamp<long long>(Round(x), INT_MIN, INT_MAX)); }

// Records replayed without a pause before a looping drawing is stopped.
constexpr long long records_without_pause = 65536;
constexpr char escape = 27;

}  // namespace

const TDeviceState& device_state() { return state(); }

void device_init() {
    auto& s = state();
    s.max_x = bgi::GetMaxX();
    s.max_y = bgi::GetMaxY();
    s.pen_x = 0;
    s.pen_y = 0;
    s.line_color = 1;
    s.text_color = 15;
    s.char_base_row = bgi::GetMaxY();
}

void display_file_play(int start) {
    const auto& s = state();
    long long n = start;
    long long since_pause = 0;
    for (;;) {
        // A jump can carry n beyond the int range, so the index is limited before the read.
        TDisplayRecord r = display_file_read(static_cast<int>(std::clamp<long long>(n, 0, INT_MAX)));
        // Only codes 1 to 7 are scaled here. device_char scales its own coordinates, while jumps
        // and attributes carry plain numbers that must stay as they are.
        if (r.op > 0 && r.op < 8) {
            r.x = r.x * s.max_x;
            r.y = r.y * s.max_y;
        }
        if (r.op == 1 || r.op == 2 || r.op == 6 || r.op == 7) {
            device_move_draw(r);
        } else if (r.op == opPause) {
            if (device_pause()) return;
            since_pause = 0;
        } else if (r.op >= opFirstChar && r.op <= opLastChar) {
            device_char(r);
        } else if (r.op == opJump) {
            // A jump to a negative record ends the replay.
            if (r.x < 0) return;
            const long long target = Round(r.x.value());
            // Going round a loop: the user can stop it.
            if (target <= n && plot_console().escape_waiting()) return;
            // The ++n below makes up the difference: a jump to record 5 sets n to 4, and 5 is read
            // next.
            n = target - 1;
        } else if (r.op >= -100 && r.op <= -1) {
            device_attribute(r);
        }
        ++n;
        if (r.op == opEnd || ++since_pause >= records_without_pause) return;
    }
}

void device_line(long long x1, long long y1, long long x2, long long y2, int colour) {
    const int saved = bgi::GetColor();
    bgi::SetColor(colour);
    const long long max_y = bgi::GetMaxY();
    // Screen rows count downwards, so with max_y = 479 a y of 0 is drawn on row 479.
    bgi::Line(x1, max_y - y1, x2, max_y - y2);
    bgi::SetColor(saved);
}

void device_move_draw(const TDisplayRecord& rec) {
    auto& s = state();
    const long long x = pixel(rec.x.value());
    const long long y = pixel(rec.y.value());
    // Codes 1 and 7 only move. The pen follows in all four cases, so the next line starts where
    // this record ended.
    if (rec.op == 2 || rec.op == 6) device_line(s.pen_x, s.pen_y, x, y, s.line_color);
    s.pen_x = x;
    s.pen_y = y;
}

void device_char(const TDisplayRecord& rec) {
    const auto& s = state();
    const int saved = bgi::GetColor();
    bgi::SetColor(s.text_color);
    const std::string text(1, static_cast<char>(rec.op));
    bgi::OutTextXY(pixel(rec.x * s.max_x), s.char_base_row - pixel(rec.y * s.max_y), text);
    bgi::SetColor(saved);
}

void device_attribute(const TDisplayRecord& rec) {
    auto& s = state();
    // The colours are stored and used when a line or character is drawn, whereas the line style
    // goes to the graphics library at once.
    switch (-rec.op) {
    case 1: s.line_color = whole(rec.x.value()); break;
    case 2: bgi::SetLineStyle(whole(rec.x.value()), 0, whole(rec.y.value())); break;
    case 5: s.text_color = whole(rec.x.value()); break;
    case 11: s.char_base_row = pixel(rec.y * s.max_y); break;
    default: break;
    }
}

bool device_pause() {
    const auto key = plot_console().bell_and_read_key();
    // No key at all counts as a stop, the same as Escape.
    return !key || *key == escape;
}

}  // namespace kv::plot
