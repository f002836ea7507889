#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/crt/crt.h"
#include "platform/crt/sound.h"
#include "model/recording_ui.h"
#include "platform/pc/speaker.h"
#include "platform/pc/timer.h"
#include "platform/term/input.h"
#include "platform/term/terminal.h"
#include "run/kv_run.h"
#include "run/playback.h"
#include "run/run_fixture.h"
#include "run/run_state.h"
#include "support/platform_fakes.h"

namespace kv::run {
namespace {

using Tones = std::vector<std::uint32_t>;
using Lines = std::vector<std::string>;

int previous_hook_ticks = 0;
void previous_hook() { ++previous_hook_ticks; }

class PlaybackTest : public ::testing::Test {
protected:
    PlaybackTest() : date_time({10, 0, 0, 0}, {1994, 3, 31, 4}) {
        run_globals = TRunGlobals{};
        set_run_parameter_defaults();
        run_parameters.sound_enabled = true;
        run_globals.slip_constant = 15;
        run_globals.squeal_tone = 800;
        pc::set_timer_divisor(0);
        pc::set_tick_hook(nullptr);
        previous_hook_ticks = 0;
        chronology.write("Finish line");
    }
    ~PlaybackTest() override {
        pc::set_tick_hook(nullptr);
        pc::set_timer_divisor(0);
        run_globals = TRunGlobals{};
        set_run_parameter_defaults();
    }

    kv::test::TFakeClock clock;
    kv::test::TToneRecorder speaker;
    kv::test::TFakeDateTime date_time;
    testing::RecordingUi console;
    TMemoryChronology chronology;
    TRealTimePlayback playback;
};

TEST_F(PlaybackTest, StartKeepsThePreLaunchToneForTheDelayThenTheEngineSounds) {
    pc::set_tick_hook(previous_hook);
    run_globals.engine_rpm = 2500;
    playback.sound(2 * 167);  // the set-up's pre-launch tone
    playback.start();

    EXPECT_EQ(clock.t_ns, 1'500'000'000);
    EXPECT_EQ(previous_hook_ticks, 27);  // the delay ran at the standard rate, 18.2 ticks a second
    EXPECT_EQ(pc::get_tick_hook(), &timer_tick_handler);
    EXPECT_EQ(pc::timer_divisor(), 8192u);
    EXPECT_TRUE(run_globals.clock_running);
    EXPECT_EQ(run_globals.run_clock, 0);
    EXPECT_EQ(run_globals.prestart_clock, 0);
    EXPECT_EQ(playback.start_time(), dos::TDosTime({10, 0, 0, 0}));
    EXPECT_EQ(speaker.tones, (Tones{334}));

    pc::wait_tick();
    EXPECT_EQ(speaker.tones, (Tones{334, 167}));
    EXPECT_EQ(run_globals.run_clock, Real(0.0068657_fl));

    playback.stop(chronology);
    EXPECT_EQ(pc::get_tick_hook(), &previous_hook);
    EXPECT_EQ(pc::timer_divisor(), pc::standard_divisor);
    EXPECT_EQ(speaker.tones, (Tones{334, 167, 0}));
    EXPECT_TRUE(run_globals.clock_running);  // stays set; it matters only while hooked
    // No tick after the stop reaches the handler.
    clock.advance_ms(1000);
    pc::pump_ticks();
    EXPECT_EQ(run_globals.run_clock, Real(0.0068657_fl));
}

TEST_F(PlaybackTest, WaitingLastsUntilTheRunClockReachesThePoint) {
    playback.start();
    const std::int64_t started = clock.t_ns;
    playback.wait_until(0.01_fl);  // two ticks: 0.0068657 is short of it
    EXPECT_EQ(run_globals.run_clock, Real(Real(0.0068657_fl) + 0.0068657_fl));
    EXPECT_EQ(clock.t_ns - started, 13731351);
    playback.wait_until(0.01_fl);  // reached already: no wait
    EXPECT_EQ(clock.t_ns - started, 13731351);
    playback.wait_until(1_fl);
    EXPECT_GE(run_globals.run_clock, 1_fl);
    EXPECT_LT(run_globals.run_clock, 1.0069_fl);
    playback.stop(chronology);
    // Stopped, nothing advances the clock any more: the wait ends at once.
    playback.wait_until(100_fl);
    EXPECT_LT(run_globals.run_clock, 1.0069_fl);
}

TEST_F(PlaybackTest, ADurationWithoutADayChangeSetsTheTimeOnly) {
    playback.start();
    playback.wait_until(12.34_fl);  // 1798 ticks: 12.3445 s
    playback.stop(chronology);
    ASSERT_EQ(date_time.set_times.size(), 1u);
    EXPECT_EQ(date_time.set_times[0], dos::TDosTime({10, 0, 13, 34}));  // one second added
    ASSERT_EQ(date_time.set_dates.size(), 1u);
    EXPECT_EQ(date_time.set_dates[0], dos::TDosDate({1994, 3, 31, 0}));
    EXPECT_EQ(chronology.lines(), (Lines{"Finish line"}));
    EXPECT_TRUE(console.events.empty());
}

TEST_F(PlaybackTest, ACrossedMidnightAdvancesTheDayAndSaysSo) {
    date_time.time = {23, 59, 59, 50};
    playback.start();
    run_globals.run_clock = 10_fl;  // D = 1100
    playback.stop(chronology);
    ASSERT_EQ(date_time.set_times.size(), 1u);
    EXPECT_EQ(date_time.set_times[0], dos::TDosTime({0, 0, 10, 50}));
    EXPECT_EQ(date_time.set_dates[0], dos::TDosDate({1994, 3, 32, 0}));  // the month is not carried
    EXPECT_EQ(playback.start_date().day, 32);
    EXPECT_EQ(console.events, Lines{"clear"});
    EXPECT_EQ(chronology.lines(), (Lines{"Finish line", "A real-time day has changed during the run",
                                         "Check/Reset the date function of DOS."}));
}

TEST_F(PlaybackTest, TheDurationCountsThePrestartClockAndIsNotCutTo16Bits) {
    struct Case {
        dos::TDosTime start;
        Float run_clock, prestart_clock;
        dos::TDosTime expected;
        std::uint16_t day;
    };
    const Case cases[] = {
        {{10, 0, 0, 0}, 12.34_fl, 0.5_fl, {10, 0, 13, 84}, 31},
        {{8, 59, 30, 75}, 88.8_fl, 0_fl, {9, 1, 0, 55}, 31},
        {{23, 50, 0, 0}, 700_fl, 0_fl, {0, 1, 41, 0}, 32},  // 70100 hundredths
    };
    for (const Case& c : cases) {
        date_time.time = c.start;
        date_time.set_times.clear();
        date_time.set_dates.clear();
        playback.start();
        run_globals.run_clock = c.run_clock;
        run_globals.prestart_clock = c.prestart_clock;
        playback.stop(chronology);
        ASSERT_EQ(date_time.set_times.size(), 1u);
        EXPECT_EQ(date_time.set_times[0], c.expected) << c.expected.minute;
        EXPECT_EQ(date_time.set_dates[0].day, c.day);
    }
}

TEST_F(PlaybackTest, TheSquealReplacesTheEngineToneWhileTheSlipExceedsItsConstant) {
    playback.start();
    struct Step {
        Float rpm, slip;
    };
    const Step steps[] = {
        {3000_fl, 10_fl},   // 200 Hz
        {3000_fl, 15.5_fl}, // squeal
        {3100_fl, 16_fl},   // squeal still: no change
        {3000_fl, 15_fl},   // equal is the engine tone
        {270_fl, 0_fl},     // 18 Hz: 200 keeps sounding
        {285_fl, 0_fl},     // 19 Hz
        {6000_fl, 0_fl},    // 400 Hz at 6000 rpm
    };
    for (const Step& s : steps) {
        run_globals.engine_rpm = s.rpm;
        run_globals.tire_slip = s.slip;
        pc::wait_tick();
    }
    EXPECT_EQ(speaker.tones, (Tones{200, 800, 200, 19, 400}));
    playback.stop(chronology);
}

TEST_F(PlaybackTest, TheHandlerCountsThePrestartClockAndSoundsOnlyWithSoundEnabled) {
    run_globals.engine_rpm = 3000;
    run_globals.clock_running = false;
    timer_tick_handler();
    EXPECT_EQ(run_globals.prestart_clock, Real(0.0068657_fl));
    EXPECT_EQ(run_globals.run_clock, 0);
    EXPECT_TRUE(speaker.tones.empty());

    run_globals.clock_running = true;
    run_parameters.sound_enabled = false;
    timer_tick_handler();
    EXPECT_EQ(run_globals.run_clock, Real(0.0068657_fl));
    EXPECT_TRUE(speaker.tones.empty());
    run_parameters.sound_enabled = true;
    timer_tick_handler();
    EXPECT_EQ(speaker.tones, (Tones{200}));
}

TEST_F(PlaybackTest, TimerRates) {
    fast_timer();
    EXPECT_EQ(pc::timer_divisor(), 8192u);
    normal_timer();
    EXPECT_EQ(pc::timer_divisor(), 65536u);
}

// The keys of the console, read as the application's hooks read them.
class TConsoleKeys final : public hooks::UserInterface {
public:
    TConsoleKeys() { hooks::install(this); }
    ~TConsoleKeys() override { hooks::install(nullptr); }
    std::uint16_t message_box_help(std::string_view, const hooks::FormatArgs&, std::uint16_t,
                                   std::uint16_t) override {
        return tv::cmOK;
    }
    void console_clear() override {}
    void console_write(std::string_view) override {}
    void press_any_key() override {}
    bool key_pressed() override { return crt::KeyPressed(); }
    char read_key() override { return crt::ReadKey(); }
    bool take_escape() override { return term::take_key_char(27); }
};

// The default vehicle played back on the fake clock, its user typing on a scripted
// terminal. The run clock starts 1500 ms in, after the pre-launch tone.
class PlaybackRunTest : public PlaybackTest {
protected:
    PlaybackRunTest() {
        install_playback(&playback);
        run_outputs = {&chronology, &panes, &panes, &panes};
        chronology.clear();
    }
    ~PlaybackRunTest() override {
        install_playback(nullptr);
        run_outputs = {};
    }
    std::vector<std::string> run_lines(bool sound) {
        model::TVehicle vehicle;
        vehicle.Init("");
        run_parameters.sound_enabled = sound;
        chronology.clear();
        kv_run(vehicle);
        Lines lines = chronology.lines();
        while (!lines.empty() && lines.back().empty()) lines.pop_back();
        return lines;
    }

    TConsoleKeys keys;
    kv::test::TScriptedTerminal terminal;
    test::TRecordingPanes panes;
};

TEST_F(PlaybackRunTest, EscapeWhileTheRunWaitsStopsItAtTheNextLoopHeadAndKeepsOtherKeys) {
    const Lines full = run_lines(false);
    ASSERT_EQ(full.size(), 19u);
    struct Case {
        std::int64_t escape_ms;  // on the clock
        std::size_t lines;       // written by then
        const char* last;
    };
    const Case cases[] = {
        {1500 + 200, 2, "Traction limited Start."},  // waiting for the launch's Rollout line
        {1500 + 1400, 4, "Clutch Engaged"},          // a step's wait, 1.2 s before the next event
        {1500 + 3800, 8, "1-2 Shift"},               // the coast through the shift
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.last);
        clock.t_ns = 0;
        pc::install_clock(&clock);
        panes = {};
        terminal.type_at(c.escape_ms - 5, U"k");
        terminal.type_at(c.escape_ms, U"\x1b");
        const Lines lines = run_lines(true);
        ASSERT_EQ(lines.size(), c.lines);
        EXPECT_EQ(lines, Lines(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(c.lines)));
        EXPECT_TRUE(lines.back().starts_with(c.last)) << lines.back();
        EXPECT_EQ(panes.time_slip_calls + panes.accel_calls, 0);
        // The wait reads the keyboard every tick: the byte comes in within a tick, the
        // Escape is seen within a tick after the lone Escape's delay of 50 ms.
        const double escape_s = static_cast<double>(c.escape_ms - 1500) / 1000;
        EXPECT_GE(test::ld(run_globals.run_clock), escape_s + 0.050);
        EXPECT_LT(test::ld(run_globals.run_clock), escape_s + 0.050 + 2 * 0.0069);
        EXPECT_EQ(pc::get_tick_hook(), nullptr);
        EXPECT_EQ(speaker.tones.back(), 0u);
        // The other key waits for the interface.
        term::TEvent e;
        term::GetKeyEvent(e);
        EXPECT_EQ(e.keyDown.keyCode, 0x256B);
        term::GetKeyEvent(e);
        EXPECT_EQ(e.what, term::evNothing);
    }
}

// A paste that fills the key queue (256 keys) and more, then Escape, while a slow wait
// goes on: the Escape still stops the run within a tick, and the paste's first keys
// wait for the interface.
TEST_F(PlaybackRunTest, EscapeBehindAFullKeyQueueStopsTheRun) {
    const Lines full = run_lines(false);
    clock.t_ns = 0;
    pc::install_clock(&clock);
    panes = {};
    const std::int64_t escape_ms = 1500 + 1400;  // a step's wait, 1.2 s before the next event
    terminal.type_at(escape_ms - 5, std::u32string(300, U'k'));
    terminal.type_at(escape_ms, U"\x1b");
    const Lines lines = run_lines(true);
    ASSERT_EQ(lines, Lines(full.begin(), full.begin() + 4));
    EXPECT_EQ(panes.time_slip_calls + panes.accel_calls, 0);
    EXPECT_GE(test::ld(run_globals.run_clock), 1.4 + 0.050);
    EXPECT_LT(test::ld(run_globals.run_clock), 1.4 + 0.050 + 2 * 0.0069);
    int waiting = 0;
    for (term::TEvent e; term::GetKeyEvent(e), e.what == term::evKeyDown; ++waiting)
        EXPECT_EQ(e.keyDown.keyCode, 0x256B);
    EXPECT_EQ(waiting, 255);
}

// The pre-launch tone is waited out on the clock as the run's waits are: it looks at
// the terminal every tick of the fast rate, where a resize is acted on (the screen is
// shown), an end signal is seen, and Escape is heard.
TEST_F(PlaybackRunTest, ThePreLaunchToneLooksAtTheTerminalEveryTick) {
    std::vector<std::int64_t> shown_ns;
    terminal.on_show = [&] { shown_ns.push_back(clock.t_ns); };
    EXPECT_TRUE(playback.start());
    EXPECT_EQ(clock.t_ns, 1'500'000'000);  // nothing pressed: the whole 1.5 s
    ASSERT_FALSE(shown_ns.empty());
    EXPECT_EQ(shown_ns.front(), 0);
    EXPECT_EQ(shown_ns.back(), 1'500'000'000);
    for (std::size_t i = 1; i < shown_ns.size(); ++i) EXPECT_LE(shown_ns[i] - shown_ns[i - 1], 6'865'711) << i;
    playback.stop(chronology);
}

using PlaybackRunDeathTest = PlaybackRunTest;

TEST_F(PlaybackRunDeathTest, AnEndSignalDuringThePreLaunchToneEndsTheProgramWithinATick) {
    EXPECT_EXIT(
        {
            term::catch_end_signals();
            term::set_end_clean_up([&] { std::fprintf(stderr, "ended at %lld ms\n", clock.t_ns / 1'000'000LL); });
            bool sent = false;
            terminal.on_show = [&] {
                if (!sent && clock.t_ns >= 200'000'000) {
                    sent = true;
                    std::raise(SIGTERM);
                }
            };
            playback.start();
            std::fprintf(stderr, "the tone ran out\n");
            std::exit(0);
        },
        ::testing::KilledBySignal(SIGTERM), "ended at 20[0-6] ms");
}

// What the stop for a suspend saw: the tone then heard. It stands for 10 s stopped.
struct TStopSeen {
    kv::test::TFakeClock* clock = nullptr;
    kv::test::TToneRecorder* speaker = nullptr;
    Tones heard_at_stops;
};
TStopSeen stop_seen;
void stop_for_10_s() {
    stop_seen.heard_at_stops.push_back(stop_seen.speaker->tones.empty() ? 0 : stop_seen.speaker->tones.back());
    stop_seen.clock->advance_ms(10'000);
}

// A suspend during the pre-launch tone or the run silences the tone while the program
// is stopped, and the time stopped does not count: the playback goes on where it was,
// with the same lines, tones and run clock, and ends 10 s later on the clock.
TEST_F(PlaybackRunTest, ASuspendSilencesTheToneAndItsTimeDoesNotCount) {
    const Lines full = run_lines(true);
    const Tones full_tones = speaker.tones;
    const std::int64_t full_ns = clock.t_ns;
    const Real full_run_clock = run_globals.run_clock;
    struct sigaction before {};
    sigaction(SIGTSTP, nullptr, &before);
    struct TRestore {
        struct sigaction action;
        ~TRestore() {
            term::set_stop_for_suspend(nullptr);
            sigaction(SIGTSTP, &action, nullptr);
        }
    } restore{before};
    term::catch_suspend_signal();
    term::set_stop_for_suspend(stop_for_10_s);
    for (const std::int64_t at_ms : {200, 1500 + 2000}) {
        SCOPED_TRACE(at_ms);
        clock.t_ns = 0;
        pc::install_clock(&clock);
        speaker.tones.clear();
        stop_seen = {&clock, &speaker, {}};
        bool sent = false;
        terminal.on_show = [&] {
            if (!sent && clock.t_ns >= at_ms * 1'000'000) {
                sent = true;
                std::raise(SIGTSTP);
            }
        };
        EXPECT_EQ(run_lines(true), full);
        ASSERT_EQ(stop_seen.heard_at_stops, Tones{0});
        EXPECT_EQ(clock.t_ns, full_ns + 10'000'000'000);
        EXPECT_EQ(run_globals.run_clock, full_run_clock);
        // The tones as without the stop, but for the silence and the same tone again.
        Tones tones = speaker.tones;
        const auto k = static_cast<std::size_t>(
            std::mismatch(full_tones.begin(), full_tones.end(), tones.begin(), tones.end()).first - full_tones.begin());
        ASSERT_GT(k, 0u);
        ASSERT_GE(tones.size(), k + 2);
        EXPECT_EQ(tones[k], 0u);
        EXPECT_EQ(tones[k + 1], full_tones[k - 1]);
        tones.erase(tones.begin() + static_cast<std::ptrdiff_t>(k), tones.begin() + static_cast<std::ptrdiff_t>(k + 2));
        EXPECT_EQ(tones, full_tones);
    }
}

TEST_F(PlaybackRunTest, EscapeDuringThePreLaunchToneEndsTheRunBeforeItsLaunch) {
    terminal.type_at(195, U"k");
    terminal.type_at(200, U"\x1b");
    model::TVehicle vehicle;
    vehicle.Init("");
    const model::TVehicleData before = vehicle.data;
    kv_run(vehicle);
    // The set-up's line only: no "Traction limited Start." nor any line of the launch.
    Lines lines = chronology.lines();
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].starts_with("Center of Mass Height(h): ")) << lines[0];
    EXPECT_EQ(panes.time_slip_calls + panes.accel_calls, 0);
    EXPECT_TRUE(vehicle.data == before);  // no launch results stored
    // Seen within a tick after the lone Escape's delay of 50 ms; the tone stops then.
    EXPECT_GE(clock.t_ns, 250'000'000);
    EXPECT_LT(clock.t_ns, 250'000'000 + 2 * 6'865'711);
    EXPECT_EQ(run_globals.run_clock, 0);
    EXPECT_EQ(pc::get_tick_hook(), nullptr);
    EXPECT_EQ(pc::timer_divisor(), pc::standard_divisor);
    EXPECT_EQ(speaker.tones.back(), 0u);
    term::TEvent e;
    term::GetKeyEvent(e);
    EXPECT_EQ(e.keyDown.keyCode, 0x256B);  // the other key waits for the interface
}

}  // namespace
}  // namespace kv::run
