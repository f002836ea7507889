/*
 * Runs the date and time calls against the system clock, then against a fake source that is in
 * place once constructed. Set requests leave the system clock alone, but reach the fake, which
 * records them.
 */
#include <gtest/gtest.h>

#include <ctime>

#include "platform/dos/date_time.h"
#include "support/platform_fakes.h"

namespace kv::dos {
namespace {

TEST(DateTime, ReadsTheSystemClockAndNeverSetsIt) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);

    std::uint16_t hour, minute, second, sec100, year, month, day, dow;
    GetDate(year, month, day, dow);
    GetTime(hour, minute, second, sec100);
    EXPECT_EQ(year, local.tm_year + 1900);
    EXPECT_EQ(month, local.tm_mon + 1);
    EXPECT_LE(dow, 6);
    EXPECT_LT(hour, 24);
    EXPECT_LT(minute, 60);
    EXPECT_LT(second, 60);
    EXPECT_LT(sec100, 100);

    // Twelve hours away, so a clock that had been set could not pass the check below: at 15 this
    // asks for 3, and only 15 or 16 is accepted, the latter in case the hour turns between the
    // reads.
    SetTime(static_cast<std::uint16_t>((hour + 12) % 24), 30, 0, 0);
    SetDate(1990, 1, 1);
    std::uint16_t hour2, minute2, second2, sec100_2;
    GetTime(hour2, minute2, second2, sec100_2);
    GetDate(year, month, day, dow);
    EXPECT_TRUE(hour2 == hour || hour2 == (hour + 1) % 24);
    EXPECT_EQ(year, local.tm_year + 1900);
}

TEST(DateTime, AnInstalledSourceAnswersAndReceivesTheRequests) {
    test::TFakeDateTime fake({23, 59, 59, 50}, {1994, 3, 31, 4});
    std::uint16_t hour, minute, second, sec100, year, month, day, dow;
    GetTime(hour, minute, second, sec100);
    GetDate(year, month, day, dow);
    EXPECT_EQ(TDosTime({hour, minute, second, sec100}), TDosTime({23, 59, 59, 50}));
    EXPECT_EQ(TDosDate({year, month, day, dow}), TDosDate({1994, 3, 31, 4}));
    SetTime(0, 0, 10, 50);
    // Day 32 is passed on unchecked; with no weekday given, the recorded one is 0.
    SetDate(1994, 3, 32);
    ASSERT_EQ(fake.set_times.size(), 1u);
    EXPECT_EQ(fake.set_times[0], TDosTime({0, 0, 10, 50}));
    ASSERT_EQ(fake.set_dates.size(), 1u);
    EXPECT_EQ(fake.set_dates[0], TDosDate({1994, 3, 32, 0}));
}

}  // namespace
}  // namespace kv::dos
