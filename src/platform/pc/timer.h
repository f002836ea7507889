// The PC's interval timer channel 0 and its timer-tick hook, on a monotonic clock.
//
// There is no interrupt: ticks are delivered when someone pumps the timer (the run's
// waits and delays do), and the installed hook then runs once for every tick that
// has elapsed since the last pump. The tick period is divisor / 1193182 s.
#pragma once

#include <cstdint>

namespace kv::pc {

inline constexpr std::uint32_t timer_input_hz = 1193182;
inline constexpr std::uint32_t standard_divisor = 65536;  // about 18.2 ticks per second

// The time base: a monotonic clock in nanoseconds. Tests install a fake whose sleep
// moves its time forward at once.
class TMonotonicClock {
public:
    virtual ~TMonotonicClock() = default;
    virtual std::int64_t now_ns() = 0;
    virtual void sleep_until_ns(std::int64_t t_ns) = 0;
};

// The installed clock, without the time the program was stopped for (see pause_clock).
TMonotonicClock& monotonic_clock();
// nullptr restores the steady clock. The tick count starts afresh on the new clock.
void install_clock(TMonotonicClock* clock);

// From pause_clock to resume_clock the program is stopped (a suspend): that time does
// not count, neither on monotonic_clock nor for the ticks, so that what waits on them
// goes on where it was.
void pause_clock();
void resume_clock();

// The timer-tick hook (the vector of interrupt 1Ch); nullptr is the system's
// handler, which does nothing. Elapsed ticks are delivered to the old hook first.
using TTickHook = void (*)();
TTickHook get_tick_hook();
void set_tick_hook(TTickHook hook);

// Reprograms channel 0: divisor 0 counts as 65536. Elapsed ticks are delivered at
// the old rate first; the new rate counts from now.
void set_timer_divisor(std::uint32_t divisor);
std::uint32_t timer_divisor();

// Runs the hook for every tick elapsed since the last pump.
void pump_ticks();
// Sleeps until the next tick is due, then pumps.
void wait_tick();
// Waits ms milliseconds, pumping the ticks meanwhile.
void delay_ms(std::uint32_t ms);

}  // namespace kv::pc
