// Turns what the terminal library reads (characters, and named keys for the sequences it
// recognised) into PC key codes. Alt+key arrives as Escape followed by the key; an Escape
// that nothing follows within the delay is the Escape key itself. The terminal's mouse
// reports arrive among the characters too: they are decoded here, on the same delay, so
// that a report cut short never holds up the input.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "platform/term/event.h"
#include "platform/term/mouse_decoder.h"

namespace kv::term {

// Removes the first key of keys whose character is ch; true when there was one.
bool take_first_char(std::deque<TKeyDownEvent>& keys, std::uint8_t ch);

class TKeyDecoder {
public:
    explicit TKeyDecoder(int escape_delay_ms = 50) : escape_delay_ms_(escape_delay_ms) {}

    // A character (Unicode) as the terminal delivered it; inside an X10 mouse report
    // (wants_bytes), a byte of the report, 0 to 255.
    void feed_char(char32_t ch, std::int64_t now_ms);
    // Inside an X10 mouse report: its button, column and row are bytes of any value,
    // which the terminal must hand over as they came, not as characters or keys.
    bool wants_bytes() const { return state_ == State::x10; }
    // A key the terminal library decoded, by its name ("KEY_UP", "KEY_F(13)", "kDN5").
    void feed_key(std::string_view name, std::int64_t now_ms);
    // Lets a pending Escape fall due.
    void tick(std::int64_t now_ms);
    // When tick must be called next; none when nothing waits.
    std::optional<std::int64_t> deadline() const;

    bool pop(TKeyDownEvent& key);
    // The next mouse report of the left or right button, or a move.
    bool pop_mouse(TMouseReport& report);
    // Removes the first key whose character is ch; true when there was one.
    bool take_char(std::uint8_t ch) { return take_first_char(keys_, ch); }
    bool empty() const { return keys_.empty(); }
    void clear();

private:
    void emit(std::uint16_t code, std::uint8_t shift = 0);
    void flush_escape(std::int64_t now_ms);
    void give_up_report(std::int64_t now_ms);
    void plain_char(char32_t ch);
    void sgr_mouse(bool press, std::int64_t now_ms);
    void x10_mouse(std::int64_t now_ms);
    void push_mouse(const TMouseReport& r);

    // After an Escape: waiting for what follows, or inside a control sequence that the
    // terminal library did not know ("ESC [ ..." or "ESC O x"), or a mouse report in the
    // X10 form ("ESC [ M" and three characters; the SGR form "ESC [ < ..." is a sequence).
    enum class State { idle, escape, csi, ss3, x10 };

    int escape_delay_ms_;
    State state_ = State::idle;
    std::int64_t escape_due_ms_ = 0;  // the held-back keys count as typed from then on
    std::string csi_;                 // parameter bytes of the sequence so far
    std::u32string x10_;              // the X10 report's characters so far
    std::deque<TKeyDownEvent> keys_;
    std::deque<TMouseReport> mouse_;
};

// The PC key code of a plain typed character: printable ASCII with its US-layout scan
// code, upper code page 437 characters with scan code 0; 0 when it has none.
std::uint16_t key_code_of_char(std::uint8_t ch);

}  // namespace kv::term
