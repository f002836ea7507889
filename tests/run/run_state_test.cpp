/*
 * Checks the default run parameters and the distance and speed tables whose closing markers lie
 * beyond any run.
 */
#include <gtest/gtest.h>

#include "run/run_state.h"

namespace kv::run {
namespace {

TEST(RunParameters, DefaultsAreSoundOffQuarterMileTenMillisecondsNoInterval) {
    // The parameters are global, so they are first moved off their defaults; otherwise a reset
    // that did nothing could pass.
    run_parameters.sound_enabled = true;
    run_parameters.run_type = run_top_speed;
    run_parameters.time_step = 0.5_fl;
    run_parameters.speed_interval[1] = 88_fl;
    set_run_parameter_defaults();
    EXPECT_FALSE(run_parameters.sound_enabled);
    EXPECT_EQ(run_parameters.run_type, run_quarter_mile);
    EXPECT_EQ(run_parameters.time_step, Real(0.01_fl));
    for (const Real& s : run_parameters.speed_interval) EXPECT_EQ(s, 0);
}

TEST(RunState, MarkTablesEndWithMarkersNoRunReaches) {
    const auto& d = distance_marks();
    const int feet[] = {0, 60, 100, 330, 500, 594, 660, 1000, 1254, 1320};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(d[i], feet[i]);
    EXPECT_EQ(d[10], Real(1E10_fl));
    const auto& s = speed_marks();
    // 30, 60 and 100 mph, a hair above so that the mph shown is never below the mark
    EXPECT_NEAR(to_long_double(to_mph(s[1])), 30.0, 1e-7);
    EXPECT_NEAR(to_long_double(to_mph(s[2])), 60.0, 1e-7);
    EXPECT_NEAR(to_long_double(to_mph(s[3])), 100.0, 1e-7);
    // In ft/s, like the other speed marks: about 6818 mph.
    EXPECT_EQ(s[4], 10000);
}

}  // namespace
}  // namespace kv::run
