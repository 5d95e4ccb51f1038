#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace calc {

// A day of the proleptic Gregorian calendar, with no time of day and no time zone: the dates a
// loan's flows fall on.
struct CivilDate {
    int year = 1970;
    int month = 1; // 1 to 12
    int day = 1;   // 1 to the month's length

    auto operator<=>(const CivilDate&) const = default;
};

bool IsLeapYear(int year);
// 28 to 31; 0 for a month outside 1 to 12.
int DaysInMonth(int year, int month);
bool IsValidDate(const CivilDate& date);

// Days since 1970-01-01 (negative before it), and back. Defined for every valid date.
long long DayNumber(const CivilDate& date);
CivilDate DateFromDayNumber(long long days);

// The date `months` calendar months after `date` (before it when negative), on `day` of that
// month, or on the month's last day when the month is shorter. `day` 1 to 31.
CivilDate AddMonths(const CivilDate& date, int months, int day);
bool IsMonthEnd(const CivilDate& date);

// Exactly "YYYY-MM-DD" with a valid date; anything else has no value.
std::optional<CivilDate> ParseIsoDate(std::string_view text);
std::string IsoDateText(const CivilDate& date);

} // namespace calc
