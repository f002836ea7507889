// Turns the terminal's mouse reports (press, release, motion per button) into the mouse
// events of the input queue: button mask, double clicks, and auto-repeat while a button
// is held.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>

#include "platform/term/event.h"

namespace kv::term {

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
    // Emits the auto-repeat events that have fallen due.
    void tick(std::int64_t now_ms);
    std::optional<std::int64_t> deadline() const;

    bool pop(TEvent& event);
    bool empty() const { return events_.empty(); }
    void clear();

private:
    void emit(std::uint16_t what, bool double_click = false);

    TMouseTiming timing_;
    std::uint8_t buttons_ = 0;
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
