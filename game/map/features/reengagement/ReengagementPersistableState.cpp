/*
 * Compares, merges and encodes the small record that decides whether a returning player is
 * welcomed. Dates are compared by ticks, and decoding starts from an idle object and overwrites
 * only what it can read.
 */
#include "game/map/features/reengagement/ReengagementPersistableState.h"

#include <algorithm>

#include "runtime/json/JsonValue.h"

namespace VantrelModules::PuzzleGame::ReengagementRewards {

namespace JSON = VantrelModules::JSON;
using runtime::util::DateTime;
using runtime::util::DateTimeKind;

// Doubles as the mark for "no visit yet": ReengagementRewardPopup::ShouldShow compares ticks with
// this exact value, so changing it would make dates already stored look like real visits.
DateTime PersistableState::DefaultTime() { return DateTime(2000, 1, 1, 0, 0, 0, DateTimeKind::Utc); }

bool PersistableState::DataEquals(const PersistableState& other) const {
    return LastDateVisitedMap.Ticks() == other.LastDateVisitedMap.Ticks() && LevelIndex == other.LevelIndex &&
           IsPopupShown == other.IsPopupShown;
}

// Each field merges on its own. With 10 May, level 12 and no welcome here, and 8 May, level 9 and
// a welcome in the other copy, the result is 8 May, level 12, welcome given. An idle level of -1
// loses to any real index.
void PersistableState::MergeFromOther(const PersistableState& newest, const PersistableState*) {
    if (newest.LastDateVisitedMap.Ticks() < LastDateVisitedMap.Ticks()) LastDateVisitedMap = newest.LastDateVisitedMap;
    LevelIndex = std::max(LevelIndex, newest.LevelIndex);
    IsPopupShown = IsPopupShown || newest.IsPopupShown;
}

Vantrel::SettingsDescriptor PersistableState::Descriptor() {
    return Vantrel::SettingsDescriptor::WithCodec<PersistableState>(
        SettingsProvider(),
        [](const PersistableState& state) {
            auto table = JSON::Hashtable::Make();
            table->set("ldvm", JSON::JsonValue(state.LastDateVisitedMap.ToString()));
            table->set("li", JSON::JsonValue(state.LevelIndex));
            table->set("ips", JSON::JsonValue(state.IsPopupShown));
            return JSON::JsonValue(table);
        },
        [](const JSON::JsonValue& tree) -> std::shared_ptr<PersistableState> {
            const JSON::HashtablePtr table = tree.tryHashtable();
            if (!table) return nullptr;
            auto state = std::make_shared<PersistableState>();
            if (const JSON::JsonValue* visited = table->find("ldvm"))
                if (const std::string* text = visited->tryString())
                    if (const auto date = DateTime::TryParse(*text)) state->LastDateVisitedMap = DateTime(date->Ticks(), DateTimeKind::Utc);
            if (const JSON::JsonValue* level = table->find("li"))
                if (const auto value = level->tryInt()) state->LevelIndex = *value;
            if (const JSON::JsonValue* shown = table->find("ips"))
                if (const auto value = shown->tryBool()) state->IsPopupShown = *value;
            return state;
        });
}

}  // namespace VantrelModules::PuzzleGame::ReengagementRewards
