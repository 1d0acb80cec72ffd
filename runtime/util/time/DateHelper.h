// Day and hour numbers from a fixed reference day, Unix timestamps and the culture-safe date parse.
#pragma once

#include "runtime/util/time/DateTime.h"

#include <string>
#include <string_view>

namespace runtime::util {

class DateHelper {
public:
    // 2014-01-01 00:00:00 local: day and hour numbers count from here.
    static const DateTime referenceTime;
    static const DateTime DefaultTime;  // 2000-01-01 00:00:00
    // The format letters the culture-safe parse keeps, in this order.
    static constexpr std::string_view allowedFormatChars = "dfFghHKmMstyz";

    // Whole days (truncated toward zero) from the reference day to local now.
    static int GetDayID();
    static DateTime GetLocalTimeFromDayID(int dayID);
    static DateTime DateTimeFromDayId(int dayId) { return GetLocalTimeFromDayID(dayId); }
    static int GetDayIDFromDate(const DateTime& date);
    static int GetHourID();
    // Whole days from d1 to d2, negative when d2 is earlier unless absolute.
    static int DifferenceInDays(const DateTime& d1, const DateTime& d2, bool absolute);

    // 1970-01-01 plus the seconds, of unspecified kind.
    static DateTime GetDateTimeFromUnixTimestamp(long long timestamp);
    // Seconds since the Unix epoch, rounded down; an unspecified date counts as local.
    static double GetUnixTimestampFromDateTime(const DateTime& date);

    // Exact parse; DateTime::MinValue when the text does not fit the format.
    static DateTime GetDateTimeFromString(std::string_view val, std::string_view dateFormat);

    // Keeps only the value's digits and the format's letters, with every separator turned into
    // '_' on both sides, so the culture's separators play no part; throws FormatException.
    static DateTime ParseDateTimeCultureSafe(std::string_view value, std::string_view format);
};

}  // namespace runtime::util
