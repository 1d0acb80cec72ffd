// The join window and remaining play time of an event that a player joins.
#pragma once

#include "runtime/util/time/DateTime.h"

#include <string_view>

namespace runtime::util {

class JoinableEventHelper {
public:
    // Open from the start day ("yyyy-MM-dd") until joinWindowDuration seconds after it, UTC now.
    static bool JoinWindowOpen(int joinWindowDuration, std::string_view startDateStr);
    // The player's allowance (the smaller of maxPlayTime and the time from joining to the event's
    // end) minus the seconds played since joining; negative once used up.
    static int SecondsLeft(const DateTime& evenStart, int eventDuration, int maxPlayTime, std::string_view startDateStr);
};

}  // namespace runtime::util
