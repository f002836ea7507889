// Shared pieces of the run tests: a recording user interface, recording panes and
// a vehicle ready to run.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "model/vehicle.h"
#include "platform/hooks.h"
#include "platform/tv/views/commands.h"
#include "run/kv_run.h"
#include "run/playback_hooks.h"
#include "run/run_output.h"

namespace kv::run::test {

// One message box as the run asked for it. The text is an owned copy, because message_box_help()
// receives only a view that need not outlive the call.
struct TBox {
    std::string text;
    std::uint16_t options;
    std::uint16_t help_ctx;
};

class TRecordingUi final : public hooks::UserInterface {
public:
    std::vector<TBox> boxes;
    std::deque<char> keys;        // handed out one per key_pressed() that finds one
    // With 3 here, the first three key_pressed() calls answer false and the fourth is the first
    // that can answer true.
    int polls_before_keys = 0;    // key_pressed() calls that find nothing first
    int polls = 0;
    std::function<bool()> ready;  // when set, keys arrive only once it answers true

    std::uint16_t message_box_help(std::string_view msg, const hooks::FormatArgs&, std::uint16_t options,
                                   std::uint16_t help_ctx) override {
        boxes.push_back({std::string(msg), options, help_ctx});
        // Answers at once, so a run that raises a box goes on without anyone at the keyboard.
        return tv::cmOK;
    }
    void console_clear() override {}
    void console_write(std::string_view) override {}
    void press_any_key() override {}
    // The order of the checks matters. Each call counts as a poll, ready() is asked only once the
    // empty polls are used up, and the last check keeps read_key() away from an empty queue.
    bool key_pressed() override { return ++polls > polls_before_keys && (!ready || ready()) && !keys.empty(); }
    // Call only after key_pressed() has answered true: front() on an empty deque is undefined.
    char read_key() override {
        const char k = keys.front();
        keys.pop_front();
        return k;
    }
};

class TRecordingPanes final : public TTimeSlipResults, public TAccelerationDataResults, public TRunStatusTarget {
public:
    int time_slip_calls = 0;
    int accel_calls = 0;
    TMarkValues slip_times{};
    TMarkValues accel_times{};
    TMarkValues accel_speeds{};
    TAccelResults accel_marks{};
    std::vector<std::pair<std::string, bool>> statuses;

    void ShowResults(const TMarkValues& times) override {
        ++time_slip_calls;
        slip_times = times;
    }
    void ShowResults(const TMarkValues& times, const TMarkValues& speeds, const TAccelResults& marks) override {
        ++accel_calls;
        accel_times = times;
        accel_speeds = speeds;
        accel_marks = marks;
    }
    void replace_status(std::string_view text, bool selected) override { statuses.emplace_back(text, selected); }
};

// Records what the run asks of playback.
class TRecordingPlayback final : public TPlayback {
public:
    std::vector<std::string> calls;
    void no_sound() override { calls.push_back("no_sound"); }
    void sound(std::uint16_t hz) override { calls.push_back("sound " + std::to_string(hz)); }
    bool start() override {
        calls.push_back("start");
        return true;
    }
    // Returns without sleeping, so a run in real time takes no real time here. Waits are only
    // counted, which keeps calls down to the sound, start and stop requests.
    bool wait_until(const Float&) override {
        ++waits;
        return true;
    }
    void stop(TChronology&) override { calls.push_back("stop"); }
    int waits = 0;
};

// Installs the recorders and the default run parameters for one test; a new
// vehicle with its defaults.
class RunTest : public ::testing::Test {
protected:
    void SetUp() override {
        hooks::install(&ui);
        install_playback(&playback_rec);
        set_run_parameter_defaults();
        // One panes object fills all three pane pointers, as it implements the three interfaces.
        run_outputs = {&chronology, &panes, &panes, &panes};
        fresh_vehicle();
    }
    // Resets the vehicle only. A test that loops over cases must clear the recorders itself.
    void fresh_vehicle() {
        vehicle.Init("");
    }
    // Withdraws the pointers before the members they refer to are destroyed, and restores the
    // global run parameters so that no setting reaches the next test.
    void TearDown() override {
        hooks::install(nullptr);
        install_playback(nullptr);
        run_outputs = {};
        set_run_parameter_defaults();
    }
    model::TVehicleData& data() { return vehicle.data; }
    const std::vector<std::string>& lines() const { return chronology.lines(); }

    TRecordingUi ui;
    TRecordingPanes panes;
    TRecordingPlayback playback_rec;
    TMemoryChronology chronology;
    model::TVehicle vehicle;
};

inline double ld(const Float& x) { return static_cast<double>(to_long_double(x)); }

}  // namespace kv::run::test
