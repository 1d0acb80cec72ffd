/*
 * Holds progress and claimed marks in two maps by achievement id, merges them with another copy,
 * and converts them to and from JSON. The write and read halves of the codec share the keys "prg"
 * and "cla", so a key changed in one half must change in the other, and stored data under the old
 * key would no longer be read.
 */
#include "game/sidefeatures/achievements/model/AchievementsState.h"

#include "runtime/json/JsonValue.h"

#include <algorithm>

namespace VantrelModules::Achievements {

// A missing id reads as 0 and is not inserted. The map's transparent comparison lets a string_view
// be looked up without building a string.
std::int32_t PersistableState::GetProgress(std::string_view id) const {
    const auto found = Progressions.find(id);
    return found == Progressions.end() ? 0 : found->second;
}

bool PersistableState::IsClaimed(std::string_view id) const {
    const auto found = Claimed.find(id);
    return found != Claimed.end() && found->second;
}

void PersistableState::MergeFromOther(const PersistableState& newest, const PersistableState*) {
    for (const auto& [id, progress] : newest.Progressions) {
        // try_emplace leaves an existing entry alone, so max settles that case: 3 here and 5 in
        // newest gives 5, and 5 here with 3 there stays 5. Merging the same copy twice changes
        // nothing further.
        const auto [entry, added] = Progressions.try_emplace(id, progress);
        if (!added) entry->second = std::max(entry->second, progress);
    }
    // Claims merge apart from progress: an id may gain its mark here without having a progress
    // entry. False marks in newest are passed over, so they cannot undo a claim.
    for (const auto& [id, claimed] : newest.Claimed)
        if (claimed) Claimed.try_emplace(id, true);
}

Vantrel::SettingsDescriptor PersistableState::Descriptor() {
    return Vantrel::SettingsDescriptor::WithCodec<PersistableState>(
        SettingsProvider(),
        [](const PersistableState& state) {
            auto progress = JSON::Hashtable::Make();
            for (const auto& [id, value] : state.Progressions) progress->set(id, JSON::JsonValue(value));
            auto claimed = JSON::Hashtable::Make();
            for (const auto& [id, value] : state.Claimed)
                if (value) claimed->set(id, JSON::JsonValue(true));
            auto table = JSON::Hashtable::Make();
            table->set("prg", JSON::JsonValue(progress));
            table->set("cla", JSON::JsonValue(claimed));
            return JSON::JsonValue(table);
        },
        [](const JSON::JsonValue& tree) -> std::shared_ptr<PersistableState> {
            const JSON::HashtablePtr table = tree.tryHashtable();
            if (!table) return nullptr;
            auto state = std::make_shared<PersistableState>();
            // Each table is optional: if "prg" is missing or is not an object, progress stays
            // empty and "cla" is still read.
            if (const JSON::JsonValue* progress = table->find("prg"))
                if (const JSON::HashtablePtr entries = progress->tryHashtable())
                    for (const auto& [id, value] : *entries)
                        if (const auto number = value.tryInt()) state->Progressions[id] = *number;
            if (const JSON::JsonValue* claimed = table->find("cla"))
                if (const JSON::HashtablePtr entries = claimed->tryHashtable())
                    for (const auto& [id, value] : *entries)
                        if (const auto flag = value.tryBool(); flag && *flag) state->Claimed[id] = true;
            return state;
        });
}

}  // namespace VantrelModules::Achievements
