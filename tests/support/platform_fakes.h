// Fakes of the platform's clock, speaker, date and terminal input, installed for the life
// of the object.
#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/dos/date_time.h"
#include "platform/pc/speaker.h"
#include "platform/pc/timer.h"
#include "platform/term/input.h"
#include "platform/term/key_decoder.h"
#include "platform/term/mouse_decoder.h"

namespace kv::test {

// A monotonic clock that stands still until a sleep or advance moves it.
class TFakeClock final : public pc::TMonotonicClock {
public:
    TFakeClock() { pc::install_clock(this); }
    ~TFakeClock() override { pc::install_clock(nullptr); }
    std::int64_t now_ns() override { return t_ns; }
    void sleep_until_ns(std::int64_t t) override {
        if (t > t_ns) t_ns = t;
    }
    void advance_ms(std::int64_t ms) { t_ns += ms * 1'000'000; }

    std::int64_t t_ns = 0;
};

// Every tone change of the speaker; 0 is silence.
class TToneRecorder final : public pc::TSpeakerOutput {
public:
    TToneRecorder() {
        pc::speaker_off();
        pc::install_speaker_output(this);
    }
    ~TToneRecorder() override {
        pc::speaker_off();
        pc::install_speaker_output(nullptr);
    }
    void tone(std::uint32_t hz) override { tones.push_back(hz); }

    std::vector<std::uint32_t> tones;
};

// A DOS clock that reads a fixed date and time and records what is set.
class TFakeDateTime final : public dos::TDateTimeSource {
public:
    TFakeDateTime(dos::TDosTime t, dos::TDosDate d) : time(t), date(d) { dos::install_date_time(this); }
    ~TFakeDateTime() override { dos::install_date_time(nullptr); }
    dos::TDosTime get_time() override { return time; }
    dos::TDosDate get_date() override { return date; }
    void set_time(const dos::TDosTime& t) override { set_times.push_back(t); }
    void set_date(std::uint16_t y, std::uint16_t m, std::uint16_t d) override { set_dates.push_back({y, m, d, 0}); }

    dos::TDosTime time;
    dos::TDosDate date;
    std::vector<dos::TDosTime> set_times;
    std::vector<dos::TDosDate> set_dates;
};

// A terminal whose user types and clicks at given times of the clock (the fake one, when
// installed): what is due reaches the decoders at the next read, stamped with the read's
// time, as the terminal library hands it over.
class TScriptedTerminal final : public term::TInputSource {
public:
    TScriptedTerminal() {
        term::clear_input();
        term::set_input_source(this);
    }
    ~TScriptedTerminal() override {
        term::set_input_source(nullptr);
        term::clear_input();
    }
    void type_at(std::int64_t ms, std::u32string chars) { script_.push_back({ms, std::move(chars), {}, false}); }
    void click_at(std::int64_t ms, term::TPoint where) { script_.push_back({ms, {}, where, true}); }

    void show() override {
        ++shows;
        if (on_show) on_show();
    }
    // Waits as the terminal does: until the next input is due or the timeout is over.
    void read(int timeout_ms, term::TKeyDecoder& keys, term::TMouseDecoder& mouse) override {
        std::int64_t until = term::now_ms() + timeout_ms;
        if (!script_.empty()) until = std::min(until, script_.front().ms);
        pc::monotonic_clock().sleep_until_ns(until * 1'000'000);
        const std::int64_t now = term::now_ms();
        while (!script_.empty() && script_.front().ms <= now) {
            const Typed& t = script_.front();
            for (char32_t c : t.chars) keys.feed_char(c, now);
            if (t.click) {
                mouse.press(term::mbLeftButton, t.where, now);
                mouse.release(term::mbLeftButton, t.where, now);
            }
            script_.pop_front();
        }
    }
    bool notice_shown() const override { return notice; }

    int shows = 0;
    std::function<void()> on_show;  // sees each frame as the terminal would show it
    bool notice = false;            // the device is too small for the screen

private:
    struct Typed {
        std::int64_t ms;
        std::u32string chars;
        term::TPoint where;
        bool click;
    };
    std::deque<Typed> script_;
};

}  // namespace kv::test
