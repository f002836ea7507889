/*
 * Gives the acceleration pane of an open run window a set of results and reads the pane back from
 * the screen, to check that only rows with a recorded time appear.
 */
#include "results/acceleration_data_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "results/run_window_fixture.h"

namespace kv::results::test {
namespace {

using kv::run::TAccelResults;
using kv::run::TMarkValues;

// The pane's eight rows on the screen (the pane lies at (1, 10) of the run window).
std::vector<std::string> accel_rows() { return RunWindowTest::plain_rows(2, 11, 18, 20); }

TEST_F(RunWindowTest, TheAccelerationDataShowOnlyTheRowsThatWereReached) {
    open_window();
    TAccelerationDataWindow* pane = accel();
    TMarkValues times{}, speeds{};
    TAccelResults marks{};
    // Each entry is time, distance and speed; the speed becomes the row's label, "0- 30".
    marks[1] = {Real(2.0_fl), Real(40.0_fl), Real(30.0_fl)};
    marks[2] = {Real(0), Real(150.0_fl), Real(60.0_fl)};  // time 0: no record
    // The distance is shown with one decimal, so 600.25 appears as 600.3.
    marks[3] = {Real(12.5_fl), Real(600.25_fl), Real(100.0_fl)};
    times[4] = 8.0_fl;  // the 500-ft mark; the 100-ft one was never timed
    // The label shows 68 because 100 ft/s is 100 * 3600 / 5280 = 68.2 mph.
    speeds[4] = 100.0_fl;
    pane->ShowResults(times, speeds, marks);
    EXPECT_TRUE(pane->GetState(tv::sfVisible));
    EXPECT_EQ(accel_rows(), (std::vector<std::string>{
                                "SPEED   TIME   DIST.",
                                "0- 30   2.00    40.0",
                                "                    ",
                                "0-100  12.50   600.3",
                                "                    ",
                                "--------------------",
                                "                    ",
                                "0- 68   8.00   500  ",
                            }));
    // The blank rows are hidden views, not visible views with empty text.
    EXPECT_FALSE(pane->Rows[2]->GetState(tv::sfVisible));
    EXPECT_FALSE(pane->Rows[4]->GetState(tv::sfVisible));
    EXPECT_FALSE(pane->Rows[5]->GetState(tv::sfVisible));
    EXPECT_EQ(pane->Params[3], nullptr);
}

}  // namespace
}  // namespace kv::results::test
