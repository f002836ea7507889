/*
 * Answers date and time requests through one installed source, the system clock unless another is
 * put in its place. The default source takes a single reading as local time plus nanoseconds, from
 * which time_of and date_of pick their fields. The free functions forward to the source and unpack
 * its results.
 */
#include "platform/dos/date_time.h"

#include <ctime>

namespace kv::dos {

namespace {

struct TLocalNow {
    std::tm tm{};
    long nsec = 0;
};

TLocalNow local_now() {
    TLocalNow now;
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    localtime_r(&ts.tv_sec, &now.tm);
    now.nsec = ts.tv_nsec;
    return now;
}

TDosTime time_of(const TLocalNow& now) {
    // A leap second reads as 59.
    int second = now.tm.tm_sec > 59 ? 59 : now.tm.tm_sec;
    // Hundredths are cut off, not rounded: 987,654,321 ns gives 98, so the value stays within 0 to
    // 99.
    return {static_cast<std::uint16_t>(now.tm.tm_hour), static_cast<std::uint16_t>(now.tm.tm_min),
            static_cast<std::uint16_t>(second), static_cast<std::uint16_t>(now.nsec / 10'000'000)};
}

TDosDate date_of(const TLocalNow& now) {
    // tm_year counts from 1900 and tm_mon from 0, so 124 and 0 become 2024 and 1.
    return {static_cast<std::uint16_t>(now.tm.tm_year + 1900), static_cast<std::uint16_t>(now.tm.tm_mon + 1),
            static_cast<std::uint16_t>(now.tm.tm_mday), static_cast<std::uint16_t>(now.tm.tm_wday)};
}

class TSystemDateTime final : public TDateTimeSource {
public:
    TDosTime get_time() override { return time_of(local_now()); }
    TDosDate get_date() override { return date_of(local_now()); }
    void get_date_time(TDosDate& date, TDosTime& time) override {
        // Unlike the inherited version, which asks twice, this feeds both results from one
        // reading.
        const TLocalNow now = local_now();
        date = date_of(now);
        time = time_of(now);
    }
    void set_time(const TDosTime&) override {}
    void set_date(std::uint16_t, std::uint16_t, std::uint16_t) override {}
};

TSystemDateTime system_clock;
// Never null, since install_date_time replaces nullptr, so callers need no check. The source is
// not owned and must outlive its installation.
TDateTimeSource* installed = &system_clock;

}  // namespace

void install_date_time(TDateTimeSource* source) { installed = source ? source : &system_clock; }

void GetTime(std::uint16_t& hour, std::uint16_t& minute, std::uint16_t& second, std::uint16_t& sec100) {
    TDosTime t = installed->get_time();
    hour = t.hour;
    minute = t.minute;
    second = t.second;
    sec100 = t.sec100;
}

void GetDate(std::uint16_t& year, std::uint16_t& month, std::uint16_t& day, std::uint16_t& day_of_week) {
    TDosDate d = installed->get_date();
    year = d.year;
    month = d.month;
    day = d.day;
    day_of_week = d.day_of_week;
}

void GetDateTime(TDosDate& date, TDosTime& time) { installed->get_date_time(date, time); }

void SetTime(std::uint16_t hour, std::uint16_t minute, std::uint16_t second, std::uint16_t sec100) {
    installed->set_time({hour, minute, second, sec100});
}

void SetDate(std::uint16_t year, std::uint16_t month, std::uint16_t day) { installed->set_date(year, month, day); }

}  // namespace kv::dos
