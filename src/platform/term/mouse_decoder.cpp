/*
 * Keeps the mouse's cell and the mask of held buttons, and queues events about them for pop to
 * hand out. Presses, releases and moves first run tick with their own time, so auto-repeats that
 * fell due earlier are queued ahead of them with the old cell and mask. This relies on times that
 * do not run backwards. Terminal reports are brought onto the screen and then take the same path.
 */
#include "platform/term/mouse_decoder.h"

#include <algorithm>

#include "platform/term/screen.h"

namespace kv::term {

namespace {

// A long queue means nobody reads the mouse; keep the newest.
constexpr std::size_t max_queued = 64;

}  // namespace

// Copies buttons_ and where_ as they stand, so callers update them first.
void TMouseDecoder::emit(std::uint16_t what, bool double_click) {
    if (events_.size() >= max_queued) events_.pop_front();
    TEvent e;
    e.what = what;
    e.mouse.buttons = buttons_;
    e.mouse.doubleClick = double_click;
    e.mouse.where = where_;
    events_.push_back(e);
}

void TMouseDecoder::press(std::uint8_t button, TPoint where, std::int64_t now_ms) {
    tick(now_ms);
    if (where != where_) {
        where_ = where;
        if (buttons_ != 0) emit(evMouseMove);
    }
    // A third quick press starts a new pair rather than a second double click.
    const bool double_click = !last_was_double_ && button == last_button_ && where == last_where_ &&
                              now_ms - last_press_ms_ <= timing_.double_click_ms;
    buttons_ |= button;
    last_button_ = button;
    last_where_ = where;
    last_press_ms_ = now_ms;
    last_was_double_ = double_click;
    // Pressing a second button also puts the repeat off. With the default timing, a press at 1000
    // ms has its first auto event due at 1440.
    next_auto_ms_ = now_ms + timing_.repeat_delay_ms;
    emit(evMouseDown, double_click);
}

void TMouseDecoder::release(std::uint8_t button, TPoint where, std::int64_t now_ms) {
    tick(now_ms);
    if (where != where_) {
        where_ = where;
        // Sent before the button leaves the mask, so a drag still reaches its last cell with the
        // button down.
        if (buttons_ != 0) emit(evMouseMove);
    }
    if ((buttons_ & button) == 0) return;
    buttons_ = static_cast<std::uint8_t>(buttons_ & ~button);
    emit(evMouseUp);
}

void TMouseDecoder::move(TPoint where, std::int64_t now_ms) {
    tick(now_ms);
    if (where == where_) return;
    where_ = where;
    emit(evMouseMove);
}

void TMouseDecoder::report(const TMouseReport& r) {
    const TPoint where{std::clamp(r.where.x, 0, ScreenWidth - 1), std::clamp(r.where.y, 0, ScreenHeight - 1)};
    switch (r.kind) {
        case TMouseReport::Kind::press:
            if (where == r.where) press(r.button, where, r.at_ms);
            break;
        case TMouseReport::Kind::release: release(r.button, where, r.at_ms); break;
        case TMouseReport::Kind::release_all:
        case TMouseReport::Kind::given_up: {
            const TPoint at = r.kind == TMouseReport::Kind::given_up ? where_ : where;
            // Both can be tried, as release does nothing more for a button not held. With where_
            // as the cell, a given-up report adds no move.
            release(mbLeftButton, at, r.at_ms);
            release(mbRightButton, at, r.at_ms);
            break;
        }
        case TMouseReport::Kind::move: move(where, r.at_ms); break;
    }
}

void TMouseDecoder::tick(std::int64_t now_ms) {
    if (buttons_ == 0) return;
    // With an event due at 440 and 55 ms steps, a tick at 520 emits two (440, 495); one at 600
    // emits one and sets the next for 655. The loop ends only if repeat_every_ms is positive.
    while (now_ms >= next_auto_ms_) {
        emit(evMouseAuto);
        next_auto_ms_ += timing_.repeat_every_ms;
        // After a long pause, one auto event is enough.
        if (now_ms - next_auto_ms_ > timing_.repeat_every_ms) next_auto_ms_ = now_ms + timing_.repeat_every_ms;
    }
}

std::optional<std::int64_t> TMouseDecoder::deadline() const {
    if (buttons_ != 0) return next_auto_ms_;
    return std::nullopt;
}

bool TMouseDecoder::pop(TEvent& event) {
    if (events_.empty()) return false;
    event = events_.front();
    events_.pop_front();
    buttons_handed_out_ = event.mouse.buttons;
    return true;
}

void TMouseDecoder::clear() {
    events_.clear();
    buttons_ = 0;
    // Comes after buttons_ is zeroed, so the release shows no button held. Only pop changes
    // buttons_handed_out_, so another clear before then queues the release anew.
    if (buttons_handed_out_ != 0) emit(evMouseUp);
}

}  // namespace kv::term
