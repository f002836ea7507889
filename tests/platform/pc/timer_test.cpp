#include <gtest/gtest.h>

#include "platform/pc/timer.h"
#include "support/platform_fakes.h"

namespace kv::pc {
namespace {

int ticks_a = 0;
int ticks_b = 0;
void count_a() { ++ticks_a; }
void count_b() { ++ticks_b; }

class TimerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ticks_a = ticks_b = 0;
        set_tick_hook(nullptr);
        set_timer_divisor(0);
    }
    void TearDown() override {
        set_tick_hook(nullptr);
        set_timer_divisor(0);
    }
    test::TFakeClock clock;
};

TEST_F(TimerTest, TicksAtTheFastAndTheStandardRate) {
    set_timer_divisor(8192);
    set_tick_hook(count_a);
    clock.advance_ms(1000);
    pump_ticks();
    EXPECT_EQ(ticks_a, 145);  // 145.65 per second
    clock.advance_ms(1000);
    pump_ticks();
    EXPECT_EQ(ticks_a, 291);  // no drift: floor(2 x 145.65)

    ticks_a = 0;
    set_timer_divisor(0);  // counts as 65536
    EXPECT_EQ(timer_divisor(), standard_divisor);
    clock.advance_ms(1000);
    pump_ticks();
    EXPECT_EQ(ticks_a, 18);  // 18.2 per second
}

TEST_F(TimerTest, ElapsedTicksGoToTheHookAndRateInForceWhenTheyElapsed) {
    set_tick_hook(count_a);
    clock.advance_ms(1000);  // 18 ticks at the standard rate, not yet pumped
    set_timer_divisor(8192);
    EXPECT_EQ(ticks_a, 18);
    clock.advance_ms(100);  // 14 fast ticks
    set_tick_hook(count_b);
    EXPECT_EQ(ticks_a, 32);
    EXPECT_EQ(ticks_b, 0);
    clock.advance_ms(100);  // the fast count started at the reprogramming: 200 ms give 29
    pump_ticks();
    EXPECT_EQ(ticks_b, 29 - 14);
}

TEST_F(TimerTest, WaitTickSleepsToTheNextTickOnly) {
    set_timer_divisor(8192);
    set_tick_hook(count_a);
    wait_tick();
    EXPECT_EQ(ticks_a, 1);
    EXPECT_EQ(clock.t_ns, 6865676);  // 8192 / 1193182 s, rounded up to the nanosecond
    wait_tick();
    EXPECT_EQ(ticks_a, 2);
    EXPECT_EQ(clock.t_ns, 13731351);
}

TEST_F(TimerTest, DelayWaitsItsTimeAndRunsTheTicksMeanwhile) {
    set_timer_divisor(8192);
    set_tick_hook(count_a);
    delay_ms(1500);
    EXPECT_EQ(clock.t_ns, 1'500'000'000);
    EXPECT_EQ(ticks_a, 218);  // floor(1.5 x 145.65)
    delay_ms(0);
    EXPECT_EQ(ticks_a, 218);
}

// The time between pause_clock and resume_clock does not count: no tick falls due in it,
// the clock reads on from where it stood, and sleeps reach the same moments later.
TEST_F(TimerTest, TheTimeStoppedDoesNotCount) {
    set_timer_divisor(8192);
    set_tick_hook(count_a);
    delay_ms(100);
    ASSERT_EQ(ticks_a, 14);
    TMonotonicClock& c = monotonic_clock();
    pause_clock();
    clock.advance_ms(10'000);
    EXPECT_EQ(c.now_ns(), 100'000'000);  // stands still while stopped
    resume_clock();
    pump_ticks();
    EXPECT_EQ(ticks_a, 14);
    EXPECT_EQ(c.now_ns(), 100'000'000);
    wait_tick();
    EXPECT_EQ(ticks_a, 15);
    EXPECT_EQ(c.now_ns(), 102'985'128);  // tick 15 of 8192 / 1193182 s, rounded up
    EXPECT_EQ(clock.t_ns, 10'102'985'128);
    delay_ms(1000);
    EXPECT_EQ(ticks_a, 160);  // floor(1.102985 x 145.65)
    pause_clock();  // twice: once counts
    pause_clock();
    clock.advance_ms(500);
    resume_clock();
    resume_clock();
    EXPECT_EQ(c.now_ns(), 1'102'985'128);
    install_clock(&clock);  // a new clock starts afresh
    EXPECT_EQ(c.now_ns(), clock.t_ns);
}

TEST(Timer, SteadyClockAdvances) {
    TMonotonicClock& c = monotonic_clock();
    std::int64_t t0 = c.now_ns();
    c.sleep_until_ns(t0 + 2'000'000);
    EXPECT_GE(c.now_ns(), t0 + 2'000'000);
}

}  // namespace
}  // namespace kv::pc
