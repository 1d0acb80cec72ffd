// The stored form of named timers: {"timers":[{"id","ts","du"}]}, seconds since 1970 in 64 bits.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/prefs/LocalStorageJSONObject.h"

namespace VantrelModules::TimeTracking {

struct TimerData {
    std::string Identifier;             // "id"
    std::int64_t StartTimeStamp = 0;    // "ts", whole UTC seconds since 1970-01-01
    std::int64_t Duration = 0;          // "du", seconds
};

// The timers share their data objects with this record, so a change made through a timer's data
// is what the next save writes.
struct PersistedTimersData {
    std::vector<std::shared_ptr<::VantrelModules::TimeTracking::TimerData>> TimerData;  // "timers"
};

}  // namespace VantrelModules::TimeTracking

namespace VantrelModules::VantrelPrefs {

template <>
struct JsonObjectCodec<TimeTracking::PersistedTimersData> {
    static std::string Encode(const TimeTracking::PersistedTimersData& data);
    // Nothing unless the text is one table. Entries without a text "id" and whole-number "ts" and "du"
    // are skipped, so one damaged entry cannot take the others with it; the next save drops it.
    static std::optional<TimeTracking::PersistedTimersData> Decode(const std::string& text);
};

}  // namespace VantrelModules::VantrelPrefs
