// Turns the terminal's mouse reports (press, release, motion per button) into the mouse
// events of the input queue: button mask, double clicks, and auto-repeat while a button
// is held.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>

#include "platform/term/event.h"

namespace kv::term {

// One report of the terminal's mouse, as it came: a press or release of the left or right
// button, a release of whatever is held (the X10 form does not say which), a move, or a
// report given up (cut short or unreadable; it may have been a release). The cell is the
// terminal's, 0-based, and may lie beside the screen; a report given up has none.
struct TMouseReport {
    enum class Kind : std::uint8_t { press, release, release_all, move, given_up };
    Kind kind = Kind::move;
    std::uint8_t button = 0;  // mbLeftButton or mbRightButton for a press or release
    TPoint where;
    std::int64_t at_ms = 0;
};

struct TMouseTiming {
    int double_click_ms = 440;  // eight timer ticks, as the PC mouse driver counted
    int repeat_delay_ms = 440;  // first auto event after a press
    int repeat_every_ms = 55;   // then one per timer tick
};

class TMouseDecoder {
public:
    explicit TMouseDecoder(TMouseTiming timing = {}) : timing_(timing) {}

    void press(std::uint8_t button, TPoint where, std::int64_t now_ms);
    void release(std::uint8_t button, TPoint where, std::int64_t now_ms);
    void move(TPoint where, std::int64_t now_ms);
    // A terminal report: a press beside the screen hits nothing; releases and moves there
    // count at the nearest cell, so that a drag ends. A report given up lets go of every
    // button held, where the mouse was last.
    void report(const TMouseReport& r);
    // Emits the auto-repeat events that have fallen due.
    void tick(std::int64_t now_ms);
    std::optional<std::int64_t> deadline() const;

    bool pop(TEvent& event);
    bool empty() const { return events_.empty(); }
    // Drops the waiting events and lets go of the buttons. A press already handed out
    // still ends: its release waits in their place until it is taken.
    void clear();

private:
    void emit(std::uint16_t what, bool double_click = false);

    TMouseTiming timing_;
    std::uint8_t buttons_ = 0;
    std::uint8_t buttons_handed_out_ = 0;  // as the last event taken showed them
    TPoint where_;
    std::int64_t next_auto_ms_ = 0;
    // The last press, for double clicks.
    std::uint8_t last_button_ = 0;
    TPoint last_where_;
    std::int64_t last_press_ms_ = 0;
    bool last_was_double_ = false;
    std::deque<TEvent> events_;
};

}  // namespace kv::term
