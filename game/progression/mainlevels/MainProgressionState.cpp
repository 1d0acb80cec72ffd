/*
 * Copies, merges and converts to and from JSON the two settings objects of the main progression,
 * the full private state and the small public one. Merging keeps the better value of both sides
 * and then settles the farthest dot, through the run's manager when there is one. Each descriptor
 * pairs a writer with a reader, and the member names in the two must match, or stored progress
 * would not be read back. Readers tolerate missing or mistyped members, but give null when the
 * tree is not a table.
 */
#include "game/progression/mainlevels/MainProgressionState.h"

#include <algorithm>

#include "game/progression/mainlevels/MainProgressionManager.h"
#include "runtime/json/JsonValue.h"

namespace VantrelModules::PuzzleGame::MainLevels {

namespace JSON = VantrelModules::JSON;

namespace {

// A missing member and one that is no integer look the same to the caller, who picks the default.
std::optional<std::int32_t> IntMember(const JSON::Hashtable& table, std::string_view key) {
    const JSON::JsonValue* value = table.find(key);
    return value ? value->tryInt() : std::nullopt;
}

}  // namespace

// Levels holds shared pointers, so copying the map alone would leave both states sharing entries,
// and a change to one would show in the other. New entries are made instead; the source must hold
// no null ones.
MainProgressionPersistableState::MainProgressionPersistableState(const MainProgressionPersistableState& other)
    : HardStars(other.HardStars), _farthestCompletedLevelId(other._farthestCompletedLevelId) {
    for (const auto& [key, entry] : other.Levels) Levels.emplace(key, std::make_shared<PersistedLevelContextData>(*entry));
}

MainProgressionPersistableState& MainProgressionPersistableState::operator=(const MainProgressionPersistableState& other) {
    // The temporary does the deep copy and is then moved in, so a copy that throws leaves this
    // object unchanged.
    if (this != &other) *this = MainProgressionPersistableState(other);
    return *this;
}

void MainProgressionPersistableState::MergeFromOther(const MainProgressionPersistableState& newest,
                                                     const MainProgressionPersistableState*) {
    for (const auto& [key, theirs] : newest.Levels) {
        const auto found = Levels.find(key);
        if (found == Levels.end()) {
            // Copied, so the merged state shares no entry with the other one.
            Levels.emplace(key, std::make_shared<PersistedLevelContextData>(*theirs));
            continue;
        }
        // Points and stars are raised separately: 100 points with 3 stars merged with 250 points
        // and 2 stars gives 250 and 3. The entry is changed in place, so pointers handed out by
        // GetLevelData() still see it. Entries missing from the other side are kept.
        found->second->SetPoints(std::max(found->second->Points(), theirs->Points()));
        found->second->SetStars(std::max(found->second->Stars(), theirs->Stars()));
    }
    // An absent table on the other side leaves ours as it is, while an empty one still creates
    // ours.
    if (newest.HardStars) {
        if (!HardStars) HardStars.emplace();
        for (const auto& [key, stars] : *newest.HardStars) {
            auto [slot, added] = HardStars->emplace(key, stars);
            if (!added && slot->second < stars) slot->second = stars;
        }
    }
    // Runs after the tables are merged, and on this object, which need not be the manager's live
    // state. Under a gap limit the levels of both sides together may reach further than either
    // stored dot. Without a manager the larger dot is taken: 12 and 17 give 17.
    if (const std::shared_ptr<MainProgressionManager> manager = MainProgressionManager::Instance())
        _farthestCompletedLevelId = manager->CalculateFarthestCompletedLevelId(*this);
    else
        _farthestCompletedLevelId = std::max(_farthestCompletedLevelId, newest._farthestCompletedLevelId);
}

Vantrel::SettingsDescriptor MainProgressionPersistableState::Descriptor() {
    return Vantrel::SettingsDescriptor::WithCodec<MainProgressionPersistableState>(
        SettingsProvider(),
        [](const MainProgressionPersistableState& state) {
            auto levels = JSON::Hashtable::Make();
            levels->reserve(state.Levels.size());
            for (const auto& [key, entry] : state.Levels)
                levels->set(key, JSON::JsonValue(JSON::Hashtable::Make({{"stars", entry->Stars()}, {"points", entry->Points()}})));
            auto table = JSON::Hashtable::Make();
            table->set("levels", JSON::JsonValue(levels));
            // Written only when the table exists, so an absent one is still absent after loading
            // and the manager's constructor can fill it.
            if (state.HardStars) {
                auto hard = JSON::Hashtable::Make();
                for (const auto& [key, stars] : *state.HardStars) hard->set(key, JSON::JsonValue(stars));
                table->set("hardStars", JSON::JsonValue(hard));
            }
            table->set("map", JSON::JsonValue(state._farthestCompletedLevelId));
            return JSON::JsonValue(table);
        },
        [](const JSON::JsonValue& tree) -> std::shared_ptr<MainProgressionPersistableState> {
            const JSON::HashtablePtr table = tree.tryHashtable();
            if (!table) return nullptr;
            auto state = std::make_shared<MainProgressionPersistableState>();
            if (const JSON::HashtablePtr levels = table->getHashtable("levels")) {
                for (const auto& [key, value] : *levels) {
                    const JSON::HashtablePtr entry = value.tryHashtable();
                    if (!entry) continue;
                    // The constructor takes stars before points, both plain integers, so a swap
                    // would compile unnoticed. A missing number becomes 0, and 0 points read as
                    // not completed.
                    state->Levels.emplace(key, std::make_shared<PersistedLevelContextData>(IntMember(*entry, "stars").value_or(0),
                                                                                            IntMember(*entry, "points").value_or(0)));
                }
            }
            if (const JSON::HashtablePtr hard = table->getHashtable("hardStars")) {
                // Created before the entries are read, so a stored empty table stays present and
                // is not filled again.
                state->HardStars.emplace();
                for (const auto& [key, value] : *hard)
                    if (const auto stars = value.tryInt()) state->HardStars->emplace(key, *stars);
            }
            // Without a usable "map" the new state's initial value stands.
            if (const auto map = IntMember(*table, "map")) state->_farthestCompletedLevelId = *map;
            return state;
        });
}

void MainProgressionPublicState::MergeFromOther(const MainProgressionPublicState& newest, const MainProgressionPublicState*) {
    // The published index can only rise in a merge, so an older copy cannot lower it.
    LatestUnlockedIndex = std::max(LatestUnlockedIndex, newest.LatestUnlockedIndex);
}

Vantrel::SettingsDescriptor MainProgressionPublicState::Descriptor() {
    return Vantrel::SettingsDescriptor::WithCodec<MainProgressionPublicState>(
        SettingsProvider(),
        [](const MainProgressionPublicState& state) {
            return JSON::JsonValue(JSON::Hashtable::Make({{"at", state.LatestUnlockedIndex}}));
        },
        [](const JSON::JsonValue& tree) -> std::shared_ptr<MainProgressionPublicState> {
            const JSON::HashtablePtr table = tree.tryHashtable();
            if (!table) return nullptr;
            auto state = std::make_shared<MainProgressionPublicState>();
            // A missing "at" leaves the initial value, while a tree that is no table has already
            // given null.
            if (const auto at = IntMember(*table, "at")) state->LatestUnlockedIndex = *at;
            return state;
        });
}

}  // namespace VantrelModules::PuzzleGame::MainLevels
