#include "run/playback.h"

#include <algorithm>

#include "platform/crt/sound.h"
#include "platform/hooks.h"
#include "platform/term/terminal.h"
#include "run/run_state.h"

namespace kv::run {

namespace {

inline constexpr std::uint32_t fast_divisor = 0x2000;
// A tick at the fast rate, ns: how often a wait looks at the keyboard.
inline constexpr std::int64_t fast_tick_ns = std::int64_t{fast_divisor} * 1'000'000'000 / pc::timer_input_hz;
inline constexpr std::int64_t pre_launch_ns = 1'500'000'000;

Float tick_period() { return 0.0068657_fl; }  // s at the fast rate

// The pre-launch tone's 1500 ms on the clock, the ticks delivered meanwhile. It looks
// at the keyboard every fast tick as the waits for the run clock do, so that a resize
// or an end signal is acted on at once; false, ending it, when Escape was pressed.
bool pre_launch_delay() {
    pc::TMonotonicClock& clock = pc::monotonic_clock();
    const std::int64_t end = clock.now_ns() + pre_launch_ns;
    hooks::UserInterface& ui = hooks::ui();
    for (;;) {
        pc::pump_ticks();
        if (ui.take_escape()) return false;
        const std::int64_t now = clock.now_ns();
        if (now >= end) return true;
        clock.sleep_until_ns(std::min(now + fast_tick_ns, end));
    }
}

}  // namespace

void fast_timer() { pc::set_timer_divisor(fast_divisor); }

void normal_timer() { pc::set_timer_divisor(0); }

void timer_tick_handler() {
    TRunGlobals& g = run_globals;
    if (g.clock_running) {
        g.run_clock = g.run_clock + tick_period();
        if (run_parameters.sound_enabled) {
            if (g.tire_slip > g.slip_constant) crt::Sound(g.squeal_tone);
            // 400 Hz at 6000 rpm; the tone is a Word, as the speaker takes it.
            else crt::Sound(static_cast<std::uint16_t>(Round(g.engine_rpm / 15)));
        }
    } else {
        g.prestart_clock = g.prestart_clock + tick_period();
    }
}

void TRealTimePlayback::no_sound() { crt::NoSound(); }

void TRealTimePlayback::sound(std::uint16_t hz) { crt::Sound(hz); }

bool TRealTimePlayback::start() {
    // The run window shows the set-up's lines while the pre-launch tone sounds.
    term::flush_screen();
    const bool heard_out = pre_launch_delay();
    run_globals.prestart_clock = 0;
    run_globals.run_clock = 0;
    dos::GetTime(start_time_.hour, start_time_.minute, start_time_.second, start_time_.sec100);
    dos::GetDate(start_date_.year, start_date_.month, start_date_.day, start_date_.day_of_week);
    if (!hooked_) saved_int1c_ = pc::get_tick_hook();
    pc::set_tick_hook(timer_tick_handler);
    hooked_ = true;
    fast_timer();
    run_globals.clock_running = true;
    return heard_out;
}

bool TRealTimePlayback::wait_until(const Float& t) {
    // Without the handler nothing advances the clock: never wait for it then.
    if (!hooked_) return true;
    pc::pump_ticks();
    if (run_globals.run_clock >= t) return true;
    term::flush_screen();
    // One look at the keyboard a tick: a slow vehicle's wait can last minutes.
    hooks::UserInterface& ui = hooks::ui();
    while (run_globals.run_clock < t) {
        if (ui.take_escape()) return false;
        pc::wait_tick();
    }
    return true;
}

void TRealTimePlayback::stop(TChronology& chronology) {
    normal_timer();
    pc::set_tick_hook(saved_int1c_);
    hooked_ = false;
    crt::NoSound();

    // The real duration plus one second, in hundredths. The count is not cut to 16
    // bits: a playback of 655.36 s or more still ends at the right time of day.
    long long d = Round((run_globals.run_clock + 1 + run_globals.prestart_clock) * 100);
    if (d < 0) d = 0;
    const long long dh = d % 100;
    d = (d - dh) / 100;
    const long long ds = d % 60;
    const long long dm = (d - ds) / 60;

    long long h100 = start_time_.sec100 + dh;
    long long s = start_time_.second + ds + h100 / 100;
    h100 = h100 % 100;
    long long m = start_time_.minute + dm + s / 60;
    s = s % 60;
    long long hr = m / 60 + start_time_.hour;
    m = m % 60;

    const long long days = hr / 24;
    start_date_.day = static_cast<std::uint16_t>(start_date_.day + days);  // month and year are not carried
    hr = hr % 24;

    if (days != 0) {
        hooks::ui().console_clear();
        chronology.write("\r\n");
        chronology.write_line("A real-time day has changed during the run");
        chronology.write("Check/Reset the date function of DOS.");
    }
    dos::SetTime(static_cast<std::uint16_t>(hr), static_cast<std::uint16_t>(m), static_cast<std::uint16_t>(s),
                 static_cast<std::uint16_t>(h100));
    dos::SetDate(start_date_.year, start_date_.month, start_date_.day);
}

TRealTimePlayback& real_time_playback() {
    static TRealTimePlayback playback;
    return playback;
}

}  // namespace kv::run
