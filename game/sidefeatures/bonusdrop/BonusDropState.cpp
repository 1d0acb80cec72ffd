/*
 * Merges the feature's small settings object and converts it to and from JSON. Both merge rules
 * only move forward, so neither a seen explanation nor a higher move count is lost to the other
 * side. The writer and the reader share the short keys, which have to stay the same in both.
 */
#include "game/sidefeatures/bonusdrop/BonusDropState.h"

#include "runtime/json/JsonValue.h"

#include <algorithm>

namespace VantrelModules::BonusDrop {

// With 4 moves here and 7 in the newest copy the result is 7, and the same with the sides swapped.
void PersistableState::MergeFromOther(const PersistableState& newest, const PersistableState*) {
    HasSeenExplanation = HasSeenExplanation || newest.HasSeenExplanation;
    Moves = std::max(Moves, newest.Moves);
}

Vantrel::SettingsDescriptor PersistableState::Descriptor() {
    return Vantrel::SettingsDescriptor::WithCodec<PersistableState>(
        SettingsProvider(),
        [](const PersistableState& state) {
            auto table = JSON::Hashtable::Make();
            table->set("se", JSON::JsonValue(state.HasSeenExplanation));
            table->set("mo", JSON::JsonValue(state.Moves));
            return JSON::JsonValue(table);
        },
        [](const JSON::JsonValue& tree) -> std::shared_ptr<PersistableState> {
            const JSON::HashtablePtr table = tree.tryHashtable();
            if (!table) return nullptr;
            auto state = std::make_shared<PersistableState>();
            // Each key is read on its own, and a missing one keeps the field's default: {"mo": 5}
            // loads as unseen with 5 moves.
            if (const JSON::JsonValue* seen = table->find("se"))
                if (const auto value = seen->tryBool()) state->HasSeenExplanation = *value;
            if (const JSON::JsonValue* moves = table->find("mo"))
                if (const auto value = moves->tryInt()) state->Moves = *value;
            return state;
        });
}

}  // namespace VantrelModules::BonusDrop
