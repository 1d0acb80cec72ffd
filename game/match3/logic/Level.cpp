/*
 * Reads a level from JSON, resets one to starting values and filters its spawn types. FromJson
 * hands the text to the entity serializer, while Describe gives the reflection registry the
 * properties and JSON keys of the level and its nested types. FromJson does no filtering of its
 * own, so unusable spawn entries are dropped when IterateSpawnTypes runs.
 */
#include "game/match3/logic/Level.h"

#include "core/ecs/serialization/EntitySerializer.h"
#include "runtime/json/JsonAttributes.h"

namespace Match3::Logic {

std::vector<std::shared_ptr<Level::SpawnType>> Level::IterateSpawnTypes() const {
    std::vector<std::shared_ptr<SpawnType>> produced;
    for (const auto* list : {&defaultSpawnTypes, &additionalSpawnTypes}) {
        for (const auto& entry : *list) {
            // Null entries are skipped before they are read. A weight of 0 passes, so a caller
            // that sums weights can still get a total of 0. The list is new but shares its entries
            // with the level, so changing one changes the level.
            if (entry && entry->type.IsValid() && entry->weight >= 0) produced.push_back(entry);
        }
    }
    return produced;
}

// The difficulty is left as it was, like the default spawn types.
void Level::Reset() {
    elements.clear();
    collectGoals.clear();
    additionalSpawnTypes.clear();
    Seed = -1;
    // The array keeps its length: three thresholds become 10000, 20000 and 30000, and an empty
    // array stays empty.
    for (std::size_t i = 0; i < StarThresholds.size(); ++i) StarThresholds[i] = static_cast<std::int32_t>(10000 * (i + 1));
    Moves = 20;
}

std::shared_ptr<Level> Level::FromJson(std::string_view json) {
    auto level = ECS::EntitySerializer::Decode<Level>(json);
    // An empty decode result becomes an exception, so a returned level is never null.
    if (!level) throw ECS::EntitySerializationError("a level is one JSON object");
    return level;
}

void Level::Describe(core::reflection::Registry& registry) {
    registry.Class<Element>()
        .Constructor<>()
        .Property("id", &Element::id, JsonSerializable("id"))
        .Property("json", &Element::json, JsonSerializable("json"));
    registry.Class<CollectGoal>()
        .Constructor<>()
        .Property("type", &CollectGoal::type, JsonSerializable("type"))
        .Property("goal", &CollectGoal::goal, JsonSerializable("goal"));
    registry.Class<SpawnType>()
        .Constructor<>()
        .Property("type", &SpawnType::type, JsonSerializable("type"))
        .Property("weight", &SpawnType::weight, JsonSerializable("weight"))
        .Property("boardMax", &SpawnType::boardMax, JsonSerializable("boardMax"))
        .Property("maxPerTurn", &SpawnType::maxPerTurn, JsonSerializable("maxPerTurn"))
        .Property("behaviour", &SpawnType::behaviour, JsonSerializable("behaviour"))
        .Property("disabledLocations", &SpawnType::disabledLocations, JsonSerializable("disabledLocations"));
    registry.Class<Level>()
        .Constructor<>()
        .Property("elements", &Level::elements, JsonSerializable("elements"), HashableAttribute{})
        .Property("collectGoals", &Level::collectGoals, JsonSerializable("collectGoals"), HashableAttribute{})
        .Property("defaultSpawnTypes", &Level::defaultSpawnTypes, JsonSerializable("defaultSpawnTypes"), HashableAttribute{})
        .Property("additionalSpawnTypes", &Level::additionalSpawnTypes, JsonSerializable("additionalSpawnTypes"), HashableAttribute{})
        .Property("StarThresholds", &Level::StarThresholds, JsonSerializable("StarThresholds"), HashableAttribute{})
        .Property("Moves", &Level::Moves, JsonSerializable("Moves"), HashableAttribute{})
        .Property("Seed", &Level::Seed, JsonSerializable("Seed"), HashableAttribute{})
        .Property("difficulty", &Level::difficulty, JsonSerializable("difficulty"));
}

} // namespace Match3::Logic
