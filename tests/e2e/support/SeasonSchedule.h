// The season the season pass's end-to-end programs schedule on the game web service: 30 days from
// an hour before a fresh play folder's first start, stages at 0, 100, 250 and 1000 points (the last
// far beyond one level's points), ten coins each.
#pragma once

#include <cstdint>

#include "runtime/json/JsonValue.h"
#include "runtime/json/MiniJSON.h"

namespace e2e {

// 2026-01-01 09:00 UTC, where a fresh play folder's device clock starts.
inline constexpr std::int64_t kFreshFolderStart = 1767258000;

// The schedule's table: the season alone in its "available" list.
inline VantrelModules::JSON::HashtablePtr SeasonSchedule() {
    namespace JSON = VantrelModules::JSON;
    const JSON::HashtablePtr season = JSON::Hashtable::Make(
        {{"id", "season-1"}, {"type", "season-pass"}, {"name", "winter"}, {"startAt", kFreshFolderStart - 3600},
         {"endAt", kFreshFolderStart + 30 * 86400}, {"maxDuration", 0}, {"minDuration", 0},
         {"meta", JSON::MiniJSON::jsonDecode(R"({"seasonId":"winter-26","seasonName":"Winter","rewards":[)"
                                             R"({"stage":1,"points":0,"freeReward":[{"itemId":"Coin","amount":10}]},)"
                                             R"({"stage":2,"points":100,"freeReward":[{"itemId":"Coin","amount":10}]},)"
                                             R"({"stage":3,"points":250,"freeReward":[{"itemId":"Coin","amount":10}]},)"
                                             R"({"stage":4,"points":1000,"freeReward":[{"itemId":"Coin","amount":10}]}]})")},
         {"metaVersion", 7}});
    return JSON::Hashtable::Make({{"available", JSON::ArrayList::Make({JSON::JsonValue(season)})}});
}

}  // namespace e2e
