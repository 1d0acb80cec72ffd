// The stored form of named timers.
#include "runtime/config/timers/TimerData.h"

#include "runtime/json/MiniJSON.h"

namespace VantrelModules::VantrelPrefs {

using TimeTracking::PersistedTimersData;
using TimeTracking::TimerData;

// Converts the timer record to JSON text and back, with both directions relying on the same keys.
// Encode writes the timers in list order, and Decode rebuilds a fresh data object for each entry
// it accepts.
std::string JsonObjectCodec<PersistedTimersData>::Encode(const PersistedTimersData& data) {
    auto timers = JSON::ArrayList::Make();
    for (const auto& timer : data.TimerData) {
        // A null pointer in the list is left out of the text, as its fields could not be read.
        if (!timer) continue;
        timers->push_back(JSON::Hashtable::Make(
            {{"id", timer->Identifier}, {"ts", timer->StartTimeStamp}, {"du", timer->Duration}}));
    }
    return JSON::MiniJSON::jsonEncode(JSON::JsonValue(JSON::Hashtable::Make({{"timers", timers}})));
}

std::optional<PersistedTimersData> JsonObjectCodec<PersistedTimersData>::Decode(const std::string& text) {
    if (text.empty()) return std::nullopt;
    std::optional<JSON::JsonValue> document = JSON::MiniJSON::jsonDecodeStrict(text);
    if (!document || !document->isHashtable()) return std::nullopt;
    PersistedTimersData record;
    JSON::ArrayListPtr timers = document->asHashtable()->getArrayList("timers");
    // A table without a "timers" list counts as a valid, empty record, unlike text that is no
    // table at all, which gives nullopt.
    if (!timers) return record;
    for (const JSON::JsonValue& entry : *timers) {
        JSON::HashtablePtr table = entry.tryHashtable();
        if (!table) continue;
        const JSON::JsonValue idText = table->get("id");
        const std::string* id = idText.tryString();
        std::optional<std::int64_t> start = table->get("ts").tryInt64();
        std::optional<std::int64_t> duration = table->get("du").tryInt64();
        if (!id || !start || !duration) continue;
        // The values follow the field order of TimerData; start and duration share a type, so
        // swapping them would still compile.
        record.TimerData.push_back(std::make_shared<TimerData>(TimerData{*id, *start, *duration}));
    }
    return record;
}

}  // namespace VantrelModules::VantrelPrefs
