// Tests of DateTime and TimeSpan: calendar, arithmetic, zones, formats and exact parsing.
#include "runtime/util/time/DateTime.h"
#include "runtime/util/time/DeviceClock.h"

#include <gtest/gtest.h>

using namespace runtime::util;

namespace {

// Checks DateTime and TimeSpan against fixed expected values, from tick conversion and range
// checks through arithmetic to text written and read back. Tests that depend on the current time
// or the zone offset first install a manual clock built by ClockAt, which hands over the UTC
// instant and the offset as raw ticks; a ScopedDeviceClock holds it for the length of the test.
// Table-driven tests walk an array of cases and mostly stream the input into the failure message,
// so the failing row can be told from the output.
std::shared_ptr<ManualDeviceClock> ClockAt(const DateTime& utc, TimeSpan offset = TimeSpan::Zero) {
    return std::make_shared<ManualDeviceClock>(utc.Ticks(), offset.Ticks());
}

}  // namespace

TEST(DateTimeTest, CalendarFieldsRoundTripThroughTicks) {
    // dayOfWeek counts from Sunday as 0, so Thursday 1 January 1970 is 4. dayOfYear starts at 1:
    // 29 February 2000 is 31 + 29 = 60, and 31 December 2100 is 365 because 2100 is not a leap
    // year.
    struct Case { int y, mo, d, h, mi, s, ms; int dayOfWeek; int dayOfYear; };
    const Case cases[] = {
        {1, 1, 1, 0, 0, 0, 0, 1, 1},
        {1970, 1, 1, 0, 0, 0, 0, 4, 1},
        {2000, 2, 29, 23, 59, 59, 999, 2, 60},
        {2014, 1, 1, 0, 0, 0, 0, 3, 1},
        {2100, 12, 31, 12, 30, 15, 5, 5, 365},
        {9999, 12, 31, 23, 59, 59, 999, 5, 365},
    };
    for (const Case& c : cases) {
        const DateTime date(c.y, c.mo, c.d, c.h, c.mi, c.s, c.ms);
        // Rebuilding from the tick count alone makes every field below come from the calendar
        // calculation, not from the constructor's arguments.
        const DateTime back(date.Ticks());
        EXPECT_EQ(back.Year(), c.y);
        EXPECT_EQ(back.Month(), c.mo);
        EXPECT_EQ(back.Day(), c.d);
        EXPECT_EQ(back.Hour(), c.h);
        EXPECT_EQ(back.Minute(), c.mi);
        EXPECT_EQ(back.Second(), c.s);
        EXPECT_EQ(back.Millisecond(), c.ms);
        EXPECT_EQ(static_cast<int>(back.GetDayOfWeek()), c.dayOfWeek) << c.y;
        EXPECT_EQ(back.DayOfYear(), c.dayOfYear) << c.y;
    }
    // Ticks are 100 ns units counted from 1 January of year 1: 719162 days up to 1970, times
    // 864000000000 ticks a day.
    EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), 621355968000000000LL);
    // The constructor reaches whole milliseconds only. A millisecond holds 10000 ticks, so the
    // last tick of the last one lies 9999 further on.
    EXPECT_EQ(DateTime::MaxValue.Ticks(), DateTime(9999, 12, 31, 23, 59, 59, 999).Ticks() + 9999);
}

TEST(DateTimeTest, RejectsFieldsOutsideTheCalendar) {
    EXPECT_THROW(DateTime(2019, 2, 29), std::out_of_range);
    EXPECT_THROW(DateTime(2021, 13, 1), std::out_of_range);
    // Years start at 1, so year 0 is refused just like month 13.
    EXPECT_THROW(DateTime(0, 1, 1), std::out_of_range);
    EXPECT_THROW(DateTime(2020, 1, 1, 24, 0, 0), std::out_of_range);
    // Arithmetic that leaves the range at either end must throw and not wrap the tick count round.
    EXPECT_THROW(DateTime::MaxValue.AddTicks(1), std::out_of_range);
    EXPECT_THROW(DateTime::MinValue.AddSeconds(-1), std::out_of_range);
}

TEST(DateTimeTest, ArithmeticRoundsFractionsToMilliseconds) {
    const DateTime start(2020, 1, 31, 10, 0, 0, DateTimeKind::Utc);
    // A day and a half is 36 hours, from 31 January 10:00 to 1 February 22:00. The expected date
    // has no kind while the result is Utc, so equality looks at the ticks alone and the kind needs
    // its own check.
    EXPECT_EQ(start.AddDays(1.5), DateTime(2020, 2, 1, 22, 0, 0));
    EXPECT_EQ(start.AddDays(1.5).Kind(), DateTimeKind::Utc);
    // 0.4 ms rounds to nothing, while half a millisecond rounds away from zero in both directions:
    // 0.0005 s gives +1 ms and -0.0005 s gives -1 ms.
    EXPECT_EQ(start.AddSeconds(0.0004), start);
    EXPECT_EQ(start.AddSeconds(0.0005), start.AddTicks(TimeSpan::TicksPerMillisecond));
    EXPECT_EQ(start.AddSeconds(-0.0005), start.AddTicks(-TimeSpan::TicksPerMillisecond));
    // A day missing from the target month is cut to that month's last day: 31 January becomes 29
    // February in leap year 2020, and 30 November when going back two months.
    EXPECT_EQ(start.AddMonths(1), DateTime(2020, 2, 29, 10, 0, 0));
    EXPECT_EQ(start.AddMonths(-2), DateTime(2019, 11, 30, 10, 0, 0));
    // The steps run in order: 31 January 2021 first, then 28 February, since 2021 is not a leap
    // year.
    EXPECT_EQ(start.AddYears(1).AddMonths(1), DateTime(2021, 2, 28, 10, 0, 0));
    EXPECT_EQ((DateTime(2020, 3, 1) - DateTime(2020, 2, 28)).TotalDays(), 2.0);
    // Differences ignore the kinds.
    EXPECT_EQ(DateTime(2020, 1, 1, 0, 0, 0, DateTimeKind::Utc) - DateTime(2020, 1, 1, 0, 0, 0, DateTimeKind::Local), TimeSpan::Zero);
}

TEST(TimeSpanTest, ComponentsTotalsAndText) {
    // Five arguments are days, hours, minutes, seconds and milliseconds; the three-argument form
    // used below is hours, minutes and seconds.
    const TimeSpan span(1, 2, 3, 4, 5);
    EXPECT_EQ(span.Days(), 1);
    EXPECT_EQ(span.Hours(), 2);
    EXPECT_EQ(span.Minutes(), 3);
    EXPECT_EQ(span.Seconds(), 4);
    EXPECT_EQ(span.Milliseconds(), 5);
    // The fraction is written in ticks with seven digits: 5 ms is 50000 ticks, hence 0050000.
    EXPECT_EQ(span.ToString(), "1.02:03:04.0050000");
    EXPECT_EQ((-TimeSpan(0, 0, 90)).ToString(), "-00:01:30");
    // Components cut toward zero and do not round down: -36 hours is -1 day and -12 hours, while
    // the total keeps the fraction as -1.5.
    EXPECT_EQ(TimeSpan::FromHours(-36).Days(), -1);
    EXPECT_DOUBLE_EQ(TimeSpan::FromHours(-36).TotalDays(), -1.5);
    EXPECT_EQ(TimeSpan::FromSeconds(1.0004).Ticks(), TimeSpan::TicksPerSecond);
    EXPECT_EQ(TimeSpan::FromDays(0.5), TimeSpan(12, 0, 0));
    // The smallest 64-bit tick count has no positive counterpart, so text made by simply negating
    // the value first would go wrong here.
    EXPECT_EQ(TimeSpan::MinValue.ToString(), "-10675199.02:48:05.4775808");
    EXPECT_THROW(TimeSpan::FromDays(1e20), std::overflow_error);
}

TEST(DateTimeTest, NowAndZonesComeFromTheDeviceClock) {
    // With an offset of +2 hours, 22:30 UTC is 00:30 on the next local day, so a Now or Today that
    // used the UTC date would be caught.
    ScopedDeviceClock scoped(ClockAt(DateTime(2021, 6, 1, 22, 30, 0), TimeSpan(2, 0, 0)));
    EXPECT_EQ(DateTime::UtcNow(), DateTime(2021, 6, 1, 22, 30, 0));
    EXPECT_EQ(DateTime::UtcNow().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTime::Now(), DateTime(2021, 6, 2, 0, 30, 0));
    EXPECT_EQ(DateTime::Now().Kind(), DateTimeKind::Local);
    EXPECT_EQ(DateTime::Today(), DateTime(2021, 6, 2));
    // An unspecified date counts as local going to UTC and as UTC going to local.
    EXPECT_EQ(DateTime(2021, 6, 2, 0, 30, 0).ToUniversalTime(), DateTime(2021, 6, 1, 22, 30, 0));
    // Taken as UTC, 00:30 plus the two hours gives 02:30.
    EXPECT_EQ(DateTime(2021, 6, 2, 0, 30, 0).ToLocalTime(), DateTime(2021, 6, 2, 2, 30, 0));
    EXPECT_EQ(DateTime(2021, 6, 2, 0, 0, 0, DateTimeKind::Utc).ToUniversalTime().Kind(), DateTimeKind::Utc);
}

TEST(DateTimeTest, CustomAndStandardFormats) {
    // Hours and minutes both carry the minus sign so that they add up to -05:30, the offset the z
    // fields print for a date without a kind.
    ScopedDeviceClock scoped(ClockAt(DateTime(2021, 1, 1), TimeSpan(-5, -30, 0)));
    const DateTime date(2000, 1, 1, 7, 5, 9, 120);
    struct Case { const char* format; const char* expected; };
    // Characters that are no format letters, such as the leading "0:", are copied as they are.
    // FFFF drops trailing zeros where fff keeps them, and "%d" asks for the custom day field where
    // a lone "d" means the standard short date.
    const Case cases[] = {
        {"yyyy-MM-dd HH:mm:ss", "2000-01-01 07:05:09"},
        {"MM/dd/yyyy HH:mm:ss", "01/01/2000 07:05:09"},
        {"0:d/M/yyyy HH:mm:ss", "0:1/1/2000 07:05:09"},
        {"yy y h:m:s tt t", "00 0 7:5:9 AM A"},
        {"dddd ddd MMMM MMM", "Saturday Sat January Jan"},
        {"HH:mm:ss.fff", "07:05:09.120"},
        {"ss.FFFF", "09.12"},
        {"'literal' \\y \"q\"", "literal y q"},
        {"zzz zz z", "-05:30 -05 -5"},
        {"%d", "1"},
        {"G", "01/01/2000 07:05:09"},
        {"d", "01/01/2000"},
        {"s", "2000-01-01T07:05:09"},
        {"u", "2000-01-01 07:05:09Z"},
        {"T", "07:05:09"},
        {"D", "Saturday, 01 January 2000"},
        {"yyyyy yyy", "02000 2000"},
        {"yyyyyyyyyyyyyyyyyyyyyyyyy", "0000000000000000000002000"},
    };
    for (const Case& c : cases) EXPECT_EQ(date.ToString(c.format), c.expected) << c.format;
    // A year of fewer digits than its field, and the fields padded around it.
    EXPECT_EQ(DateTime(5, 3, 4, 1, 2, 3).ToString("yyyy yy y M/d H:m:s"), "0005 05 5 3/4 1:2:3");
    // With no milliseconds the F field prints nothing, and the point before it goes as well.
    EXPECT_EQ(DateTime(2000, 1, 1, 7, 5, 9).ToString("ss.FFF"), "09");
    EXPECT_EQ(date.ToString(), "01/01/2000 07:05:09");
    EXPECT_EQ(DateTime(2000, 1, 1, 13, 0, 0).ToString("hh tt"), "01 PM");
    // The round-trip format ends in Z only for a Utc date; an unspecified one gets no suffix.
    EXPECT_EQ(DateTime(2000, 1, 1, 0, 0, 0, DateTimeKind::Utc).ToString("o"), "2000-01-01T00:00:00.0000000Z");
    EXPECT_EQ(DateTime(2000, 1, 1, 0, 0, 0).ToString("o"), "2000-01-01T00:00:00.0000000");
    // A single letter is looked up as a standard format, so an unknown one is an error and not
    // literal text.
    EXPECT_THROW(date.ToString("Q"), FormatException);
    EXPECT_THROW(date.ToString("'open"), FormatException);
}

TEST(DateTimeTest, ParseExactAcceptsWhatItWrites) {
    const char* formats[] = {"yyyy-MM-dd HH:mm:ss", "MM/dd/yyyy HH:mm:ss", "0:d/M/yyyy HH:mm:ss", "G", "s", "u",
                             "dddd, dd MMMM yyyy h:mm:ss tt", "yyyy-MM-dd'T'HH:mm:ss.fffffff"};
    // None of the dates has a fraction of a second, which all formats but the last would lose.
    // Midnight also sends the 12-hour format through 12 AM.
    const DateTime dates[] = {DateTime(2000, 1, 1), DateTime(2019, 3, 5, 10, 20, 30), DateTime(2024, 12, 31, 23, 59, 58)};
    for (const char* format : formats)
        for (const DateTime& date : dates)
            EXPECT_EQ(DateTime::ParseExact(date.ToString(format), format), date) << format << " " << date.ToString();
    EXPECT_EQ(DateTime::ParseExact("0:1/1/2000 00:00:00", "0:d/M/yyyy HH:mm:ss"), DateTime(2000, 1, 1));
    // One digit is enough for FFF, and .5 means 500 ms; in the next check the fraction and its
    // point are both absent.
    EXPECT_EQ(DateTime::ParseExact("12:01:02.5", "HH:mm:ss.FFF").TimeOfDay(), TimeSpan(0, 12, 1, 2, 500));
    EXPECT_EQ(DateTime::ParseExact("12:01:02", "HH:mm:ss.FFF").TimeOfDay(), TimeSpan(12, 1, 2));
    EXPECT_EQ(DateTime::ParseExact("12 AM", "hh tt").Hour(), 0);
    // Two-digit years turn at 30: 29 is read as 2029 and 30 as 1930.
    EXPECT_EQ(DateTime::ParseExact("29", "yy").Year(), 2029);
    EXPECT_EQ(DateTime::ParseExact("30", "yy").Year(), 1930);
}

TEST(DateTimeTest, ParseExactRejectsTextThatDoesNotFit) {
    struct Case { const char* text; const char* format; };
    // MM wants two digits, a trailing space is not trimmed, and ff needs both of its digits. A
    // weekday must agree with its date: 1 January 2000 was a Saturday. The last row has a broken
    // format, which TryParseExact also answers with no value.
    const Case cases[] = {
        {"2021-13-40", "yyyy-MM-dd"}, {"2019-02-29", "yyyy-MM-dd"}, {"2019-3-05", "yyyy-MM-dd"},
        {"2019-03-05 ", "yyyy-MM-dd"}, {"2019/03/05", "yyyy-MM-dd"}, {"", "yyyy"}, {"19", "yyyy"},
        {"24:00", "HH:mm"}, {"13 PM", "h tt"}, {"Monday 2000-01-01", "dddd yyyy-MM-dd"}, {"1.5", "s.ff"},
        {"2019-03-05", "'open"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(DateTime::TryParseExact(c.text, c.format).has_value()) << c.text << " / " << c.format;
        EXPECT_THROW(DateTime::ParseExact(c.text, c.format), FormatException) << c.text;
    }
}

TEST(DateTimeTest, ZonesInParsedTextBecomeLocalTime) {
    ScopedDeviceClock scoped(ClockAt(DateTime(2021, 1, 1), TimeSpan(1, 0, 0)));
    // The text names UTC, so 10:00 moves by the device's one hour to 11:00 and the result is
    // Local.
    const DateTime fromUtc = DateTime::ParseExact("2020-05-01T10:00:00Z", "yyyy-MM-dd'T'HH:mm:ssK");
    EXPECT_EQ(fromUtc, DateTime(2020, 5, 1, 11, 0, 0));
    EXPECT_EQ(fromUtc.Kind(), DateTimeKind::Local);
    // 10:00 at +03:00 is 07:00 UTC, which is 08:00 at the device's +1 hour.
    EXPECT_EQ(DateTime::ParseExact("2020-05-01 10:00 +03:00", "yyyy-MM-dd HH:mm zzz"), DateTime(2020, 5, 1, 8, 0, 0));
    // K also accepts text without a zone; then the date stays Unspecified.
    EXPECT_EQ(DateTime::ParseExact("2020-05-01T10:00:00", "yyyy-MM-dd'T'HH:mm:ssK").Kind(), DateTimeKind::Unspecified);
}

TEST(DateTimeTest, GeneralParseReadsTheInvariantForms) {
    struct Case { const char* text; DateTime expected; };
    // Slashed dates are read month first, spaces around the text are ignored, and a fraction of
    // .25 is 250 ms.
    const Case cases[] = {
        {"03/01/2024 00:00:00", DateTime(2024, 3, 1)},
        {" 3/1/2024 ", DateTime(2024, 3, 1)},
        {"3/1/2024 7:05 PM", DateTime(2024, 3, 1, 19, 5, 0)},
        {"2024-03-01", DateTime(2024, 3, 1)},
        {"2024-03-01 10:20:30", DateTime(2024, 3, 1, 10, 20, 30)},
        {"2024-03-01T10:20:30.25", DateTime(2024, 3, 1, 10, 20, 30, 250)},
    };
    for (const Case& c : cases) EXPECT_EQ(DateTime::Parse(c.text), c.expected) << c.text;
    EXPECT_EQ(DateTime::Parse(DateTime(2019, 3, 5, 10, 20, 30).ToString()), DateTime(2019, 3, 5, 10, 20, 30));
    EXPECT_THROW(DateTime::Parse("yesterday"), FormatException);
    // 13 cannot be a month, and there is no second attempt with the day first.
    EXPECT_THROW(DateTime::Parse("13/01/2024"), FormatException);
}
