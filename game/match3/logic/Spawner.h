// Spawners: entities with a weighted list of the piece kinds they may produce. The rules of when
// a spawner produces belong to the game's systems, which keep their run-time state here.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "core/ecs/serialization/EntityType.h"
#include "core/ecs/world/Component.h"
#include "game/match3/logic/Pieces.h"

namespace Match3::Logic {

enum class SpawnBehaviour : int { Always = 0, StopWhenGoalReached = 1, StopWhenEnoughOnBoard = 2, StopWhenSpawnersSpawnEnoughOnBoard = 3 };

class Spawner : public ECS::Component<Spawner> {
public:
    static constexpr std::string_view QualifiedName = "Match3.Logic.Spawner";

    struct SpawnType {
        static constexpr std::string_view QualifiedName = "Match3.Logic.Spawner.SpawnType";
        ECS::EntityType Type;
        float Weight = 0;
        std::int32_t BoardMax = 0;
        std::int32_t MaxPerTurn = 0;
        SpawnBehaviour Behaviour = SpawnBehaviour::Always;
        bool HasColor = false;
        ColorType Color = ColorType::Red;
        // Made from Type by the rules, for reuse.
        std::shared_ptr<ECS::Entity> DeserializedEntity;
        static void Describe(core::reflection::ClassBuilder<SpawnType>& c);
    };
    using SpawnTypeList = std::vector<std::shared_ptr<SpawnType>>;

    // The list object itself: a clone shares it with its source.
    const std::shared_ptr<SpawnTypeList>& SpawnTypes() const { return spawnTypes_; }
    SpawnTypeList GetSpawnTypes() const { return *spawnTypes_; }
    // A new list object, as reading JSON gives.
    void SetSpawnTypes(SpawnTypeList types) { spawnTypes_ = std::make_shared<SpawnTypeList>(std::move(types)); }

    std::int32_t SpawnedInARow = 0;
    bool DidSpawnLastFrame = false;
    bool IsActive = false;

    // The weighted choice among the accepted entries: a marker in 0..1 scaled to their summed
    // weight. None when nothing is accepted or the sum is not above 0.
    std::shared_ptr<SpawnType> GetSpawnType(float normalizedMarker, const std::function<bool(const SpawnType&)>& predicate) const;
    // Among the coloured "Pindle" entries; none when there is none.
    std::optional<ColorType> GetRandomColor(float normalizedMarker) const;

    // Uses the source's list object; the run-time state stays.
    void Clone(const Spawner& source) override { spawnTypes_ = source.spawnTypes_; }

    static void Describe(core::reflection::ClassBuilder<Spawner>& c);

private:
    std::shared_ptr<SpawnTypeList> spawnTypes_ = std::make_shared<SpawnTypeList>();
};

} // namespace Match3::Logic
