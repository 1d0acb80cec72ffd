// The simulation base of a match-3 level: it owns the logic world, builds pieces from entity
// templates by id, loads a level or a saved state, links elements to cells and runs one player
// action to completion. The concrete game derives from it and supplies its systems (matching,
// gravity, spawning, attacks) and the answers below; the library carries no rules.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/ecs/serialization/EntityType.h"
#include "core/ecs/templates/EntityTemplateDatabase.h"
#include "core/ecs/world/Event.h"
#include "core/ecs/world/World.h"
#include "game/match3/logic/Level.h"
#include "game/match3/logic/Point.h"
#include "game/match3/logic/Random.h"

namespace Match3::Logic {

enum class LevelSimulationInitFlags : int { NonPlaying = 1, Gravity = 2, Spawning = 4, Runtime = 6, SimulationOnlyTest = 8 };
constexpr LevelSimulationInitFlags operator|(LevelSimulationInitFlags a, LevelSimulationInitFlags b) {
    return static_cast<LevelSimulationInitFlags>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasFlag(LevelSimulationInitFlags flags, LevelSimulationInitFlags flag) {
    return (static_cast<int>(flags) & static_cast<int>(flag)) == static_cast<int>(flag);
}

class IAttackSystem {
public:
    virtual ~IAttackSystem() = default;
    virtual void SetRayHitTimings(const std::vector<float>& timings) = 0;
    virtual bool WillEntityBeKilled(const ECS::Entity& entity) = 0;
    // Raised when the logic time of hits advances by dt.
    ECS::Event<float> EntityHitTimeChanged;
};

// Run once after each player action.
class IPostUpdateSystem {
public:
    virtual ~IPostUpdateSystem() = default;
    virtual void Execute(bool increasedTurnCounter) = 0;
};

class ILevelSimulationEvents {
public:
    virtual ~ILevelSimulationEvents() = default;
    virtual void InvokeSimulationInitialized(LevelSimulationBase& simulation) = 0;
    virtual void InvokeSimulationDestroyed(LevelSimulationBase& simulation) = 0;
    virtual void InvokeOnPostLevelSerialization(const Level& level) = 0;
};

class LevelSimulationEvents : public ILevelSimulationEvents {
public:
    LevelSimulationEvents();
    void InvokeSimulationInitialized(LevelSimulationBase& simulation) override { SimulationInitialized.Raise(simulation); }
    void InvokeSimulationDestroyed(LevelSimulationBase& simulation) override { SimulationDestroyed.Raise(simulation); }
    void InvokeOnPostLevelSerialization(const Level& level) override { OnPostLevelSerialization.Raise(level); }

    ECS::Event<LevelSimulationBase&> SimulationInitialized;
    ECS::Event<LevelSimulationBase&> SimulationDestroyed;
    ECS::Event<const Level&> OnPostLevelSerialization;
};

// A second override for an id.
class DuplicateSpawnOverride : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

class LevelSimulationBase {
public:
    enum class SimulationResult : int { Running = 0, GoalComplete = 1, NoPossibleMatches = 2 };

    // What one player action came to. An action whose systems never settled is stopped at the
    // update limit and says so here (and in an error log) rather than passing as a normal end.
    struct SimulateOutcome {
        SimulationResult result = SimulationResult::Running;
        int worldUpdates = 0;
        bool updateLimitReached = false;
    };
    static constexpr int kMaxWorldUpdatesPerAction = 1001;

    // Read when a simulation is initialised; one value for every simulation of the process.
    static LevelSimulationInitFlags InitializationFlags;

    explicit LevelSimulationBase(std::shared_ptr<ILevelSimulationEvents> levelSimulationEvents);
    virtual ~LevelSimulationBase();
    LevelSimulationBase(const LevelSimulationBase&) = delete;
    LevelSimulationBase& operator=(const LevelSimulationBase&) = delete;

    // Builds the database's caches, makes the world and the game's systems, raises
    // SimulationInitialized.
    void Initialize(std::shared_ptr<ECS::IEntityTemplateDatabase> database);
    // Destroys the world and its systems, raises SimulationDestroyed.
    void Destroy();

    ECS::World& World() { return *world_; }
    const std::shared_ptr<ECS::IEntityTemplateDatabase>& Database() const { return database_; }

    // None for an id without a template.
    std::shared_ptr<ECS::Entity> CreatePieceAt(const std::string& pieceId, Point location);
    std::shared_ptr<ECS::Entity> SpawnerSystemCreatePiece(const std::string& pieceId, Point location);
    bool LastPieceCreatedBySpawner() const { return lastPieceCreatedBySpawner_; }
    // A presentation forgets it with a cleared world.
    void SetLastPieceCreatedBySpawner(bool value) { lastPieceCreatedBySpawner_ = value; }

    // Throws DuplicateSpawnOverride, keeping the first, when `id` has one already.
    void SetSpawnOverride(const std::string& id, const std::string& replacementId);
    // Not followed further than one step.
    const std::string& GetSpawnOverride(const std::string& id) const;

    // A piece error while creating the level's pieces ends the load and is passed on.
    void LoadLevel(const Level& level, LevelDifficulty difficulty, std::int32_t seed, int maxMatchGroupSize);
    // The pieces of every entity with an Identifiable, in world order, without that component.
    std::vector<ECS::EntityType> GetState() const;
    // Clears the world and rebuilds it from the records; the random source is left alone.
    void SetState(const std::vector<ECS::EntityType>* entities);
    void Step(float dt) { world_->Update(dt); }
    virtual SimulateOutcome Simulate(std::optional<Point> hitLocation, std::function<void()> clickResultedInAnAttack);
    // The first cell entity's Cell at `position`, in world order.
    std::shared_ptr<Cell> FindCellFromPosition(Point position) const;

    ECS::Event<> SimulationStarted;
    ECS::Event<ECS::Entity&> PieceCreated;

    virtual IRandom& Random() = 0;
    virtual IAttackSystem* AttackSystem() = 0;

protected:
    virtual void CreateGameSystems(LevelSimulationInitFlags flags) = 0;
    virtual bool IsNonTemplateComponentsAllowedOnEntity(const std::string& pieceId) = 0;
    virtual void PreLevelDeserialization(const Level& level, LevelDifficulty difficulty, std::int32_t seed, int maxMatchGroupSize) = 0;
    virtual void PostLevelDeserialization(const Level& level, LevelDifficulty difficulty, std::int32_t seed, int maxMatchGroupSize) = 0;
    virtual void HandleSimulationHitLocation(std::optional<Point> hitLocation) = 0;
    virtual bool AreGameSystemsRunning() = 0;
    virtual SimulationResult GetResult() = 0;

    // The concrete simulation counts turns here; Simulate compares it before and after.
    std::int32_t turnCounter = 0;
    // Stored by Simulate for the concrete simulation to call when the action produced an attack.
    std::function<void()> clickResultedInAnAttack;

private:
    std::shared_ptr<ECS::Entity> CreatePiece(const std::string& pieceId, Point location);
    void CreatePieceFromJson(const std::string& pieceId, const std::string& json);
    void InitializeSystems();
    void LinkElementsToCells();

    std::shared_ptr<ILevelSimulationEvents> levelSimulationEvents_;
    std::unique_ptr<ECS::World> world_;
    std::shared_ptr<ECS::IEntityTemplateDatabase> database_;
    std::map<std::string, std::string, std::less<>> spawnOverrides_;
    std::vector<IPostUpdateSystem*> postUpdateSystemsCache_;
    bool lastPieceCreatedBySpawner_ = false;
};

} // namespace Match3::Logic
