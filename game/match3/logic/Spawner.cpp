/*
 * Picks what a spawner produces by weighted chance and describes the spawn list for JSON. The
 * caller supplies the random marker, so the choice itself is repeatable.
 */
#include "game/match3/logic/Spawner.h"

#include <algorithm>

#include "runtime/json/JsonAttributes.h"

namespace Match3::Logic {

// HasColor, Color and DeserializedEntity get no property here; they are not part of the described
// data.
void Spawner::SpawnType::Describe(core::reflection::ClassBuilder<SpawnType>& c) {
    c.Property("Type", &SpawnType::Type, JsonSerializable("type"))
        .Property("Weight", &SpawnType::Weight, JsonSerializable("weight"))
        .Property("BoardMax", &SpawnType::BoardMax, JsonSerializable("boardMax"))
        .Property("MaxPerTurn", &SpawnType::MaxPerTurn, JsonSerializable("maxPerTurn"))
        .Property("Behaviour", &SpawnType::Behaviour, JsonSerializable("behaviour"));
}

std::shared_ptr<Spawner::SpawnType> Spawner::GetSpawnType(float normalizedMarker,
                                                          const std::function<bool(const SpawnType&)>& predicate) const {
    const SpawnTypeList& list = *spawnTypes_;
    if (list.empty()) return nullptr;
    // Null entries are skipped and an empty predicate accepts the rest. The predicate runs in both
    // passes, so it must answer the same each time or the sum and the walk disagree.
    auto accepted = [&](const std::shared_ptr<SpawnType>& entry) { return entry && (!predicate || predicate(*entry)); };
    float sum = 0;
    for (const auto& entry : list) {
        if (accepted(entry)) sum += entry->Weight;
    }
    if (!(sum > 0)) return nullptr;
    // With weights 1 and 3, a marker of 0.5 gives target 2: the running sum is 1, then 4, so the
    // second entry wins. A marker of 0.25 lands exactly on 1 and takes the first.
    const float target = std::clamp(sum * normalizedMarker, 0.0f, sum);
    float running = 0;
    std::shared_ptr<SpawnType> lastAccepted;
    for (const auto& entry : list) {
        if (!accepted(entry)) continue;
        running += entry->Weight;
        if (target <= running) return entry;
        lastAccepted = entry;
    }
    // A rounding shortfall: the last accepted entry, never one the filter refused.
    return lastAccepted;
}

std::optional<ColorType> Spawner::GetRandomColor(float normalizedMarker) const {
    // Entries the filter refuses add no weight, so the colour odds depend only on the coloured
    // entries' weights relative to each other.
    const auto chosen = GetSpawnType(normalizedMarker, [](const SpawnType& entry) { return entry.HasColor && entry.Type.Id == "Pindle"; });
    if (!chosen) return std::nullopt;
    return chosen->Color;
}

void Spawner::Describe(core::reflection::ClassBuilder<Spawner>& c) {
    c.Property("SpawnTypes", &Spawner::GetSpawnTypes, &Spawner::SetSpawnTypes, JsonSerializable("types"));
}

} // namespace Match3::Logic
