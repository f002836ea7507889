// The system date and time as the DOS services give them. Setting them never sets
// the system clock: the requests go to the installed source, which by default
// ignores them (the clock of this platform is never sped up, so it never needs
// putting right). Tests install a fake.
#pragma once

#include <cstdint>

namespace kv::dos {

struct TDosTime {
    std::uint16_t hour = 0, minute = 0, second = 0, sec100 = 0;
    bool operator==(const TDosTime&) const = default;
};

struct TDosDate {
    std::uint16_t year = 0, month = 0, day = 0;
    std::uint16_t day_of_week = 0;  // 0 Sunday
    bool operator==(const TDosDate&) const = default;
};

class TDateTimeSource {
public:
    virtual ~TDateTimeSource() = default;
    virtual TDosTime get_time() = 0;
    virtual TDosDate get_date() = 0;
    virtual void set_time(const TDosTime& t) = 0;
    virtual void set_date(std::uint16_t year, std::uint16_t month, std::uint16_t day) = 0;
    // Date and time of one reading, so that they agree across midnight.
    virtual void get_date_time(TDosDate& date, TDosTime& time) {
        date = get_date();
        time = get_time();
    }
};

// nullptr restores the system's clock.
void install_date_time(TDateTimeSource* source);

void GetTime(std::uint16_t& hour, std::uint16_t& minute, std::uint16_t& second, std::uint16_t& sec100);
void GetDate(std::uint16_t& year, std::uint16_t& month, std::uint16_t& day, std::uint16_t& day_of_week);
// Both from one reading of the clock.
void GetDateTime(TDosDate& date, TDosTime& time);
void SetTime(std::uint16_t hour, std::uint16_t minute, std::uint16_t second, std::uint16_t sec100);
void SetDate(std::uint16_t year, std::uint16_t month, std::uint16_t day);

}  // namespace kv::dos
