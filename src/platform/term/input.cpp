#include "platform/term/input.h"

#include <algorithm>
#include <deque>
#include <limits>

#include "platform/pc/timer.h"
#include "platform/dos/cp437.h"
#include "platform/term/key_decoder.h"
#include "platform/term/mouse_decoder.h"
#include "platform/term/terminal.h"

namespace kv::term {

namespace {

struct TInputState {
    TKeyDecoder keys;
    TMouseDecoder mouse;
    std::deque<TKeyDownEvent> injected_keys;
    std::deque<TEvent> injected_mouse;
    std::function<void()> idle;
    TInputSource* source = nullptr;
};

TInputState& state() {
    static TInputState s;
    return s;
}

// The mouse reports found among the keys go to the mouse.
void take_reports(TInputState& s) {
    for (TMouseReport r; s.keys.pop_mouse(r);) s.mouse.report(r);
}

void tick(TInputState& s) {
    const auto now = now_ms();
    s.keys.tick(now);
    take_reports(s);  // one given up as the delay ran out
    s.mouse.tick(now);
}

bool pending(const TInputState& s) {
    return !s.injected_keys.empty() || !s.injected_mouse.empty() || !s.keys.empty() || !s.mouse.empty();
}

bool key_pending(const TInputState& s) { return !s.injected_keys.empty() || !s.keys.empty(); }

// Takes in what the device delivers within timeout_ms; a signal that ends or suspends
// the program, caught meanwhile, is acted on here. Behind the notice of a device too
// small for the screen, keys and mouse go nowhere: they are dropped, but a press handed
// out ends.
void take_in(TInputState& s, int timeout_ms) {
    s.source->read(timeout_ms, s.keys, s.mouse);
    take_reports(s);
    end_if_signalled();
    suspend_if_signalled();
    if (s.source && s.source->notice_shown()) {
        s.keys.clear();
        s.mouse.clear();
    }
    tick(s);
}

// Shows the screen and takes in what the device has already delivered.
void poll(TInputState& s) {
    if (!s.source) return;
    s.source->show();
    take_in(s, 0);
}

}  // namespace

std::int64_t now_ms() { return pc::monotonic_clock().now_ns() / 1'000'000; }

void GetKeyEvent(TEvent& event) {
    auto& s = state();
    poll(s);
    event = TEvent{};
    if (!s.injected_keys.empty()) {
        event.what = evKeyDown;
        event.keyDown = s.injected_keys.front();
        s.injected_keys.pop_front();
    } else if (s.keys.pop(event.keyDown)) {
        event.what = evKeyDown;
    }
}

void GetMouseEvent(TEvent& event) {
    auto& s = state();
    poll(s);
    event = TEvent{};
    if (!s.injected_mouse.empty()) {
        event = s.injected_mouse.front();
        s.injected_mouse.pop_front();
    } else if (!s.mouse.pop(event)) {
        event = TEvent{};
    }
}

bool wait_for_input(int timeout_ms) {
    auto& s = state();
    poll(s);
    if (pending(s)) return true;
    if (!s.source) {
        if (s.idle) s.idle();
        return pending(s);
    }
    const auto end = now_ms() + std::max(timeout_ms, 0);
    for (;;) {
        auto now = now_ms();
        // Wake for a pending Escape or mouse auto-repeat as well as for new input.
        auto due = timeout_ms < 0 ? now + 1000 : end;
        if (auto d = s.keys.deadline()) due = std::min(due, *d);
        if (auto d = s.mouse.deadline()) due = std::min(due, *d);
        take_in(s, static_cast<int>(std::max<std::int64_t>(due - now, 0)));
        if (pending(s)) return true;
        if (timeout_ms >= 0 && now_ms() >= end) return false;
    }
}

bool key_waiting() {
    auto& s = state();
    poll(s);
    if (!key_pending(s) && !s.source && s.idle) s.idle();
    return key_pending(s);
}

bool take_key_char(std::uint8_t ch) {
    auto& s = state();
    poll(s);
    return take_first_char(s.injected_keys, ch) || s.keys.take_char(ch);
}

void clear_input() {
    auto& s = state();
    poll(s);
    s.injected_keys.clear();
    s.injected_mouse.clear();
    TKeyDownEvent k;
    while (s.keys.pop(k)) {
    }
    TEvent e;
    while (s.mouse.pop(e)) {
    }
}

void push_key(std::uint16_t key_code, std::uint8_t shift_state) {
    state().injected_keys.push_back(TKeyDownEvent{key_code, shift_state});
}

void push_text(std::string_view cp437_text) {
    // Control characters become the keys a terminal sends them for (Enter, Tab, ...).
    TKeyDecoder decoder;
    for (char c : cp437_text) {
        const auto ch = static_cast<std::uint8_t>(c);
        decoder.feed_char(ch < 0x20 ? char32_t{ch} : dos::cp437_to_unicode(ch), 0);
        decoder.tick(std::numeric_limits<std::int64_t>::max());
    }
    TKeyDownEvent k;
    while (decoder.pop(k)) state().injected_keys.push_back(k);
}

void push_mouse(std::uint16_t what, std::uint8_t buttons, TPoint where, bool double_click) {
    TEvent e;
    e.what = what;
    e.mouse.buttons = buttons;
    e.mouse.where = where;
    e.mouse.doubleClick = double_click;
    state().injected_mouse.push_back(e);
}

void set_headless_idle(std::function<void()> idle) { state().idle = std::move(idle); }

void set_input_source(TInputSource* source) { state().source = source; }

}  // namespace kv::term
