/*
 * Makes the match-3 component classes known to a component registry and the value types they hold
 * known to the current type registry. The two registries are separate: the components go to the
 * one passed in, the values to whichever is current at the time of the call. Values are described
 * first and skipped if already there, so a second component registry can be filled without
 * describing them again.
 */
#include "game/match3/logic/RegisterMatch3Components.h"

#include "core/ecs/serialization/EntityType.h"
#include "core/ecs/world/ComponentRegistry.h"
#include "core/ecs/world/RegisterEcsComponents.h"
#include "game/match3/logic/Board.h"
#include "game/match3/logic/Level.h"
#include "game/match3/logic/Pieces.h"
#include "game/match3/logic/Spawner.h"
#include "runtime/json/JsonAttributes.h"

namespace Match3::Logic {

namespace {

// An entry that exists but is not marked registered counts as not described, so finding the type
// is not enough.
template <class T> bool Described(core::reflection::Registry& types) {
    const auto* type = types.Find(typeid(T));
    return type && type->registered;
}

// For types that have a default constructor and a static Describe taking their own builder. The
// check makes a repeated call harmless for that type.
template <class T> void DescribeValue(core::reflection::Registry& types) {
    if (Described<T>(types)) return;
    auto builder = types.Class<T>().template Constructor<>();
    T::Describe(builder);
}

void DescribeValues(core::reflection::Registry& types) {
    // This type and LevelDifficulty have checks of their own, apart from the Point check below, so
    // finding one of them already described does not skip the rest.
    if (!Described<ECS::EntityType>(types)) {
        types.Class<ECS::EntityType>("ECS.EntityType")
            .Constructor<>()
            .Property("Id", &ECS::EntityType::Id, JsonSerializable("Id"))
            .Property("Data", &ECS::EntityType::Data, JsonSerializable("Data"));
    }
    if (!Described<levels::LevelDifficulty>(types)) {
        types.Enum<levels::LevelDifficulty>("Levels.LevelDifficulty")
            .Value("Unspecified", levels::LevelDifficulty::Unspecified)
            .Value("Normal", levels::LevelDifficulty::Normal)
            .Value("Hard", levels::LevelDifficulty::Hard);
    }
    // Point stands for the whole group below: the enums have no check of their own, so once Point
    // is described they are all skipped, along with HitTypeInfo, SpawnType and Level. Describing
    // Point separately beforehand would therefore leave the others out. A new type added below
    // this line relies on the same check.
    if (Described<Point>(types)) return;
    types.Enum<PositionChangedType>("Match3.Logic.PositionChangedType")
        .Value("eGravity", PositionChangedType::eGravity)
        .Value("eSwap", PositionChangedType::eSwap)
        .Value("eTeleport", PositionChangedType::eTeleport);
    types.Enum<HitType>("Match3.Logic.HitType")
        .Value("Cluster", HitType::Cluster)
        .Value("Neighbor", HitType::Neighbor)
        .Value("Power", HitType::Power)
        .Value("Piece", HitType::Piece);
    types.Enum<ColorType>("Match3.Logic.ColorType")
        .Value("Red", ColorType::Red)
        .Value("Green", ColorType::Green)
        .Value("Blue", ColorType::Blue)
        .Value("Yellow", ColorType::Yellow)
        .Value("Pink", ColorType::Pink)
        .Value("Purple", ColorType::Purple)
        .Value("Random", ColorType::Random);
    types.Enum<DirectionType>("Match3.Logic.DirectionType")
        .Value("Left", DirectionType::Left)
        .Value("Up", DirectionType::Up)
        .Value("Right", DirectionType::Right)
        .Value("Down", DirectionType::Down);
    types.Enum<SpawnBehaviour>("Match3.Logic.SpawnBehaviour")
        .Value("Always", SpawnBehaviour::Always)
        .Value("StopWhenGoalReached", SpawnBehaviour::StopWhenGoalReached)
        .Value("StopWhenEnoughOnBoard", SpawnBehaviour::StopWhenEnoughOnBoard)
        .Value("StopWhenSpawnersSpawnEnoughOnBoard", SpawnBehaviour::StopWhenSpawnersSpawnEnoughOnBoard);
    DescribeValue<Point>(types);
    DescribeValue<HitTypeInfo>(types);
    DescribeValue<Spawner::SpawnType>(types);
    // Level takes the registry itself rather than a class builder, so it cannot go through
    // DescribeValue; the Point check above is what guards it here.
    Level::Describe(types);
}

} // namespace

// A new component class of this namespace needs its own line here, and a new value type that it
// holds belongs in DescribeValues.
void RegisterMatch3Components(ECS::ComponentRegistry& registry) {
    DescribeValues(core::reflection::Registry::Current());
    registry.Register<BoardPosition>();
    registry.Register<Cell>();
    registry.Register<CellElement>();
    registry.Register<CellLayer>();
    registry.Register<Hittable>();
    registry.Register<NeighborHittable>();
    registry.Register<Health>();
    registry.Register<Colorable>();
    registry.Register<HittableColorer>();
    registry.Register<Matchable>();
    registry.Register<Container>();
    registry.Register<Power>();
    registry.Register<Rotatable>();
    registry.Register<Spawner>();
    ECS::RegisterEcsComponents(registry);
}

} // namespace Match3::Logic
