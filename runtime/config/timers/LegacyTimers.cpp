// The older timer record and its conversion.
#include "runtime/config/timers/LegacyTimers.h"

#include "runtime/json/MiniJSON.h"
#include "runtime/prefs/VantrelPrefStore.h"
#include "runtime/util/time/DateHelper.h"

namespace VantrelModules::TimeTracking {

// Reads the older timer record, turns its usable entries into named timers and empties it once
// they are handed over. SetPersistTimeStamp reports bad text as false so that Decode can drop just
// that entry. The converter loads the record on construction, and TimerUpgrader moves the result
// into the repository before clearing the source.
bool LegacyTimerData::SetPersistTimeStamp(const std::string& text) {
    try {
        StartTimeStamp = runtime::util::DateHelper::ParseDateTimeCultureSafe(text, PERSIST_FORMAT);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

PersistedLegacyTimersData LegacyTimerStorage::Decode(const std::string& text) {
    PersistedLegacyTimersData record;
    if (text.empty()) return record;
    JSON::HashtablePtr root = JSON::MiniJSON::jsonDecode(text).tryHashtable();
    if (!root) return record;
    JSON::HashtablePtr stamps = root->getHashtable("timeStamps");
    if (!stamps) return record;
    for (const auto& [identifier, value] : *stamps) {
        JSON::HashtablePtr entry = value.tryHashtable();
        if (!entry) continue;
        LegacyTimerData timer;
        const JSON::JsonValue startText = entry->get("ts");
        const std::string* start = startText.tryString();
        std::optional<std::int32_t> duration = entry->get("du").tryInt();
        // The parse comes last in the chain, so start is dereferenced only once it is known to be
        // non-null.
        if (!start || !duration || !timer.SetPersistTimeStamp(*start)) continue;
        timer.Duration = *duration;
        timer.Done = entry->getBool("do", false);
        timer.InGameSecondsPassed = entry->getDouble("sp", 0);
        record.Data.emplace_back(identifier, timer);
    }
    return record;
}

std::string LegacyTimerStorage::Encode(const PersistedLegacyTimersData& data) {
    auto stamps = JSON::Hashtable::Make();
    for (const auto& [identifier, timer] : data.Data) {
        stamps->set(identifier, JSON::Hashtable::Make({{"ts", timer.PersistTimeStamp()},
                                                       {"du", timer.Duration},
                                                       {"do", timer.Done},
                                                       {"sp", timer.InGameSecondsPassed}}));
    }
    return JSON::MiniJSON::jsonEncode(JSON::JsonValue(JSON::Hashtable::Make({{"timeStamps", stamps}})));
}

PersistedLegacyTimersData LegacyTimerStorage::Load() { return Decode(VantrelPrefStore::GetSecuredString(KEY, "")); }

void LegacyTimerStorage::Save(const PersistedLegacyTimersData& data) {
    VantrelPrefStore::SetSecuredString(KEY, Encode(data));
    VantrelPrefStore::Save();
}

// Loads through this->storage because the parameter of the same name has already been moved from.
// legacyData must stay declared after storage, since members are initialized in declaration order.
LegacyTimerConverter::LegacyTimerConverter(std::shared_ptr<ILegacyTimerStorage> storage, std::shared_ptr<ITime> time,
                                           std::shared_ptr<ITimerFactory> factory)
    : storage(std::move(storage)), time(std::move(time)), factory(std::move(factory)), legacyData(this->storage->Load()) {}

// Only identifier, start and duration carry over: a start of 1970-01-02 00:00:10 with duration 60
// becomes start 86410, duration 60.
std::vector<std::shared_ptr<ITimer>> LegacyTimerConverter::GetConvertedTimers() {
    std::vector<std::shared_ptr<ITimer>> timers;
    for (const auto& [identifier, legacy] : legacyData.Data) {
        auto data = std::make_shared<TimerData>(
            TimerData{identifier, time->DateTimeToUnixTimestamp(legacy.StartTimeStamp), legacy.Duration});
        timers.push_back(factory->CreateTimer(std::move(data)));
    }
    return timers;
}

// Empties the copy in memory too, so a later GetConvertedTimers returns no timers.
void LegacyTimerConverter::ClearLegacyStorage() {
    legacyData = PersistedLegacyTimersData{};
    storage->Save(legacyData);
}

// AddTimers saves the repository before the older record is emptied. If the run stops between the
// two calls, the next start converts the same entries again and AddTimers skips the identifiers
// already held.
void TimerUpgrader::Upgrade() {
    repository->AddTimers(converter->GetConvertedTimers());
    converter->ClearLegacyStorage();
}

}  // namespace VantrelModules::TimeTracking
