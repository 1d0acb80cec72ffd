// Join windows of joinable events.
#include "runtime/util/time/JoinableEventHelper.h"

#include "runtime/util/time/DateHelper.h"

#include <algorithm>

namespace runtime::util {

namespace {

DateTime StartDay(std::string_view startDateStr) { return DateHelper::GetDateTimeFromString(startDateStr, "yyyy-MM-dd"); }

}  // namespace

bool JoinableEventHelper::JoinWindowOpen(int joinWindowDuration, std::string_view startDateStr) {
    const DateTime start = StartDay(startDateStr);
    const DateTime now = DateTime::UtcNow();
    // Both ends count as open. With a start of 2024-05-01 and 3600 seconds, the window runs from
    // 00:00:00 up to and including 01:00:00.
    if (now < start) return false;
    return now <= start.AddSeconds(joinWindowDuration);
}

int JoinableEventHelper::SecondsLeft(const DateTime& evenStart, int eventDuration, int maxPlayTime, std::string_view startDateStr) {
    const DateTime eventEnd = StartDay(startDateStr).AddSeconds(eventDuration);
    const double untilEnd = (eventEnd - evenStart).TotalSeconds();
    // The time to the event's end drops its fraction before the comparison. Joining 100.5 s before
    // the end with maxPlayTime 300 allows 100 s; 40.2 s later, 59.8 is left and 59 is returned.
    const double allowance = std::min(static_cast<double>(maxPlayTime), static_cast<double>(static_cast<long long>(untilEnd)));
    return static_cast<int>(allowance - (DateTime::UtcNow() - evenStart).TotalSeconds());
}

}  // namespace runtime::util
