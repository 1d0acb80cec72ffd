// Tests of day numbers, Unix times, the culture-safe parse, joinable events and pretty dates.
#include "runtime/util/time/DateHelper.h"
#include "runtime/util/time/DateTimeExtensions.h"
#include "runtime/util/time/DeviceClock.h"
#include "runtime/util/time/JoinableEventHelper.h"
#include "runtime/util/time/PrettyDate.h"

#include <gtest/gtest.h>

using namespace runtime::util;
using VantrelModules::RuntimeTools::PrettyDate;

namespace {

// Local time runs one hour ahead of UTC, so local/UTC mix-ups show.
class DateHelperTest : public ::testing::Test {
protected:
    // Takes a local reading and stores the UTC instant one hour earlier, matching the offset given
    // to the clock below.
    void SetLocalNow(const DateTime& local) { clock_->SetUtcTicks(local.Ticks() - TimeSpan(1, 0, 0).Ticks()); }
    void SetUtcNow(const DateTime& utc) { clock_->SetUtcTicks(utc.Ticks()); }

    // The clock must be declared before scoped_: members are initialised in declaration order, and
    // scoped_ is built from it.
    std::shared_ptr<ManualDeviceClock> clock_ = std::make_shared<ManualDeviceClock>(0, TimeSpan(1, 0, 0).Ticks());
    ScopedDeviceClock scoped_{clock_};
};

}  // namespace

TEST_F(DateHelperTest, DayAndHourIdsTruncateTowardZero) {
    struct Case { DateTime localNow; int dayId; int hourId; };
    // Ids count from local midnight on 1 January 2014. The first case is 23:30 UTC on 1 January,
    // so reading UTC would give day 0 instead of 1. Noon on 31 December 2013 is -0.5 days and
    // truncates to 0, while its hour id is -12.
    const Case cases[] = {
        {DateTime(2014, 1, 2, 0, 30, 0), 1, 24},
        {DateTime(2013, 12, 31, 12, 0, 0), 0, -12},
        {DateTime(2014, 1, 1, 23, 59, 59), 0, 23},
        {DateTime(2024, 3, 1), 3712, 89088},
    };
    for (const Case& c : cases) {
        SetLocalNow(c.localNow);
        EXPECT_EQ(DateHelper::GetDayID(), c.dayId) << c.localNow.ToString();
        EXPECT_EQ(DateHelper::GetHourID(), c.hourId) << c.localNow.ToString();
    }
    // The way back gives the midnight that starts the day, so a day id does not preserve the time
    // of day.
    EXPECT_EQ(DateHelper::GetLocalTimeFromDayID(3712), DateTime(2024, 3, 1));
    EXPECT_EQ(DateHelper::DateTimeFromDayId(-1), DateTime(2013, 12, 31));
    EXPECT_EQ(DateHelper::GetDayIDFromDate(DateTime(2024, 3, 1, 23, 0, 0)), 3712);
}

TEST_F(DateHelperTest, DifferenceInDays) {
    const DateTime d1(2020, 5, 10, 12, 0, 0);
    // The result is the second date minus the first in whole days, truncated toward zero: -36 h is
    // -1.5 days and gives -1, and 71 h gives 2. The last argument asks for the magnitude.
    EXPECT_EQ(DateHelper::DifferenceInDays(d1, d1 - TimeSpan(36, 0, 0), false), -1);
    EXPECT_EQ(DateHelper::DifferenceInDays(d1, d1 - TimeSpan(36, 0, 0), true), 1);
    EXPECT_EQ(DateHelper::DifferenceInDays(d1, d1 + TimeSpan(71, 0, 0), false), 2);
    EXPECT_EQ(DateHelper::DefaultTime, DateTime(2000, 1, 1));
}

TEST_F(DateHelperTest, UnixTimestampsAndEpochs) {
    EXPECT_EQ(DateHelper::GetDateTimeFromUnixTimestamp(86400 + 61), DateTime(1970, 1, 2, 0, 1, 1));
    EXPECT_EQ(DateHelper::GetDateTimeFromUnixTimestamp(-1), DateTime(1969, 12, 31, 23, 59, 59));
    // Unspecified and local dates are local readings (one hour ahead); UTC ones are taken as they are.
    EXPECT_EQ(DateHelper::GetUnixTimestampFromDateTime(DateTime(1970, 1, 1, 1, 0, 0)), 0.0);
    EXPECT_EQ(DateHelper::GetUnixTimestampFromDateTime(DateTime(1970, 1, 1, 1, 0, 0, DateTimeKind::Utc)), 3600.0);
    // Fractions are rounded down, not toward zero: 3600.999 gives 3600, and half a second before
    // the epoch gives -1 in the next check.
    EXPECT_EQ(DateHelper::GetUnixTimestampFromDateTime(DateTime(1970, 1, 1, 1, 0, 0, 999, DateTimeKind::Utc)), 3600.0);
    EXPECT_EQ(DateHelper::GetUnixTimestampFromDateTime(DateTime(1969, 12, 31, 23, 59, 59, 500, DateTimeKind::Utc)), -1.0);

    // This conversion ignores the date's kind and keeps the fraction. Applying the one-hour offset
    // to the local date would give -3598.5 instead of 1.5.
    EXPECT_DOUBLE_EQ(DateTimeExtensions::ToUtcEpoch(DateTime(1970, 1, 1, 0, 0, 1, 500, DateTimeKind::Local)), 1.5);
    const DateTime fromEpoch = DateTimeExtensions::ToDateTimeFromEpoch(1709251200);
    EXPECT_EQ(fromEpoch, DateTime(2024, 3, 1));
    EXPECT_EQ(fromEpoch.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTimeExtensions::ToDateTimeFromEpochInt(-86400), DateTime(1969, 12, 31));
    // 2^50 seconds lies far beyond the year 9999, the last a DateTime can hold, so it must throw
    // and not wrap.
    EXPECT_THROW(DateTimeExtensions::ToDateTimeFromEpoch(1LL << 50), std::out_of_range);
}

TEST_F(DateHelperTest, GetDateTimeFromStringGivesTheMinimumOnFailure) {
    EXPECT_EQ(DateHelper::GetDateTimeFromString("2021-03-04", "yyyy-MM-dd"), DateTime(2021, 3, 4));
    // A bad date is reported by value, not by exception, so callers have to compare the result
    // with MinValue.
    EXPECT_EQ(DateHelper::GetDateTimeFromString("2021-13-40", "yyyy-MM-dd"), DateTime::MinValue);
    EXPECT_EQ(DateHelper::GetDateTimeFromString("", "yyyy-MM-dd"), DateTime::MinValue);
}

TEST_F(DateHelperTest, CultureSafeParseIgnoresSeparators) {
    struct Case { const char* value; const char* format; DateTime expected; };
    // The numbers are matched to the format's fields by order, whatever stands between them, even
    // letters such as 'T' and 'h'. The format still decides the meaning: with MM/dd, 03/05 is 5
    // March.
    const Case cases[] = {
        {"2019-03-05 10:20:30", "yyyy-MM-dd HH:mm:ss", DateTime(2019, 3, 5, 10, 20, 30)},
        {"2019.03.05 10.20.30", "yyyy-MM-dd HH:mm:ss", DateTime(2019, 3, 5, 10, 20, 30)},
        {"2019/03/05T10h20m30", "yyyy-MM-dd HH:mm:ss", DateTime(2019, 3, 5, 10, 20, 30)},
        {"0:1/1/2000 00:00:00", "0:d/M/yyyy HH:mm:ss", DateTime(2000, 1, 1)},
        {"0.25.12.2023 07.08.09", "0:d/M/yyyy HH:mm:ss", DateTime(2023, 12, 25, 7, 8, 9)},
        {"03/05/2019 10:20:30", "MM/dd/yyyy HH:mm:ss", DateTime(2019, 3, 5, 10, 20, 30)},
    };
    for (const Case& c : cases) EXPECT_EQ(DateHelper::ParseDateTimeCultureSafe(c.value, c.format), c.expected) << c.value;
    // Unlike GetDateTimeFromString, this parse throws: here for two numbers against three fields,
    // below for text without numbers and for 30 February.
    EXPECT_THROW(DateHelper::ParseDateTimeCultureSafe("2019-03", "yyyy-MM-dd"), FormatException);
    EXPECT_THROW(DateHelper::ParseDateTimeCultureSafe("garbage", "yyyy-MM-dd HH:mm:ss"), FormatException);
    EXPECT_THROW(DateHelper::ParseDateTimeCultureSafe("2019-02-30 00:00:00", "yyyy-MM-dd HH:mm:ss"), FormatException);
}

TEST_F(DateHelperTest, JoinWindowAndSecondsLeftUseUtcNow) {
    // One second before the UTC start the local clock already shows 00:59:59 on 1 May, so a check
    // against local time would wrongly report the window open.
    SetUtcNow(DateTime(2021, 4, 30, 23, 59, 59));
    EXPECT_FALSE(JoinableEventHelper::JoinWindowOpen(3600, "2021-05-01"));
    // The closing second itself, 3600 s after the start, still counts as open; one second later
    // does not.
    SetUtcNow(DateTime(2021, 5, 1, 1, 0, 0));
    EXPECT_TRUE(JoinableEventHelper::JoinWindowOpen(3600, "2021-05-01"));
    SetUtcNow(DateTime(2021, 5, 1, 1, 0, 1));
    EXPECT_FALSE(JoinableEventHelper::JoinWindowOpen(3600, "2021-05-01"));

    // Joined at 10:00, event ends at 12:00: an allowance of 3 h is cut to 2 h.
    const DateTime joined(2021, 5, 1, 10, 0, 0);
    SetUtcNow(joined + TimeSpan(0, 30, 0));
    // The event ends 12 h after midnight, two hours after joining, so the allowance becomes 7200
    // s, and 7200 - 1800 leaves 5400.
    EXPECT_EQ(JoinableEventHelper::SecondsLeft(joined, 12 * 3600, 3 * 3600, "2021-05-01"), 5400);
    // Time overrun is returned as a negative number, not clamped to zero: 600 - 1800 = -1200.
    EXPECT_EQ(JoinableEventHelper::SecondsLeft(joined, 12 * 3600, 600, "2021-05-01"), -1200);
    // The fifth argument is milliseconds, so 1.5 s have passed; the 8.5 s left are truncated to 8.
    SetUtcNow(joined + TimeSpan(0, 0, 0, 0, 1500));
    EXPECT_EQ(JoinableEventHelper::SecondsLeft(joined, 12 * 3600, 10, "2021-05-01"), 8);
}

TEST_F(DateHelperTest, PrettyDateTexts) {
    const DateTime now(2022, 6, 15, 12, 0, 0);
    SetLocalNow(now);
    struct Case { TimeSpan ago; const char* expected; };
    // Ages are elapsed time, not calendar days: 23:59 h ago was the previous day but still reads
    // in hours, and "yesterday" starts at 24 h. Minutes and hours round down, while weeks round
    // up, so 8 days give 2 weeks and 30 days give 5. TimeSpan takes hours first with three
    // arguments but days first with four.
    const Case cases[] = {
        {TimeSpan(0, 0, 59), "just now"},
        {TimeSpan(0, 0, -30), "just now"},
        {TimeSpan(0, 0, 61), "1 minute ago"},
        {TimeSpan(0, 0, 150), "2 minutes ago"},
        {TimeSpan(0, 59, 59), "59 minutes ago"},
        {TimeSpan(1, 0, 0), "1 hour ago"},
        {TimeSpan(2, 30, 0), "2 hours ago"},
        {TimeSpan(23, 59, 0), "23 hours ago"},
        {TimeSpan(1, 0, 0, 0), "yesterday"},
        {TimeSpan(6, 0, 0, 0), "6 days ago"},
        {TimeSpan(7, 0, 0, 0), "1 weeks ago"},
        {TimeSpan(8, 0, 0, 0), "2 weeks ago"},
        {TimeSpan(30, 23, 0, 0), "5 weeks ago"},
    };
    for (const Case& c : cases) EXPECT_EQ(PrettyDate::GetPrettyDate(now - c.ago), c.expected) << c.ago.ToString();
    // From 31 days on there is no text, nor for a date a full day ahead, although 30 seconds ahead
    // still reads "just now". MinValue, the result of a failed parse, falls under the same age
    // limit.
    EXPECT_EQ(PrettyDate::GetPrettyDate(now - TimeSpan(31, 0, 0, 0)), std::nullopt);
    EXPECT_EQ(PrettyDate::GetPrettyDate(now + TimeSpan(1, 0, 0, 0)), std::nullopt);
    EXPECT_EQ(PrettyDate::GetPrettyDate(DateTime::MinValue), std::nullopt);
}
