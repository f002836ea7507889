/*
 * Checks the state that init_run() prepares before the first step of a run: starting speeds,
 * torque and converter tables, loads, wind, cleared results, boxes and tones. A test changes the
 * default vehicle through data() or the global run parameters, calls init_run(), and then reads
 * run.s, run_globals and the recorders. A refused vehicle makes init_run() return false with one
 * box on the screen, while a mere notice or an error line lets it return true. Some fields are
 * written back to the vehicle, and the recorders accumulate, so tests that call init_run()
 * repeatedly set or clear what they check again.
 */
#include <algorithm>
#include <cmath>

#include "run/engine_model.h"
#include "run/launch.h"
#include "run_fixture.h"

namespace kv::run::test {
namespace {

class RunSetup : public RunTest {
protected:
    // Built with the fixture, before SetUp() initialises the vehicle. It works on that same
    // vehicle, so whatever a test sets through data() counts at the next init_run().
    TRun run{vehicle, chronology};
};

TEST_F(RunSetup, CentreOfMassLineOfTheNewVehicle) {
    ASSERT_TRUE(run.init_run());
    EXPECT_EQ(lines()[0], "Center of Mass Height(h): 19.3  h/wheelbase = 0.19");
    // The open line after the last ended one is counted too, so one written line gives 2 and an
    // untouched chronology gives 1.
    EXPECT_EQ(lines().size(), 2u);  // the line is ended
}

TEST_F(RunSetup, CentreOfMassFromTheWheelbaseWithoutAHeight) {
    data().set_height(0);
    data().set_wheelbase(100);
    ASSERT_TRUE(run.init_run());
    // Without a height, a fifth of the wheelbase is used: 100 gives 20.0, hence the ratio 0.20 in
    // the line.
    EXPECT_EQ(ld(run.s.cg_height), 20.0);
    EXPECT_EQ(lines()[0], "Center of Mass Height(h): 20.0  h/wheelbase = 0.20");
}

TEST_F(RunSetup, RevLimitOfZeroBecomesMaxRpmSilently) {
    data().set_max_rpm(6500);
    for (int rev : {0, -100}) {
        // Set again on each pass, because init_run() writes the replacement limit into the
        // vehicle.
        data().set_rev_limit(rev);
        chronology.clear();
        ASSERT_TRUE(run.init_run());
        EXPECT_EQ(data().rev_limit(), 6500);
        EXPECT_TRUE(ui.boxes.empty());
    }
}

TEST_F(RunSetup, RevLimitAboveMaxRpmIsReducedWithABox) {
    data().set_max_rpm(6500);
    data().set_rev_limit(7000);
    // The reduction is a notice and not a refusal: the set-up succeeds and the lowered limit stays
    // in the vehicle.
    ASSERT_TRUE(run.init_run());
    EXPECT_EQ(data().rev_limit(), 6500);
    EXPECT_EQ(run_globals.squeal_tone, 867);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "\x03Rev Limit reduced to 6500.\r\x03This is the maximum attainable engine speed.");
    EXPECT_EQ(ui.boxes[0].options, tv::mfInformation | tv::mfOKButton);
    EXPECT_EQ(ui.boxes[0].help_ctx, hcRevLimitReduced);
}

TEST_F(RunSetup, IllegalStartingSpeedsAreRefusedBeforeAnyLine) {
    // 5800 equals the rev limit and is refused as well: a torque table from 5800 to 5800 rpm would
    // have a step of 0.
    for (int slip : {6000, 5800}) {
        data().set_rev_limit(5800);
        data().set_slip_rpm(slip);
        ui.boxes.clear();
        EXPECT_FALSE(run.init_run());
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].text,
                  "\x03Illegal starting parameters.  The minimum engine speed is higher then the maximum Engine speed "
                  "- 5800 rpm.");
        EXPECT_EQ(ui.boxes[0].help_ctx, hcIllegalStart);
        // Still the single empty line, so the refusal comes before the centre of mass is written.
        EXPECT_EQ(lines(), std::vector<std::string>{""});
    }
}

TEST_F(RunSetup, AutomaticStartsAtTheLowerOfStartAndStallSpeed) {
    data().set_trans_type(model::trans_automatic);
    data().set_converter_stall_speed(2000);
    // One start speed above the stall speed of 2000 and one below it, so each side of the minimum
    // is taken once.
    for (auto [start, expected] : {std::pair{2500, 2000}, std::pair{1800, 1800}}) {
        data().set_start_rpm(start);
        ASSERT_TRUE(run.init_run());
        EXPECT_EQ(run.s.min_rpm, expected);
        EXPECT_EQ(run_globals.engine_rpm, expected);
        EXPECT_FALSE(run.s.is_manual);
        EXPECT_EQ(run_globals.converter_slip_pct, 6);
    }
}

TEST_F(RunSetup, ManualStartsAtStartRpmWithTheTableFromSlipRpm) {
    ASSERT_TRUE(run.init_run());
    EXPECT_TRUE(run.s.is_manual);
    // The table begins at slip_rpm, 2000, although the engine itself starts higher, at 2500.
    EXPECT_EQ(run.s.min_rpm, 2000);
    EXPECT_EQ(run.s.limit_rpm, 5800);
    EXPECT_EQ(run_globals.engine_rpm, 2500);
    EXPECT_EQ(run_globals.converter_slip_pct, 0);
    // (5800 - 2000) / 1000 = 3.8 rpm between entries 0 to 1000. The expected value goes through
    // Real like the stored one, since 3.8 has no exact binary form.
    EXPECT_EQ(run.s.torque_step, Real(3.8_fl));
    EXPECT_EQ(run.s.run_torque_table[0], Real(engine_torque_at(vehicle, 2000)));
    EXPECT_FALSE(run.s.locked);
    EXPECT_EQ(run_globals.tire_slip, 15);
    EXPECT_EQ(run.s.input_rpm_limit, 5800);
    EXPECT_EQ(run.s.clutch_scale, Real(400 / 0.3_fl));
}

TEST_F(RunSetup, TableTorqueClampsBelowAndIsZeroAboveTheTable) {
    ASSERT_TRUE(run.init_run());
    EXPECT_EQ(run.table_torque(1000), run.s.run_torque_table[0]);
    // The table ends at the rev limit itself: 5800 gives (5800 - 2000) / 3.8 = 1000, the last
    // entry, and 5801 is already past it.
    EXPECT_EQ(run.table_torque(5801), 0);
    EXPECT_EQ(run.table_torque(5800), run.s.run_torque_table[1000]);
    // between two table speeds: the lower entry, no interpolation
    EXPECT_EQ(run.table_torque(2000 + 3.8_fl * 10 + 1), run.s.run_torque_table[10]);
}

TEST_F(RunSetup, PumpDragComesOffTheAutomaticsTable) {
    data().set_trans_type(model::trans_automatic);
    ASSERT_TRUE(run.init_run());
    // the table starts at the stall speed, 2000 rpm, with 5 lb.ft per 1000 rpm of drag
    EXPECT_NEAR(ld(run.s.run_torque_table[0]), ld(engine_torque_at(vehicle, 2000)) - 10.0, 1e-9);
}

TEST_F(RunSetup, ConverterTableRowsBySlip) {
    data().set_trans_type(model::trans_automatic);
    ASSERT_TRUE(run.init_run());
    // The row number is the slip in percent, so row 100 is a stalled converter and row 0 one
    // without slip.
    const auto& t = run.s.converter_table;
    const Float stall_torque = run.table_torque(2000);
    // row 100 (speed ratio 0): k = stall / sqrt(T), ratio = multiplier
    EXPECT_NEAR(ld(t[100].k_factor), ld(2000 / Sqrt(stall_torque)), 1e-9);
    EXPECT_NEAR(ld(t[100].torque_ratio), 1.8, 1e-10);
    // row 6 is the last one of the exponential branch and has ratio 1
    EXPECT_NEAR(ld(t[6].torque_ratio), 1.0, 1e-10);
    // 94 is 100 - 6, the speed ratio in percent. The factor 2.25 x exp(4.498) / 107.4 is about
    // 1.88.
    EXPECT_NEAR(ld(t[6].k_factor), ld(2.25_fl * Exp(0.047854_fl * 94) / 107.4_fl * 2000 / Sqrt(stall_torque)), 1e-7);
    // 8649 is 93 squared, with 93 = 100 - 7. This branch gives 155.65 / 107.4, about 1.45, against
    // 1.88 in row 6. The branches do not meet, so a boundary moved by one row would show.
    EXPECT_NEAR(ld(t[7].k_factor), ld((107.4_fl + 0.0055789_fl * 8649) / 107.4_fl * 2000 / Sqrt(stall_torque)), 1e-7);
    // rows below the slippage multiply by less than 1
    EXPECT_LT(ld(t[0].torque_ratio), 1.0);
    // The ratio falls in a straight line from 1.8 at row 100 through 1 at row 6, and goes on to
    // about 0.949 at row 0.
    EXPECT_NEAR(ld(t[0].torque_ratio), 1.8 + 100 * (1 - 1.8) / 94, 1e-9);
}

TEST_F(RunSetup, SpeedIntervalIndex) {
    struct Case {
        int start, finish, index;
    } cases[] = {{0, 0, 2}, {0, 88, 1}, {44, 88, 0}, {88, 44, 2}, {44, 44, 0}};
    for (const auto& c : cases) {
        // Speeds are in ft/s: 44 is 30 mph and 88 is 60 mph.
        run_parameters.speed_interval[0] = c.start;
        run_parameters.speed_interval[1] = c.finish;
        ASSERT_TRUE(run.init_run());
        EXPECT_EQ(run_globals.interval_index, c.index) << c.start << " " << c.finish;
        // The defaults leave this entry at 0, so the marker comes from init_run().
        EXPECT_EQ(run_parameters.speed_interval[2], 32767);
    }
}

TEST_F(RunSetup, WindComponents) {
    data().set_wind_speed(10);
    data().set_wind_direction(0);
    ASSERT_TRUE(run.init_run());
    // 10 mph x 1.4666667 gives ft/s. Direction 0 is all headwind and 90 all crosswind.
    EXPECT_NEAR(ld(run.s.headwind), 14.66666667, 1e-8);
    EXPECT_NEAR(ld(run.s.crosswind), 0.0, 1e-12);
    data().set_wind_direction(90);
    ASSERT_TRUE(run.init_run());
    // A looser bound than for the crosswind above, as the cosine of 90 degrees need not come out
    // as exactly 0.
    EXPECT_NEAR(ld(run.s.headwind), 0.0, 1e-6);
    EXPECT_NEAR(ld(run.s.crosswind), 14.66666667, 1e-8);
}

TEST_F(RunSetup, RolloutInFeetIsWrittenBack) {
    // Cleared to show that the figure in feet is rebuilt from the one in inches: 14 / 12 = 1.1667.
    data().set_rollout_ft(0);
    ASSERT_TRUE(run.init_run());
    EXPECT_NEAR(ld(data().rollout_ft()), 14.0 / 12, 1e-11);
    // The car starts one rollout short of distance 0, at about -1.167 ft.
    EXPECT_EQ(run.s.distance, -data().rollout_ft());
    EXPECT_EQ(run.s.distance.value(), -data().rollout_ft().value());
}

TEST_F(RunSetup, StartingStateAndResultsCleared) {
    // Filled with 5 so that cleared entries can be told from those left alone.
    run.s.mark_times.fill(5_fl);
    for (auto& r : run.s.accel_results) r = {5_fl, 5_fl, 5_fl};
    ASSERT_TRUE(run.init_run());
    EXPECT_EQ(run.s.mark_times[0], 5);  // element 0 is not touched
    for (int i = 1; i <= 10; ++i) EXPECT_EQ(run.s.mark_times[i], 0);
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(run.s.accel_results[i].time, 0);
        // The time is cleared but the speed is not, so an old speed can stand beside a time of 0.
        EXPECT_EQ(run.s.accel_results[i].speed, 5);
    }
    EXPECT_EQ(run.s.gear_count, 5);
    EXPECT_EQ(run_globals.current_gear, 1);
    EXPECT_EQ(run.s.dt, Real(0.01_fl));
    // 840.3381 is 5280 / (2 pi), so 815 revs per mile give a radius of about 1.031 ft.
    EXPECT_NEAR(ld(run.s.tire_radius), 840.3381 / 815, 1e-12);
    EXPECT_NEAR(ld(run.s.vehicle_mass), 3450 / 32.174, 1e-9);
    EXPECT_EQ(run.s.drive_inertia, Real(gear_drive_inertia(data(), 1)));
    EXPECT_NEAR(ld(run.s.driven_load), 3450 * 0.45, 1e-8);
    EXPECT_FALSE(run.s.real_time);
}

TEST_F(RunSetup, PreLaunchToneOnlyWithSound) {
    ASSERT_TRUE(run.init_run());
    // The speaker is silenced even when sound is off.
    EXPECT_EQ(playback_rec.calls, std::vector<std::string>{"no_sound"});
    playback_rec.calls.clear();
    run_parameters.sound_enabled = true;
    ASSERT_TRUE(run.init_run());
    // twice the rounded engine tone at 2500 rpm: 2 x Round(166.67)
    EXPECT_EQ(playback_rec.calls, (std::vector<std::string>{"no_sound", "sound 334"}));
    // Real time follows the sound setting: the test of the starting state, with sound off, finds
    // it false.
    EXPECT_TRUE(run.s.real_time);
}

TEST_F(RunSetup, InvalidDriveTypeIsReportedAndTheSetUpGoesOn) {
    data().set_drive_type(static_cast<model::TDriveType>(3));
    data().set_clutch_slip(false);
    ASSERT_TRUE(run.init_run());
    EXPECT_EQ(lines()[1], "Error! drive_type invalid in kv_run.");
    // With no valid drive type the whole effective weight counts as driven load, instead of a
    // share such as the 45 % of the default vehicle.
    EXPECT_EQ(run.s.driven_load, run.s.effective_weight);
}

TEST_F(RunSetup, AnUnknownGearboxTypeRunsAsAManual) {
    data().set_trans_type(static_cast<model::TTransType>(7));
    ASSERT_TRUE(run.init_run());
    EXPECT_TRUE(run.s.is_manual);
    EXPECT_EQ(run.s.min_rpm, 2000);  // slip_rpm
    EXPECT_EQ(run_globals.engine_rpm, 2500);
    EXPECT_EQ(run_globals.converter_slip_pct, 0);
}

// Values the step would divide by: the run is refused with a box before any line.
TEST_F(RunSetup, VehiclesThatCannotRunAreRefused) {
    struct Case {
        const char* what;
        void (*spoil)(model::TVehicleData&);
        const char* reason;
    } cases[] = {
        {"no gears", [](model::TVehicleData& d) { d.set_gear_ratio(1, 0); }, "The transmission has no forward gear."},
        {"wheelbase", [](model::TVehicleData& d) { d.set_wheelbase(0); }, "The wheelbase must be greater than 0."},
        {"weight", [](model::TVehicleData& d) { d.set_car_weight(0); }, "The vehicle weight must be greater than 0."},
        {"revs per mile", [](model::TVehicleData& d) { d.set_revs_per_mile(0); },
         "Tire revs per mile must be greater than 0."},
        {"final drive", [](model::TVehicleData& d) { d.set_final_drive_ratio(0); },
         "The final drive ratio must be greater than 0."},
        {"gear efficiency", [](model::TVehicleData& d) { d.set_gear_efficiency(3, 0); },
         "Gear and final drive efficiencies must be greater than 0."},
        {"final efficiency", [](model::TVehicleData& d) { d.set_final_drive_efficiency(0); },
         "Gear and final drive efficiencies must be greater than 0."},
        {"engine inertia", [](model::TVehicleData& d) { d.set_engine_inertia(0); },
         "Rotational inertias must be greater than 0."},
        {"gear inertia",
         [](model::TVehicleData& d) {
             // The three parts go together so that nothing is left of this gear's inertia. Taking
             // gear 2 shows that the check is not confined to the starting gear.
             d.set_trans_inertia(2, 0);
             d.set_driveshaft_inertia(0);
             d.set_driveline_inertia(0);
         },
         "Rotational inertias must be greater than 0."},
        {"slippage 100",
         [](model::TVehicleData& d) {
             d.set_trans_type(model::trans_automatic);
             d.set_converter_slippage(100);
         },
         "Converter slippage must be at least 0 and below 100 %."},
        {"stall above the table",
         [](model::TVehicleData& d) {
             d.set_trans_type(model::trans_automatic);
             // The starting speed becomes the lower one, 1000, which is legal. The refusal
             // therefore comes from the stall speed: 6000 is above the rev limit of 5800, where
             // the table gives 0.
             d.set_start_rpm(1000);
             d.set_converter_stall_speed(6000);
         },
         "The engine has no torque at the converter stall speed."},
        {"pump drag at the torque",
         [](model::TVehicleData& d) {
             d.set_trans_type(model::trans_automatic);
             d.set_front_pump_torque(200);  // 400 lb.ft of drag at 2000 rpm
         },
         "The engine has no torque at the converter stall speed."},
        {"loaded diameter", [](model::TVehicleData& d) { d.set_loaded_diameter(0); },
         "The loaded tire diameter must be greater than 0."},
        {"traction denominator",
         [](model::TVehicleData& d) {
             // Each value is one the dialog allows. The refusal comes from the combination, with a
             // height about 5 times the wheelbase.
             d.set_height(99.9_fl);
             d.set_wheelbase(20);
             d.set_tread_width(30);
         },
         "The center of mass is too high for a traction limited start."},
        {"effective mass", [](model::TVehicleData& d) { d.set_effective_mass(1, 0); },
         "The effective mass of first gear is too small for a traction limited start."},
    };
    for (const auto& c : cases) {
        // The spoiled fields would otherwise carry over, and a later case could be refused for an
        // earlier reason.
        fresh_vehicle();
        c.spoil(vehicle.data);
        ui.boxes.clear();
        TRun r(vehicle, chronology);
        EXPECT_FALSE(r.init_run()) << c.what;
        // Exactly one box: the first reason found ends the set-up.
        ASSERT_EQ(ui.boxes.size(), 1u) << c.what;
        EXPECT_EQ(ui.boxes[0].text, std::string("\x03Illegal vehicle parameters.  ") + c.reason) << c.what;
        EXPECT_EQ(ui.boxes[0].help_ctx, hcIllegalStart);
    }
}

// A launch that cannot go on is found after the pre-launch tone has started; the
// refusal must not leave the speaker sounding.
TEST_F(RunSetup, ARefusedLaunchSilencesThePreLaunchTone) {
    run_parameters.sound_enabled = true;
    vehicle.data.set_effective_mass(1, 0);
    TRun r(vehicle, chronology);
    EXPECT_FALSE(r.init_run());
    // Stops the test here if nothing was recorded, as back() needs an element.
    ASSERT_FALSE(playback_rec.calls.empty());
    // Proves that the tone did start. Without this, the no_sound that opens each set-up could
    // satisfy the last check by itself.
    EXPECT_NE(std::find(playback_rec.calls.begin(), playback_rec.calls.end(), "sound 334"), playback_rec.calls.end());
    EXPECT_EQ(playback_rec.calls.back(), "no_sound");
}

}  // namespace
}  // namespace kv::run::test
