// The match-3 level asset: the pieces on the board at the start, goals, spawn types, star
// thresholds, moves and a seed. Read from JSON by the fields' own names (docs/match3-levels.md).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/ecs/serialization/EntityType.h"
#include "game/levels/assets/LevelDifficulty.h"
#include "game/levels/assets/PuzzleLevel.h"
#include "game/match3/logic/Point.h"
#include "game/match3/logic/Spawner.h"

namespace Match3::Logic {

using levels::LevelDifficulty;

// The mark of the level fields that enter a level asset's content hash; no default value is
// given for any. Nothing in the running game reads it: the tools that hash levels do.
struct HashableAttribute {
    static constexpr std::string_view QualifiedName = "Match3.Logic.HashableAttribute";
};

struct LevelType {
    static constexpr std::string_view Default = "Default";
};

class Level : public levels::LevelAssetBase {
public:
    static constexpr std::string_view QualifiedName = "Match3.Logic.Level";

    struct Element {
        static constexpr std::string_view QualifiedName = "Match3.Logic.Level.Element";
        std::string id;    // the piece id, which is also its template id
        std::string json;  // the piece's entity JSON
    };
    struct CollectGoal {
        static constexpr std::string_view QualifiedName = "Match3.Logic.Level.CollectGoal";
        ECS::EntityType type;
        std::int32_t goal = 0;
        std::int32_t GetGoal(LevelDifficulty) const { return goal; }
    };
    struct SpawnType {
        static constexpr std::string_view QualifiedName = "Match3.Logic.Level.SpawnType";
        ECS::EntityType type;
        float weight = 0;
        std::int32_t boardMax = 0;
        std::int32_t maxPerTurn = 0;
        SpawnBehaviour behaviour = SpawnBehaviour::Always;
        std::vector<std::shared_ptr<Point>> disabledLocations;
    };

    std::vector<std::shared_ptr<Element>> elements;
    std::vector<std::shared_ptr<CollectGoal>> collectGoals;
    std::vector<std::shared_ptr<SpawnType>> defaultSpawnTypes;
    std::vector<std::shared_ptr<SpawnType>> additionalSpawnTypes;
    std::vector<std::int32_t> StarThresholds = std::vector<std::int32_t>(3, 0);
    std::int32_t Moves = 0;
    std::int32_t Seed = -1;
    LevelDifficulty difficulty = LevelDifficulty::Unspecified;

    std::string_view LevelType() const override { return QualifiedName; }

    // The default then the additional spawn types with a non-empty id and a weight of at least 0.
    std::vector<std::shared_ptr<SpawnType>> IterateSpawnTypes() const;
    // Empties the pieces, goals and additional spawn types (the default ones stay), seed -1,
    // thresholds 10000, 20000, … over the existing array, 20 moves.
    void Reset();

    // Throws ECS::EntitySerializationError for content that does not read as a level.
    static std::shared_ptr<Level> FromJson(std::string_view json);

    static void Describe(core::reflection::Registry& registry);
};

} // namespace Match3::Logic
