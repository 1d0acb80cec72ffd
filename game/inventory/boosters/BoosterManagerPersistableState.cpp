/*
 * Registers the boosters' attention marks for JSON under "att" and merges two copies of them, key
 * by key.
 */
#include "game/inventory/boosters/BoosterManagerPersistableState.h"

#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"
#include "runtime/json/JsonAttributes.h"

#include <algorithm>

namespace VantrelModules::Inventory {

void BoosterManagerPersistableState::Describe(core::reflection::Registry& registry) {
    using S = BoosterManagerPersistableState;
    registry.Class<S>().Constructor<>().Property("NeedAttention", &S::NeedAttention, JsonSerializable("att"));
}

void BoosterManagerPersistableState::MergeFromOther(const BoosterManagerPersistableState& newest, const BoosterManagerPersistableState*) {
    for (const auto& [id, value] : newest.NeedAttention) {
        // emplace leaves an existing entry alone and reports it, so only then are the values
        // compared: a stored 0 against a newer 1 becomes 1, a stored 1 against 0 stays 1.
        const auto [entry, added] = NeedAttention.emplace(id, value);
        if (!added) entry->second = std::max(entry->second, value);
    }
}

}  // namespace VantrelModules::Inventory
