/*
 * Turns a monotonic clock into timer ticks without an interrupt. Time is read through a wrapper
 * that takes off the suspended spans; the ticks due are computed from a base moment and the
 * divisor, and pumping calls the hook until the delivered count catches up. A new rate or clock
 * restarts that count. The state is shared by these functions with no lock.
 */
#include "platform/pc/timer.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace kv::pc {

namespace {

class TSteadyClock final : public TMonotonicClock {
public:
    std::int64_t now_ns() override {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
    void sleep_until_ns(std::int64_t t_ns) override {
        std::this_thread::sleep_until(std::chrono::steady_clock::time_point(std::chrono::nanoseconds(t_ns)));
    }
};

constexpr std::int64_t ns_per_s = 1'000'000'000;

TSteadyClock steady;

// The installed clock less the time spent stopped.
class TRunningClock final : public TMonotonicClock {
public:
    TMonotonicClock* installed = &steady;
    std::int64_t stopped_ns = 0;
    std::int64_t paused_at_ns = 0;
    bool paused = false;

    std::int64_t now_ns() override { return (paused ? paused_at_ns : installed->now_ns()) - stopped_ns; }
    void sleep_until_ns(std::int64_t t_ns) override { installed->sleep_until_ns(t_ns + stopped_ns); }
};

TRunningClock running;

struct TTimerState {
    TTickHook hook = nullptr;
    std::uint32_t divisor = standard_divisor;
    std::int64_t base_ns = steady.now_ns();  // when the present rate started counting
    std::uint64_t delivered = 0;             // ticks delivered since base_ns
};

TTimerState state;

// Ticks of the present rate due by now, counted from base_ns (exact integer arithmetic,
// so the rate never drifts).
std::uint64_t ticks_due(std::int64_t now_ns) {
    if (now_ns <= state.base_ns) return 0;
    // The product needs 128 bits: in 64 it would overflow after a little over four hours.
    unsigned __int128 counts = static_cast<unsigned __int128>(now_ns - state.base_ns) * timer_input_hz;
    return static_cast<std::uint64_t>(counts / (static_cast<unsigned __int128>(ns_per_s) * state.divisor));
}

// The moment tick number n (counted from base_ns, 1 = the first) is due.
std::int64_t tick_time_ns(std::uint64_t n) {
    unsigned __int128 num = static_cast<unsigned __int128>(n) * state.divisor * ns_per_s;
    // Rounded up, so that ticks_due already counts tick n at this moment; rounded down, a sleeper
    // could wake and find nothing due. At divisor 65536 the first tick comes 54,925,402 ns after
    // the base.
    unsigned __int128 ns = (num + timer_input_hz - 1) / timer_input_hz;
    return state.base_ns + static_cast<std::int64_t>(ns);
}

void restart_count() {
    state.base_ns = running.now_ns();
    state.delivered = 0;
}

}  // namespace

TMonotonicClock& monotonic_clock() { return running; }

void install_clock(TMonotonicClock* clock) {
    // Drops the old clock's pause and stopped time too; the count restarts afterwards because it
    // reads the new clock.
    running = TRunningClock{};
    running.installed = clock ? clock : &steady;
    restart_count();
}

void pause_clock() {
    if (running.paused) return;
    running.paused = true;
    running.paused_at_ns = running.installed->now_ns();
}

void resume_clock() {
    if (!running.paused) return;
    running.paused = false;
    // Paused at 100 and resumed at 250, this adds 150, so the reading goes on from 100.
    running.stopped_ns += std::max<std::int64_t>(running.installed->now_ns() - running.paused_at_ns, 0);
}

TTickHook get_tick_hook() { return state.hook; }

void set_tick_hook(TTickHook hook) {
    pump_ticks();
    state.hook = hook;
}

void set_timer_divisor(std::uint32_t divisor) {
    pump_ticks();
    state.divisor = divisor == 0 ? standard_divisor : divisor;
    restart_count();
}

std::uint32_t timer_divisor() { return state.divisor; }

void pump_ticks() {
    std::uint64_t due = ticks_due(running.now_ns());
    if (!state.hook) {
        // Without a hook the ticks count as delivered, so a hook set later is not called for them.
        state.delivered = due;
        return;
    }
    while (state.delivered < due) {
        // Counted before the call, so that a hook which pumps again does not get the same tick
        // twice.
        ++state.delivered;
        state.hook();
    }
}

void wait_tick() {
    running.sleep_until_ns(tick_time_ns(state.delivered + 1));
    pump_ticks();
}

void delay_ms(std::uint32_t ms) {
    std::int64_t end = running.now_ns() + static_cast<std::int64_t>(ms) * 1'000'000;
    for (;;) {
        pump_ticks();
        if (running.now_ns() >= end) break;
        // Wakes at the next tick or the end, whichever is sooner: 100 ms from a fresh count at the
        // standard rate sleeps to about 54.9 ms, then to 100.
        std::int64_t next = tick_time_ns(state.delivered + 1);
        running.sleep_until_ns(next < end ? next : end);
    }
}

}  // namespace kv::pc
