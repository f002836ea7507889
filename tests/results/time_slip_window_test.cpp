#include "results/time_slip_window.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "results/run_window_fixture.h"

namespace kv::results::test {
namespace {

using kv::run::TMarkValues;

// The pane's seven rows on the screen (the pane lies at (1, 1) of the run window).
std::vector<std::string> slip_rows() { return RunWindowTest::plain_rows(2, 2, 8, 20); }

TEST_F(RunWindowTest, TheTimeSlipShowsItsMarksAndBothTrapSpeeds) {
    open_window();
    TTimeSlipWindow* pane = slip();
    TMarkValues times{};
    const double t[] = {0, 1.875, 2.5, 5.0, 7.25, 7.5, 8.0, 10.125, 11.75, 12.25};
    for (std::size_t i = 0; i < 10; ++i) times[i] = Float(t[i]);
    pane->ShowResults(times);
    EXPECT_TRUE(pane->GetState(tv::sfVisible));
    // 66 ft in 0.5 s is 90 mph, at 0.681818181 mph per ft/s.
    EXPECT_EQ(slip_rows(), (std::vector<std::string>{
                               "   60FT. ...  1.875 ",
                               "  330FT. ...  5.000 ",
                               "  660FT. ...  8.000 ",
                               "    MPH. ...  90.00 ",
                               " 1000FT. ... 10.125 ",
                               "    E.T. ... 12.250 ",
                               "    MPH. ...  90.00 ",
                           }));
    // Each text is the pane's own string.
    times.fill(Real(0));
    pane->DrawView();
    EXPECT_EQ(slip_rows()[0], "   60FT. ...  1.875 ");
}

TEST_F(RunWindowTest, ATrapSpeedWithoutAPositiveTimeBetweenItsMarksIsBlank) {
    struct Case {
        const char* name;
        double before, at;  // s
        const char* shown;
        bool blank;
    };
    const Case cases[] = {
        {"half a second", 7.5, 8.0, "    MPH. ...  90.00 ", false},
        {"equal times", 8.0, 8.0, "    MPH. ...        ", true},
        {"out of order", 8.5, 8.0, "    MPH. ...        ", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open_window();
        TMarkValues times{};
        times[5] = Float(c.before);
        times[6] = Float(c.at);
        times[8] = Float(c.before);
        times[9] = Float(c.at);
        slip()->ShowResults(times);
        EXPECT_EQ(slip_rows()[3], c.shown);
        EXPECT_EQ(slip_rows()[6], c.shown);
        // Blank for want of a text: a long one would wrap out of its row and look blank.
        EXPECT_EQ(slip()->Params[3] == nullptr, c.blank);
        EXPECT_EQ(slip()->Params[6] == nullptr, c.blank);
    }
}

TEST_F(RunWindowTest, TheTrapSpeedFactorIsTheOneWrittenNotFifteenTwentySeconds) {
    open_window();
    TMarkValues times{};
    times[6] = Float(std::ldexp(1.0, -17));  // 66 ft in 2^-17 s: 8650752 ft/s
    slip()->ShowResults(times);
    const auto* mph = slip()->Params[3];
    ASSERT_NE(mph, nullptr);
    EXPECT_EQ(std::get<std::string>(*mph), "5898239.99");  // 15/22 would give 5898240.00
}

}  // namespace
}  // namespace kv::results::test
