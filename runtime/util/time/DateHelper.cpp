// Day numbers, Unix timestamps and the culture-safe parse.
#include "runtime/util/time/DateHelper.h"

#include "runtime/util/time/DateTimeExtensions.h"

#include <cmath>

namespace runtime::util {

const DateTime DateHelper::referenceTime(2014, 1, 1, 0, 0, 0, DateTimeKind::Local);
const DateTime DateHelper::DefaultTime(2000, 1, 1);

namespace {

int TruncatedDays(TimeSpan span) { return static_cast<int>(span.TotalDays()); }

}  // namespace

int DateHelper::GetDayID() { return TruncatedDays(DateTime::Now() - referenceTime); }

DateTime DateHelper::GetLocalTimeFromDayID(int dayID) { return referenceTime.AddDays(dayID); }

int DateHelper::GetDayIDFromDate(const DateTime& date) { return TruncatedDays(date - referenceTime); }

int DateHelper::GetHourID() { return static_cast<int>((DateTime::Now() - referenceTime).TotalHours()); }

int DateHelper::DifferenceInDays(const DateTime& d1, const DateTime& d2, bool absolute) {
    const int days = TruncatedDays(d2 - d1);
    return absolute ? std::abs(days) : days;
}

DateTime DateHelper::GetDateTimeFromUnixTimestamp(long long timestamp) {
    return DateTime(1970, 1, 1).AddSeconds(static_cast<double>(timestamp));
}

double DateHelper::GetUnixTimestampFromDateTime(const DateTime& date) {
    return std::floor((date.ToUniversalTime() - DateTimeExtensions::epoch).TotalSeconds());
}

DateTime DateHelper::GetDateTimeFromString(std::string_view val, std::string_view dateFormat) {
    return DateTime::TryParseExact(val, dateFormat).value_or(DateTime::MinValue);
}

DateTime DateHelper::ParseDateTimeCultureSafe(std::string_view value, std::string_view format) {
    std::string formatBuffer;
    std::string valueBuffer;
    size_t position = 0;
    for (const char c : format) {
        if (allowedFormatChars.find(c) != std::string_view::npos) {
            formatBuffer += c;
            while (position < value.size() && value[position] >= '0' && value[position] <= '9') valueBuffer += value[position++];
        } else {
            formatBuffer += '_';
            valueBuffer += '_';
            ++position;
        }
    }
    return DateTime::ParseExact(valueBuffer, formatBuffer);
}

}  // namespace runtime::util
