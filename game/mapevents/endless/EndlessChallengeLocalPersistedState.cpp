/*
 * Keeps the last known leaderboard in memory and mirrors it as JSON text in the secured
 * preferences. LocalState fills the cache on first use through Decode, and SetLocalState replaces
 * the cache and writes the Encode text. UpdateState merges new lists into a copy and hands that to
 * SetLocalState, so cache and store change together. Encode and Decode must agree on the key
 * names, or stored data is dropped when read back.
 */
#include "game/mapevents/endless/EndlessChallengeLocalPersistedState.h"

#include <cmath>

#include "runtime/json/MiniJSON.h"
#include "runtime/prefs/VantrelPrefStore.h"

namespace VantrelModules::PuzzleGames::EndlessChallenge {

namespace {

JSON::JsonValue Optional(const std::optional<std::string>& text) { return text ? JSON::JsonValue(*text) : JSON::JsonValue(); }

// An absent key and a value of another type both give none, so one odd field does not spoil the
// rest of the state.
std::optional<std::string> OptionalText(const JSON::Hashtable& table, const char* key) {
    const JSON::JsonValue* value = table.find(key);
    if (!value || !value->isString()) return std::nullopt;
    return value->asString();
}

std::string Text(const JSON::Hashtable& table, const char* key) { return OptionalText(table, key).value_or(""); }

JSON::HashtablePtr EntryTable(const Data::Entry& entry) {
    return JSON::Hashtable::Make({{"userId", entry.UserId},
                                  {"device", entry.DeviceId},
                                  {"score", JSON::Hashtable::Make({{"maxRows", entry.Score.MaxRows}})}});
}

Data::Entry EntryFromTable(const JSON::Hashtable& table) {
    Data::Entry entry;
    entry.UserId = Text(table, "userId");
    entry.DeviceId = Text(table, "device");
    if (const JSON::HashtablePtr score = table.getHashtable("score")) {
        const JSON::JsonValue* rows = score->find("maxRows");
        // Numbers are read as doubles and rounded to the nearest whole, so 12.6 becomes 13.
        // Anything that is not a number leaves the entry's default.
        if (rows && rows->isNumber()) entry.Score.MaxRows = static_cast<std::int32_t>(std::nearbyint(rows->asDouble()));
    }
    return entry;
}

}  // namespace

// "en" holds the own entry, "ens" the participants and "tcu" their profiles. "pushEnabled" is
// written as a constant and Decode does not read it.
std::string EndlessChallengeLocalPersistedState::Encode(const Data::LocalPersistableState& state) {
    auto entries = JSON::ArrayList::Make();
    for (const Data::Entry& entry : state.Entries) entries->push_back(EntryTable(entry));
    auto users = JSON::ArrayList::Make();
    for (const Data::CloudUser& user : state.Users)
        users->push_back(JSON::Hashtable::Make({{"_id", user.CloudId},
                                                {"externalId", Optional(user.ExternalId)},
                                                {"accountType", Optional(user.AccountType)},
                                                {"displayName", Optional(user.DisplayName)},
                                                {"pushEnabled", false}}));
    return JSON::MiniJSON::jsonEncode(JSON::Hashtable::Make({{"en", EntryTable(state.Entry)}, {"ens", entries}, {"tcu", users}}));
}

// Only a text whose top level is not a table gives none. Missing keys leave their part at its
// default, so "{}" decodes to an empty state.
std::optional<Data::LocalPersistableState> EndlessChallengeLocalPersistedState::Decode(const std::string& text) {
    const std::optional<JSON::JsonValue> value = JSON::MiniJSON::jsonDecodeStrict(text);
    const JSON::HashtablePtr table = value ? value->tryHashtable() : nullptr;
    if (!table) return std::nullopt;
    Data::LocalPersistableState state;
    if (const JSON::HashtablePtr own = table->getHashtable("en")) state.Entry = EntryFromTable(*own);
    if (const JSON::ArrayListPtr entries = table->getArrayList("ens"))
        for (const JSON::JsonValue& element : *entries)
            if (const JSON::HashtablePtr entry = element.tryHashtable()) state.Entries.push_back(EntryFromTable(*entry));
    if (const JSON::ArrayListPtr users = table->getArrayList("tcu"))
        for (const JSON::JsonValue& element : *users) {
            const JSON::HashtablePtr user = element.tryHashtable();
            // Elements that are not tables are skipped one by one; the remaining users are kept in
            // order.
            if (!user) continue;
            state.Users.push_back(
                Data::CloudUser{Text(*user, "_id"), OptionalText(*user, "externalId"), OptionalText(*user, "accountType"), OptionalText(*user, "displayName")});
        }
    return state;
}

// The reference points into the cache, so do not hold it across SetLocalState with none, which
// destroys the state. Changes made through it reach the store only when SetLocalState is called.
Data::LocalPersistableState& EndlessChallengeLocalPersistedState::LocalState() {
    if (!cached_) {
        const std::string text = ::VantrelPrefStore::GetSecuredString(kPreferenceName, "");
        std::optional<Data::LocalPersistableState> decoded = text.empty() ? std::nullopt : Decode(text);
        // Even a failed read fills the cache, so the store is not read again until the cache is
        // reset.
        cached_ = decoded ? std::move(*decoded) : Data::LocalPersistableState{};
    }
    return *cached_;
}

void EndlessChallengeLocalPersistedState::SetLocalState(const std::optional<Data::LocalPersistableState>& value) {
    if (!value) {
        // Dropping the cache makes the next LocalState read the store again, where it finds the
        // empty text and starts afresh.
        cached_.reset();
        ::VantrelPrefStore::SetSecuredString(kPreferenceName, "");
        return;
    }
    cached_ = value;
    ::VantrelPrefStore::SetSecuredString(kPreferenceName, Encode(*value));
}

void EndlessChallengeLocalPersistedState::UpdateState(const std::optional<std::vector<Data::Entry>>& entries,
                                                      const std::optional<std::vector<Data::CloudUser>>& users,
                                                      const std::optional<Data::Entry>& entry, const std::string& deviceId,
                                                      const std::string& userId) {
    // A copy, so the cache keeps its old content until the merged state is complete.
    Data::LocalPersistableState state = LocalState();
    if (entries) {
        state.Entries = *entries;
        // The loop runs on after a match, which is why a later owned entry replaces an earlier
        // one. With no match the previously stored own entry stays.
        if (!entry)
            for (const Data::Entry& candidate : *entries)
                if (candidate.IsOwnedByDeviceOrUser(deviceId, userId)) state.Entry = candidate;
    }
    if (users) state.Users = *users;
    if (entry) state.Entry = *entry;
    SetLocalState(state);
}

}  // namespace VantrelModules::PuzzleGames::EndlessChallenge
