#include "calc/CivilDate.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

using namespace calc;

namespace {

struct IsoCase {
    const char* name;
    const char* text;
    std::optional<CivilDate> date;
};

void PrintTo(const IsoCase& c, std::ostream* os) {
    *os << c.name;
}

class IsoDate : public ::testing::TestWithParam<IsoCase> {};

TEST_P(IsoDate, ParsesExactlyValidDates) {
    const IsoCase& c = GetParam();
    EXPECT_EQ(ParseIsoDate(c.text), c.date);
    if (c.date) {
        EXPECT_EQ(IsoDateText(*c.date), c.text);
    }
}

INSTANTIATE_TEST_SUITE_P(
    CivilDate, IsoDate,
    ::testing::Values(IsoCase{"plain", "2025-03-14", CivilDate{2025, 3, 14}},
                      IsoCase{"leap_day", "2024-02-29", CivilDate{2024, 2, 29}},
                      IsoCase{"leap_day_of_2000", "2000-02-29", CivilDate{2000, 2, 29}},
                      IsoCase{"no_leap_day_in_1900", "1900-02-29", std::nullopt},
                      IsoCase{"no_leap_day_in_2025", "2025-02-29", std::nullopt},
                      IsoCase{"february_30", "2025-02-30", std::nullopt},
                      IsoCase{"april_31", "2025-04-31", std::nullopt},
                      IsoCase{"month_13", "2025-13-01", std::nullopt},
                      IsoCase{"day_0", "2025-01-00", std::nullopt},
                      IsoCase{"short_month", "2025-3-14", std::nullopt},
                      IsoCase{"slashes", "2025/03/14", std::nullopt},
                      IsoCase{"trailing_text", "2025-03-14T00", std::nullopt},
                      IsoCase{"sign", "+025-03-14", std::nullopt},
                      IsoCase{"empty", "", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// Day numbers counted by hand: 1970-01-01 is day 0, and every day of 1900 to 2299 follows its
// predecessor by one, with the calendar's own month lengths.
TEST(CivilDate, DayNumbersRunDayByDayFrom1900To2299) {
    EXPECT_EQ(DayNumber({1970, 1, 1}), 0);
    EXPECT_EQ(DayNumber({2000, 3, 1}), 11017); // 30 years with 7 leap days, then Jan and Feb
    CivilDate d{1900, 1, 1};
    long long n = DayNumber(d);
    while (d < CivilDate{2300, 1, 1}) {
        ASSERT_EQ(DateFromDayNumber(n), d);
        ASSERT_EQ(DayNumber(d), n);
        ++n;
        if (++d.day > DaysInMonth(d.year, d.month)) {
            d.day = 1;
            if (++d.month > 12) {
                d.month = 1;
                ++d.year;
            }
        }
    }
}

struct MonthsCase {
    const char* name;
    CivilDate from;
    int months;
    int day;
    CivilDate to;
};

void PrintTo(const MonthsCase& c, std::ostream* os) {
    *os << c.name;
}

class AddingMonths : public ::testing::TestWithParam<MonthsCase> {};

TEST_P(AddingMonths, KeepsTheDayOrTheMonthsEnd) {
    const MonthsCase& c = GetParam();
    EXPECT_EQ(AddMonths(c.from, c.months, c.day), c.to);
}

INSTANTIATE_TEST_SUITE_P(
    CivilDate, AddingMonths,
    ::testing::Values(MonthsCase{"same_day", {2025, 1, 15}, 1, 15, {2025, 2, 15}},
                      MonthsCase{"31st_into_february", {2025, 1, 31}, 1, 31, {2025, 2, 28}},
                      MonthsCase{"31st_into_leap_february", {2024, 1, 31}, 1, 31, {2024, 2, 29}},
                      MonthsCase{"back_into_february", {2025, 3, 30}, -1, 30, {2025, 2, 28}},
                      MonthsCase{"across_years_back", {2025, 1, 10}, -13, 10, {2023, 12, 10}},
                      MonthsCase{"thirtieth_after_february", {2025, 2, 28}, 1, 30, {2025, 3, 30}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
