/*
 * Holds the stored progress of one gate and converts it to and from the JSON tree kept by the
 * settings store. Reset defines the empty state, which the constructor and the decoder both start
 * from, and MergeFromOther chooses between two copies of the progress.
 */
#include "game/progression/gates/GatePersistableState.h"

#include "runtime/json/JsonValue.h"

namespace VantrelModules::PuzzleGame::Gates {

namespace JSON = VantrelModules::JSON;
using runtime::util::DateTime;

// Reset supplies the current time for NextPlay, which the member initialisers don't.
GatePersistableState::GatePersistableState() { Reset(); }

void GatePersistableState::Reset() {
    FacebookIDs.clear();
    NextPlay = DateTime::UtcNow();
    GateIdentifier = -1;
    NumberOfKeys = 0;
}

// Takes the other copy whole or not at all, so the givers, keys and time stay those of one gate.
// With gate 2 and two keys here, gate 3 with no keys wins, while gate 2 with two keys or gate 1
// with three changes nothing.
void GatePersistableState::MergeFromOther(const GatePersistableState& newest, const GatePersistableState*) {
    const bool laterGate = newest.GateIdentifier > GateIdentifier;
    const bool moreKeys = newest.GateIdentifier == GateIdentifier && newest.NumberOfKeys > NumberOfKeys;
    if (!laterGate && !moreKeys) return;
    FacebookIDs = newest.FacebookIDs;
    NextPlay = newest.NextPlay;
    NumberOfKeys = newest.NumberOfKeys;
    GateIdentifier = newest.GateIdentifier;
}

Vantrel::SettingsDescriptor GatePersistableState::Descriptor() {
    return Vantrel::SettingsDescriptor::WithCodec<GatePersistableState>(
        SettingsProvider(),
        [](const GatePersistableState& state) {
            auto ids = JSON::ArrayList::Make();
            for (const std::string& id : state.FacebookIDs) ids->push_back(JSON::JsonValue(id));
            auto table = JSON::Hashtable::Make();
            table->set("inv", JSON::JsonValue(ids));
            table->set("ke", JSON::JsonValue(state.NumberOfKeys));
            table->set("np", JSON::JsonValue(state.NextPlay.ToString()));
            table->set("gi", JSON::JsonValue(state.GateIdentifier));
            return JSON::JsonValue(table);
        },
        [](const JSON::JsonValue& tree) -> std::shared_ptr<GatePersistableState> {
            const JSON::HashtablePtr table = tree.tryHashtable();
            if (!table) return nullptr;
            // Starts reset, so a missing "np" reads as the moment of decoding.
            auto state = std::make_shared<GatePersistableState>();
            if (const JSON::JsonValue* ids = table->find("inv"); ids && ids->isArrayList())
                for (const JSON::JsonValue& id : *ids->asArrayList())
                    if (const std::string* text = id.tryString()) state->FacebookIDs.push_back(*text);
            if (const JSON::JsonValue* keys = table->find("ke"))
                if (const auto value = keys->tryInt()) state->NumberOfKeys = *value;
            if (const JSON::JsonValue* next = table->find("np"))
                if (const std::string* text = next->tryString())
                    if (const auto date = DateTime::TryParse(*text))
                        state->NextPlay = DateTime(date->Ticks(), runtime::util::DateTimeKind::Utc);
            if (const JSON::JsonValue* gate = table->find("gi"))
                if (const auto value = gate->tryInt()) state->GateIdentifier = *value;
            return state;
        });
}

}  // namespace VantrelModules::PuzzleGame::Gates
