/*
 * Runs whole acceleration simulations through kv_run and compares what they leave behind:
 * chronology lines, pane values, message boxes, status texts and playback calls. The scenario
 * tests reset the vehicle and the run parameters, apply a setup, clear the recorders and then run.
 * Their lines are compared with golden files and also checked for physical sense, which needs no
 * golden. The remaining tests change a few inputs of the fixture's vehicle, parameters or scripted
 * keys and look at one outcome each, including aborted and refused runs.
 */
#include <algorithm>
#include <cstdio>
#include <functional>
#include <set>

#include "run/run_state.h"
#include "run_chronology_check.h"
#include "run_fixture.h"

namespace kv::run::test {
namespace {

// The setup is called after the defaults are restored, so it may change the shared run_parameters
// as well as the vehicle data, as automatic_interval does.
struct TScenario {
    const char* name;
    TRunType run_type;
    std::function<void(model::TVehicleData&)> setup;
};

class KvRun : public RunTest {
protected:
    void run() { kv_run(vehicle); }

    // A golden's run from a new vehicle with the default parameters.
    void run_scenario(const TScenario& sc) {
        // Vehicle and parameters are renewed before the setup edits them. In the other order the
        // defaults would wipe out the scenario's own changes.
        fresh_vehicle();
        set_run_parameter_defaults();
        run_parameters.run_type = sc.run_type;
        sc.setup(vehicle.data);
        // The recorders must start empty for each scenario: check_sense expects exactly ten marks
        // and one call of each results pane.
        chronology.clear();
        panes = {};
        run();
    }

    // Format and physical sense of a run that ended with results.
    void check_sense(const std::string& name) {
        SCOPED_TRACE(name);
        const auto& d = vehicle.data;
        std::vector<TEventLine> marks, speed_points;
        const TEventLine* last_shift = nullptr;
        std::vector<TEventLine> events;
        const char* messages[] = {"Center of Mass Height(h): ", "Traction limited Start.", "Option Interval - ",
                                  "Tire slip is out of range.", "Error! drive_type", "Tire type is out of range."};
        // The first pass checks the text of each line and collects the events. Blank lines and
        // known messages are exempt from the fixed width, but not from the search for nan and inf.
        for (const auto& l : lines()) {
            bool message = l.empty();
            for (const char* m : messages) message = message || l.rfind(m, 0) == 0;
            if (!message) {
                EXPECT_TRUE(l.size() == 53 || (l.size() == 54 && l.back() == '*')) << "[" << l << "]";
            }
            EXPECT_EQ(l.find("nan"), std::string::npos) << l;
            EXPECT_EQ(l.find("inf"), std::string::npos) << l;
            if (is_event_line(l)) events.push_back(parse_event_line(l));
        }
        // Labels are compared with their padding, 15 characters each. The blank one is shared by
        // the intermediate distance marks and the speed points, which are told apart further down.
        const std::set<std::string> labels = {"Rollout        ", "Finish Line    ", std::string(15, ' '),
                                              "Clutch Engaged ", "Gear Engagement", "Top Speed      ",
                                              "     ***  Start", "     *** Finish"};
        for (const auto& e : events) {
            // Matches labels such as "1-2 Shift      ": a dash at index 1 and the fixed text from
            // index 3. The digits around the dash are the gear left and the gear entered.
            const bool shift = e.label.size() == 15 && e.label.substr(1, 1) == "-" && e.label.substr(3) == " Shift      ";
            EXPECT_TRUE(shift || labels.count(e.label)) << "[" << e.label << "]";
            if (shift) {
                const int g = e.label[0] - '0';
                EXPECT_EQ(e.label[2] - '0', g + 1);
                EXPECT_GE(e.rpm, ld(d.shift_rpm(g)) - 0.5) << "shift at its shift rpm";
                EXPECT_LE(e.rpm, ld(d.shift_rpm(g)) + 100);
                // The pointer stays valid because events is no longer added to once this loop has
                // begun.
                last_shift = &e;
                continue;
            }
            if (e.label == "Gear Engagement") {
                ASSERT_NE(last_shift, nullptr);
                // An engagement belongs to the latest shift, whose first digit selects the
                // duration: after "2-3 Shift" it is shift_duration(2). Both times are read from
                // text with three decimals, so each may be off by 0.0005 s, and 0.0015 covers the
                // two together.
                const int g = last_shift->label[0] - '0';
                EXPECT_NEAR(e.time, last_shift->time + ld(d.shift_duration(g)), 0.0015);
                EXPECT_GE(e.distance, last_shift->distance);
            }
            // A speed point is a blank-labelled line at exactly 30, 60 or 100 mph whose time
            // agrees with the next unmatched entry of accel_marks. The size test stands before the
            // array access and keeps the index within 1 to 3, since entry 4 belongs to the top
            // speed.
            const bool is_speed_point = e.label == std::string(15, ' ') &&
                                        (e.mph == 30 || e.mph == 60 || e.mph == 100) &&
                                        static_cast<int>(speed_points.size()) < 3 &&
                                        std::abs(e.time - ld(panes.accel_marks[speed_points.size() + 1].time)) < 0.0006;
            // What is left with a rollout, finish or blank label is a distance mark. Clutch,
            // engagement, top speed and interval lines go into neither list.
            if (is_speed_point) speed_points.push_back(e);
            else if (e.label == "Rollout        " || e.label == "Finish Line    " || e.label == std::string(15, ' '))
                marks.push_back(e);
        }
        // marks in order, at increasing times, never slower
        const double feet[] = {0, 60, 100, 330, 500, 594, 660, 1000, 1254, 1320};
        // This must stop the check on a wrong count, because the code below indexes feet and the
        // pane arrays by mark and calls front() and back().
        ASSERT_EQ(marks.size(), 10u);
        for (std::size_t i = 0; i < marks.size(); ++i) {
            EXPECT_EQ(marks[i].distance, feet[i]);
            if (i > 0) {
                EXPECT_GT(marks[i].time, marks[i - 1].time);
                EXPECT_GE(marks[i].mph, marks[i - 1].mph);
            }
        }
        EXPECT_EQ(marks.front().label, "Rollout        ");
        EXPECT_EQ(marks.back().label, "Finish Line    ");
        for (std::size_t i = 1; i < speed_points.size(); ++i) {
            EXPECT_GT(speed_points[i].time, speed_points[i - 1].time);
            EXPECT_GE(speed_points[i].distance, speed_points[i - 1].distance);
        }
        // the panes: the time slip counted from the 0-ft mark, the rest from launch
        ASSERT_EQ(panes.time_slip_calls, 1);
        ASSERT_EQ(panes.accel_calls, 1);
        for (int i = 1; i <= 9; ++i) {
            // The slip counts from the rollout mark: with marks at 0.300 s and 2.300 s it holds
            // 2.000 s. Two rounded times enter here, hence a tolerance of 0.0011 against 0.0006
            // for the single time in the next check.
            EXPECT_NEAR(ld(panes.slip_times[i]), marks[i].time - marks[0].time, 0.0011) << i;
            EXPECT_NEAR(ld(panes.accel_times[i]), marks[i].time, 0.0006) << i;
            // accel_speeds needs to_mph before it can be compared with the printed speed. The
            // tolerance is half of 0.01 mph and a little slack.
            EXPECT_NEAR(ld(to_mph(panes.accel_speeds[i])), marks[i].mph, 0.0051) << i;
        }
        // Entry 0 is the exception in the slip: it holds the rollout time itself, not a difference
        // from it.
        EXPECT_NEAR(ld(panes.slip_times[0]), marks[0].time, 0.0006);
        for (std::size_t i = 0; i < speed_points.size(); ++i) {
            const TAccelResult& r = panes.accel_marks[i + 1];
            // Unlike accel_speeds, the speed in an accel_marks entry is compared without
            // conversion, so it is already in mph. Entry 0 is not used for the speed points, hence
            // i + 1.
            EXPECT_NEAR(ld(r.speed), speed_points[i].mph, 1e-6);
            EXPECT_NEAR(ld(r.distance), speed_points[i].distance, 0.51);
        }
        // distance and speed never decrease from one event of the run's own order to the next
        for (std::size_t i = 1; i < marks.size(); ++i) EXPECT_GE(marks[i].distance, marks[i - 1].distance);
    }
};

// Each name also selects the golden file, so renaming an entry means renaming its golden. The
// first two entries are used by position in AFigureOneUnitOffDiffersFromTheGolden and must keep
// their places.
const TScenario scenarios[] = {
    {"default_quarter_mile", run_quarter_mile, [](model::TVehicleData&) {}},
    {"default_top_speed", run_top_speed, [](model::TVehicleData&) {}},
    {"automatic_interval", run_quarter_mile,
     [](model::TVehicleData& d) {
         d.set_trans_type(model::trans_automatic);
         // Interval limits are stored in ft/s, at 1.466666667 ft/s per mph: 30 mph becomes 44 ft/s
         // and 60 mph becomes 88 ft/s.
         run_parameters.speed_interval[0] = 30 * 1.466666667_fl;
         run_parameters.speed_interval[1] = 60 * 1.466666667_fl;
     }},
    {"drag_slicks_power_shift", run_quarter_mile,
     [](model::TVehicleData& d) {
         d.set_tire_type(model::tire_drag_slick);
         for (int g = 1; g <= 4; ++g) d.set_power_shift(g, true);
     }},
    {"all_wheel_drive", run_quarter_mile, [](model::TVehicleData& d) { d.set_drive_type(model::drive_all_wheel); }},
    {"interpolated_curve", run_quarter_mile,
     [](model::TVehicleData& d) {
         const int rpm[] = {2000, 3000, 4000, 5000, 6000};
         const int tq[] = {240, 290, 300, 270, 220};
         for (int i = 0; i < 5; ++i) {
             d.set_tq_rpm(i + 1, rpm[i]);
             d.set_tq_torque(i + 1, tq[i]);
             // Horsepower is made to agree with the torque at each point: 5000 rpm and 270 give
             // about 257.04. The cast to Float keeps the division from being done in integers.
             d.set_tq_hp(i + 1, Float(rpm[i]) * tq[i] / 5252);
         }
         d.set_torque_points(5);
         d.set_curve_type(model::curve_interpolate);
         // The run must still give results with this flag off. With the default curve type the
         // same flag stops the run, as WithoutATorqueCurveOnlyTheMessage shows.
         d.set_curve_valid(false);
     }},
    {"no_clutch_slip", run_quarter_mile, [](model::TVehicleData& d) { d.set_clutch_slip(false); }},
    {"front_lifting_rear_drive", run_quarter_mile,
     [](model::TVehicleData& d) {
         d.set_clutch_slip(false);
         d.set_height(99.9_fl);
         d.set_wheelbase(40);
     }},
};

// The name must be one in the table, because the search result is dereferenced directly.
const TScenario& scenario(std::string_view name) {
    return *std::find_if(std::begin(scenarios), std::end(scenarios), [&](const TScenario& s) { return s.name == name; });
}

TEST_F(KvRun, GoldenChronologies) {
    for (const auto& sc : scenarios) {
        run_scenario(sc);
        expect_golden(sc.name, lines());
        // This check does not consult the golden, so it would also reject a golden that had been
        // stored from a senseless run.
        check_sense(sc.name);
    }
}

// The comparison is exact: a copy of the run's lines with the default E.T., or the
// time of the top speed, one unit (1 ms) off differs from the golden in that line alone.
TEST_F(KvRun, AFigureOneUnitOffDiffersFromTheGolden) {
    const struct {
        const TScenario& scenario;
        const char* line;
    } cases[] = {{scenarios[0], "Finish Line"}, {scenarios[1], "Top Speed"}};
    for (const auto& c : cases) {
        const std::string name = c.scenario.name;
        SCOPED_TRACE(name);
        run_scenario(c.scenario);
        const auto golden = read_lines(golden_path(name));
        // The unaltered lines must match first. Otherwise the single difference expected below
        // could come from something other than the altered figure.
        ASSERT_TRUE(golden_differences(name, lines(), golden).empty());
        const auto at = std::find_if(lines().begin(), lines().end(),
                                     [&](const std::string& l) { return l.rfind(c.line, 0) == 0; });
        ASSERT_NE(at, lines().end());
        for (const int ms : {-1, 1}) {
            // A fresh copy for each direction keeps the two changes apart. The index found in
            // lines() is valid for the copy because nothing has been added or removed.
            auto altered = lines();
            std::string& l = altered[static_cast<std::size_t>(at - lines().begin())];
            // Room for the eight characters of "%8.3f" and the terminator. A time of 14.250 raised
            // by 1 ms becomes "  14.251" and replaces the eight columns right after the
            // 15-character label.
            char time[9];
            std::snprintf(time, sizeof time, "%8.3f", parse_event_line(l).time + ms / 1000.0);
            l.replace(15, 8, time);
            const auto differences = golden_differences(name, altered, golden);
            ASSERT_EQ(differences.size(), 1u) << ms;
            EXPECT_NE(differences[0].find("[" + l + "]"), std::string::npos) << differences[0];
        }
    }
}

TEST_F(KvRun, QuarterMileEndsAtTheFinishLine) {
    run();
    // Entry 4 is the top speed, which a quarter-mile run does not look for, so it keeps the zero
    // of a fresh pane record.
    EXPECT_EQ(panes.accel_marks[4].time, 0);
    EXPECT_EQ(panes.accel_marks[3].time, 0);  // 95 mph at the finish line: no 100-mph record
    EXPECT_GT(ld(panes.accel_marks[2].time), 0);
    EXPECT_TRUE(panes.statuses.empty());
    EXPECT_EQ(lines().back().rfind("Finish Line", 0), 0u);
    EXPECT_EQ(playback_rec.waits, 0);  // no pacing without sound
    EXPECT_EQ(playback_rec.calls, std::vector<std::string>{"no_sound"});
    // the launch results stay in the vehicle
    EXPECT_GT(ld(data().launch_accel()), 0);
    EXPECT_NEAR(ld(panes.accel_times[0]), ld(data().rollout_time()), 1e-12);
}

TEST_F(KvRun, TopSpeedRunSwitchesTheStatusTextAndReportsTheTopSpeed) {
    run_parameters.run_type = run_top_speed;
    run();
    ASSERT_EQ(panes.statuses.size(), 2u);
    // The literal is split after \x03 because a hex escape takes in all hex digits that follow,
    // and the "Ca" of "Calculating" would be read as part of it. The "T" of "Top" is no hex digit,
    // so the second \x03 needs no split.
    EXPECT_EQ(panes.statuses[0], (std::pair<std::string, bool>{"\x03" "Calculating\r\x03Top Speed", true}));
    EXPECT_EQ(panes.statuses[1], (std::pair<std::string, bool>{std::string(status_banner_text), false}));
    const TEventLine top = parse_event_line(lines().back());
    EXPECT_EQ(top.label, "Top Speed      ");
    EXPECT_NEAR(ld(panes.accel_marks[4].speed), top.mph, 0.0051);
    EXPECT_NEAR(ld(panes.accel_marks[4].time), top.time, 0.0006);
    // Top speed is reported where the car has stopped gaining speed, so the acceleration on that
    // line must not be positive.
    EXPECT_LE(top.gs, 0.0);
}

TEST_F(KvRun, WithoutATorqueCurveOnlyTheMessage) {
    data().set_curve_valid(false);
    run();
    EXPECT_EQ(lines(), (std::vector<std::string>{"", "Define engine torque before proceeding.", ""}));
    EXPECT_EQ(panes.time_slip_calls + panes.accel_calls, 0);
}

TEST_F(KvRun, EscapeInTheTopSpeedPhaseEndsWithoutResults) {
    run_parameters.run_type = run_top_speed;
    // The 'x' must be swallowed without effect before the Escape (27) ends the run.
    ui.keys = {'x', 27};
    ui.ready = [this] { return !panes.statuses.empty(); };  // past the finish line
    run();
    EXPECT_EQ(panes.time_slip_calls + panes.accel_calls, 0);
    ASSERT_EQ(panes.statuses.size(), 2u);
    // The banner has to come back on this way out too, or the "Calculating" text would stay up
    // after the abort.
    EXPECT_EQ(panes.statuses[1], (std::pair<std::string, bool>{std::string(status_banner_text), false}));
    EXPECT_TRUE(ui.keys.empty());
    for (const auto& l : lines()) EXPECT_EQ(l.rfind("Top Speed", 0), std::string::npos);
    EXPECT_EQ(lines().back().find("Option Interval"), std::string::npos);
}

TEST_F(KvRun, EscapeBeforeTheFinishLine) {
    ui.keys = {27};
    ui.polls_before_keys = 3;
    run();
    // An Escape before the finish line withholds both panes, although some marks may already have
    // been passed.
    EXPECT_EQ(panes.time_slip_calls + panes.accel_calls, 0);
    EXPECT_TRUE(panes.statuses.empty());
    for (const auto& l : lines()) EXPECT_EQ(l.rfind("Finish Line", 0), std::string::npos);
}

TEST_F(KvRun, OtherKeysAreConsumedWithoutEffect) {
    ui.keys = {'a', 'b', 'c'};
    run();
    // An empty queue shows that the run itself read the keys, so they cannot reach whatever reads
    // the keyboard next.
    EXPECT_TRUE(ui.keys.empty());
    EXPECT_EQ(panes.time_slip_calls, 1);
}

TEST_F(KvRun, PlaybackIsStartedPacedAndStoppedAtTheFinishLine) {
    run_parameters.sound_enabled = true;
    run_parameters.run_type = run_top_speed;
    run();
    // The exact list also shows that "stop" comes once and that playback is not started again for
    // the top speed phase. The leading "no_sound" appears in a silent run as well.
    EXPECT_EQ(playback_rec.calls, (std::vector<std::string>{"no_sound", "sound 334", "start", "stop"}));
    // a wait per step up to the finish line, and the launch's two lines
    EXPECT_GT(playback_rec.waits, 1000);
    EXPECT_LT(playback_rec.waits, 2000);
}

TEST_F(KvRun, OneGearNeverShifts) {
    // A ratio of zero in second gear leaves first as the last usable gear.
    data().set_gear_ratio(2, 0);
    // A coarse step keeps the run short, and the test reads no times from it.
    run_parameters.time_step = 0.05_fl;
    run();
    for (const auto& l : lines()) EXPECT_EQ(l.find("Shift"), std::string::npos);
}

TEST_F(KvRun, OnlyAManualGearboxPowerShifts) {
    for (int g = 1; g <= 4; ++g) data().set_power_shift(g, true);
    // Counts the lines that begin with the message, each true comparison adding 1.
    auto rev_limiter_lines = [this] {
        int n = 0;
        for (const auto& l : lines()) n += l.rfind("** Rev Limiter Activated **", 0) == 0;
        return n;
    };
    run();
    EXPECT_GT(rev_limiter_lines(), 0);
    // Without this the second count would include the first run's lines. The power shift flags
    // stay set, so the transmission type is the one input that changes between the runs.
    chronology.clear();
    data().set_trans_type(model::trans_automatic);
    run();
    EXPECT_EQ(rev_limiter_lines(), 0);
}

TEST_F(KvRun, ShiftPointAboveTheRevLimitIsNeverReached) {
    // The engine is held at its limit below 6000 rpm, so the condition for leaving first gear is
    // never met.
    data().set_shift_rpm(1, 6000);
    run();
    for (const auto& l : lines()) EXPECT_EQ(l.find("Shift"), std::string::npos);
}

TEST_F(KvRun, IntervalFromStandstillHasNoStartLine) {
    // The lower limit stays at its default, so the interval begins at rest and ends at 60 mph, or
    // 88 ft/s. No speed has to be crossed to begin it, hence no start line.
    run_parameters.speed_interval[1] = 60 * 1.466666667_fl;
    run();
    const std::string& last = lines().back();
    ASSERT_EQ(last.rfind("Option Interval - Time = ", 0), 0u) << last;
    std::string finish;
    for (const auto& l : lines()) {
        EXPECT_EQ(l.find("***  Start"), std::string::npos);
        if (l.find("*** Finish") != std::string::npos) finish = l;
    }
    // The finish line must have been found before it is parsed and compared with the summary.
    ASSERT_FALSE(finish.empty());
    const TEventLine f = parse_event_line(finish);
    // counted from time 0 and distance 0
    const double time = std::stod(last.substr(25, 5));
    // The summary has fixed columns: a 25-character prefix, five for the time, the 12 of "
    // Distance = " and the distance from column 42. The tolerances allow for the summary being
    // rounded more coarsely than the event line.
    const double dist = std::stod(last.substr(42));
    EXPECT_EQ(last.substr(30, 12), " Distance = ");
    EXPECT_NEAR(time, f.time, 0.0051);
    EXPECT_NEAR(dist, f.distance, 0.51);
}

TEST_F(KvRun, NegativeSpeedAbortsAsAnUnstableModel) {
    // a shift coasting long enough to roll the car backwards
    data().set_shift_duration(1, 200);
    run();
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text,
              "\x03Unable to finish acceleration run. This vehicle model is unstable.\r\x03Run aborted.");
    EXPECT_EQ(ui.boxes[0].options, tv::mfError | tv::mfOKButton);
    EXPECT_EQ(ui.boxes[0].help_ctx, hcRunAborted);
    // The slip message is the last thing written, so the abort adds its text to the message box
    // and not to the chronology.
    EXPECT_EQ(lines().back().rfind("Tire slip is out of range. Slip = ", 0), 0u) << lines().back();
    EXPECT_EQ(panes.time_slip_calls + panes.accel_calls, 0);
}

TEST_F(KvRun, RunsThatNeverGetThereEndAtTheTimeLimit) {
    // no clutch torque: the car never moves
    data().set_clutch_slip(false);
    data().set_clutch_capacity(0);
    // Steps of a whole second bring the run to its time limit in few steps.
    run_parameters.time_step = 1_fl;
    run();
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text,
              "\x03Unable to finish acceleration run. The run exceeds its time limit.\r\x03Run aborted.");
    EXPECT_EQ(ui.boxes[0].help_ctx, hcRunAborted);
    EXPECT_EQ(panes.time_slip_calls, 0);
}

// A damaged record (only a foreign or spoiled file holds such values) stops its run
// with a message the moment the run's clock would go back or a value it computes
// leaves the Real range: no line more, no result, and the record as it was.
TEST_F(KvRun, DamagedRecordsStopTheRunAndKeepTheRecord) {
    // Overwrites the six bytes of one stored Real directly, so that a case can hold byte patterns
    // without going through a setter.
    auto raw = [](model::TVehicleData& d, std::size_t at, std::uint8_t first, std::uint8_t rest) {
        d.bytes[at] = first;
        for (std::size_t i = 1; i < 6; ++i) d.bytes[at + i] = rest;
    };
    // The two openings also tell the outcomes apart: the checks below derive the expected box
    // options and help context from which of them the text begins with.
    const std::string aborted = "\x03Unable to finish acceleration run. ";
    const std::string refused = "\x03Illegal vehicle parameters.  ";
    struct Case {
        const char* what;
        std::function<void(model::TVehicleData&)> spoil;
        std::string box;
        const char* last_line;  // the chronology ends with the line that begins so
    };
    const Case cases[] = {
        {"interpolated curve, shift_duration[2] = FF FF FF FF FF FF",
         [&](model::TVehicleData& d) {
             // Starts from the table's interpolated curve and then damages the second shift
             // duration. Entries are six bytes apart, so entry 2 lies at offset 6.
             scenario("interpolated_curve").setup(d);
             raw(d, d.shift_duration_at + 6, 0xFF, 0xFF);
         },
         aborted + "A shift duration is negative.\r\x03Run aborted.", "2-3 Shift"},
        {"revs_per_mile = 01 00 00 00 00 00",
         [&](model::TVehicleData& d) { raw(d, d.revs_per_mile_at, 0x01, 0x00); },
         refused + "Revs per mile and gear ratios are too small for a traction limited start.", "Center of Mass"},
        {"revs_per_mile = 01 00 00 00 00 00 without a slipping clutch",
         [&](model::TVehicleData& d) {
             d.set_clutch_slip(false);
             raw(d, d.revs_per_mile_at, 0x01, 0x00);
         },
         refused + "A value computed from them is out of range.", "Center of Mass"},
        {"start_rpm 1e30: a launch that goes backwards", [](model::TVehicleData& d) { d.set_start_rpm(1e30_fl); },
         refused + "The launch force is used up by the rolling resistance.", "Center of Mass"},
        {"start_rpm -100", [](model::TVehicleData& d) { d.set_start_rpm(-100); },
         refused + "The start rpm must not be negative for a traction limited start.", "Center of Mass"},
        {"torque_coef[4] 1e30: the torque table", [](model::TVehicleData& d) { d.set_torque_coef(4, 1e30_fl); },
         refused + "A value computed from them is out of range.", "Center of Mass"},
        {"tread_width 1e38: the first step",
         [](model::TVehicleData& d) {
             d.set_clutch_slip(false);
             d.set_tread_width(1e38_fl);
         },
         aborted + "A value of the run is out of range.\r\x03Run aborted.", "Center of Mass"},
        {"frontal_area 1e38: the second step",
         [](model::TVehicleData& d) {
             d.set_clutch_slip(false);
             d.set_frontal_area(1e38_fl);
         },
         aborted + "A value of the run is out of range.\r\x03Run aborted.", "Launch"},
        {"shift_duration[1] 1e30: the coast through the shift",
         [](model::TVehicleData& d) { d.set_shift_duration(1, 1e30_fl); },
         aborted + "A value of the run is out of range.\r\x03Run aborted.", "1-2 Shift"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fresh_vehicle();
        set_run_parameter_defaults();
        c.spoil(vehicle.data);
        // Taken after the damage and before the run, so the comparison at the end is with the
        // spoiled record and not with a fresh vehicle.
        const model::TVehicleData before = vehicle.data;
        chronology.clear();
        panes = {};
        // Boxes pile up over the cases, and the check for exactly one needs an empty list each
        // time.
        ui.boxes.clear();
        TRun r(vehicle, chronology);
        r.run();
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].text, c.box);
        // A stopped run shows an error box and hcRunAborted, while a set-up that refuses the
        // vehicle shows an information box and hcIllegalStart.
        const bool stopped = c.box.starts_with(aborted);  // else refused by the set-up
        EXPECT_EQ(ui.boxes[0].options, (stopped ? tv::mfError : tv::mfInformation) | tv::mfOKButton);
        EXPECT_EQ(ui.boxes[0].help_ctx, stopped ? hcRunAborted : hcIllegalStart);
        // A copy, so that blank lines can be dropped from its end without touching the chronology.
        // What remains last shows how far the run got: "Center of Mass" means that no event line
        // was written, "1-2 Shift" that it failed during the first shift.
        std::vector<std::string> l = lines();
        while (!l.empty() && l.back().empty()) l.pop_back();
        ASSERT_FALSE(l.empty());
        EXPECT_TRUE(l.back().starts_with(c.last_line)) << l.back();
        EXPECT_EQ(panes.time_slip_calls + panes.accel_calls, 0);
        // A completed run leaves its launch results in the vehicle, so equality here shows that a
        // run that fails leaves none behind.
        EXPECT_TRUE(vehicle.data == before);
    }
}

}  // namespace
}  // namespace kv::run::test
