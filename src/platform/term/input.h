// Keyboard and mouse input. With the terminal running, events come from it; headless
// (tests, no terminal), they come from the injection queue alone.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/term/event.h"

namespace kv::term {

class TKeyDecoder;
class TMouseDecoder;

// The next key press, or evNothing; never waits.
void GetKeyEvent(TEvent& event);
// The next mouse event (press, release, move, auto-repeat), or evNothing; never waits.
void GetMouseEvent(TEvent& event);

// Shows the screen, then waits up to timeout_ms (0: not at all, negative: without limit)
// for input; true when an event is waiting. Headless it never waits: it runs the idle
// hook once and answers.
bool wait_for_input(int timeout_ms);
// A key press is waiting (the screen is shown first).
bool key_waiting();
// Takes the first waiting key press whose character is ch out of the queue and leaves the
// keys around it waiting; true when there was one.
bool take_key_char(std::uint8_t ch);
// Drops every waiting key and mouse event.
void clear_input();

// Injection, for tests and headless runs.
void push_key(std::uint16_t key_code, std::uint8_t shift_state = 0);
void push_text(std::string_view cp437_text);  // one key per character
void push_mouse(std::uint16_t what, std::uint8_t buttons, TPoint where, bool double_click = false);
// Called when a headless wait finds no input: a test may push more, or throw to stop a
// loop that would otherwise wait for ever.
void set_headless_idle(std::function<void()> idle);

// Milliseconds of the timer's monotonic clock (a test's fake clock when it installs one):
// the lone Escape's delay and the mouse's auto-repeat run on it.
std::int64_t now_ms();

// Where input comes from when a device delivers it (the terminal backend).
class TInputSource {
public:
    virtual ~TInputSource() = default;
    // Shows the screen's changes.
    virtual void show() = 0;
    // Feeds what arrives within timeout_ms (0: only what is there already) to the decoders.
    virtual void read(int timeout_ms, TKeyDecoder& keys, TMouseDecoder& mouse) = 0;
    // The device shows the notice that it is too small: the keys and the mouse have
    // nothing to act on.
    virtual bool notice_shown() const { return false; }
};
void set_input_source(TInputSource* source);

}  // namespace kv::term
