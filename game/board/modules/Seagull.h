// The seagull: its configuration, the run-wide counter of finished levels, and the turn module that flies it over a level and pays its rewards when a shot hits it.
#pragma once

#include "core/fibers/Coroutine.h"
#include "core/fibers/Fiber.h"
#include "engine/math/Math.h"
#include "engine/scene/Event.h"
#include "game/board/modules/LogicModule.h"
#include "game/board/session/LevelSessionPorts.h"

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace VantrelModules::JSON {
class JsonValue;
}
namespace core::reflection {
class Registry;
}
namespace VantrelModules::Random {
class IRandom;
}

namespace board {

class LevelSession;

struct SeagullReward {
    static constexpr std::string_view QualifiedName = "Game.SeagullReward";
    InventoryItem Type;
    int Amount = 0;
};

// The "SeagullConfig" section; a missing number reads 0 and a missing flag false.
struct SeagullConfig {
    static constexpr std::string_view QualifiedName = "Game.SeagullConfig";
    static constexpr const char* kSectionName = "SeagullConfig";
    // The section and its reward, as the run's configuration reads them, and the manager.
    static void Describe(core::reflection::Registry& registry);
    bool IsActive = false;
    int SpawnIntervalInLevelEnds = 0;
    std::vector<SeagullReward> Rewards;
};

// Reward entries without a type are left out.
SeagullConfig SeagullConfigFromJson(const VantrelModules::JSON::JsonValue& section);

// One flight of a seagull effect, as the presentation reads it.
struct SeagullSetupParameters {
    // 0 over the board; background flights 0.5 to 1.
    float distanceAway = 0.0f;
    float flyDuration = 0.0f;
    // 0 to 1 within the effect's fly area.
    float height = 0.0f;
    bool flyLeft = false;
};

// Counts finished levels towards the next flight; the counter is a plain stored integer. One per
// run; the preferences outlive it.
class SeagullManager {
public:
    static constexpr std::string_view QualifiedName = "Game.SeagullManager";
    static constexpr const char* kCounterPref = "SeagullManager_Counter";

    // Without preferences the counter lives in memory only.
    SeagullManager(std::shared_ptr<ISessionPrefs> prefs, std::function<SeagullConfig()> config);

    SeagullConfig Config() const;
    int SpawnSeagullCounter() const;
    void SetSpawnSeagullCounter(int value);
    // An interval of 0 or less makes it ready in every level.
    bool IsSeagullReady() const;
    bool IsSeagullActive() const;
    void MarkCount() { SetSpawnSeagullCounter(SpawnSeagullCounter() + 1); }
    void ResetCount() { SetSpawnSeagullCounter(0); }
    std::vector<SeagullReward> GetRewards() const;
    // A background flight that comes nearer as the next appearance nears; draws five values.
    SeagullSetupParameters GetBackgroundParams(VantrelModules::Random::IRandom& random) const;

private:
    std::shared_ptr<ISessionPrefs> prefs_;
    std::function<SeagullConfig()> config_;
    int memoryCounter_ = 0;
};

// The spawned "SeagullEffect" of one flight.
// Port: filled by game/presentation/level/effects/SeagullEffect.h (SpawnSeagullFlight); stand-in: tests/game/board/modules/SeagullTests.cpp.
class ISeagullFlight {
public:
    virtual ~ISeagullFlight() = default;
    virtual engine::Vector3 WorldPosition() const = 0;
    // Called once when the flight has played out.
    virtual void SetFinishedCallback(std::function<void()> finished) = 0;
    // Clears the reward grid, fills it with these rewards and hides it.
    virtual void SetupRewards(const std::vector<SeagullReward>& rewards) = 0;
    virtual void Hit() = 0;
    // Shows the reward grid; ends when its animation has.
    virtual Fibers::Coroutine ShowRewards() = 0;
    // Takes the seagull away at once.
    virtual void Terminate() = 0;
};

// What the seagull module reaches outside the board, installed with the turn-module context. Any
// entry may be empty: no manager or no effects means no seagull; no inventory, analytics or input
// check means nothing is told.
struct SeagullServices {
    std::shared_ptr<SeagullManager> manager;
    // Spawns "SeagullEffect" at the world origin on the layer; none when it cannot be shown.
    std::function<std::shared_ptr<ISeagullFlight>(const SeagullSetupParameters&, int layer)> spawnSeagull;
    // (item, amount, source)
    std::function<void(const InventoryItem&, int, std::string_view)> addToInventory;
    // Filled by game/analytics/AnalyticsPorts.h (SeagullSeenLogger).
    std::function<void(bool hit)> logSeagullSeen;
    // The UI's global input lock.
    std::function<bool()> isUiInputDisabled;
    // The seagull's own stream: its draws never shift the board's or the queue's.
    std::shared_ptr<VantrelModules::Random::IRandom> random;
    int gameViewLayer = 0;
};

// Owned by the turn logic; the session outlives it.
class SeagullModule : public LogicModule {
public:
    static constexpr float kHitDistance = 100.0f;

    ~SeagullModule() override;
    void Begin(LevelSession& session) override;
    void End(LevelSession& session) override;
    bool ShouldStartSeagullYet() const;

    Fibers::Fiber seagullFiber{Fibers::FiberBucket::Update};
    LevelSession* session = nullptr;
    bool isTutorialLevel = false;

private:
    void OnStateChanged(LevelSession& changed);
    Fibers::Coroutine SeagullLogic();
    void Unsubscribe();

    engine::Subscription stateSubscription_;
};

}  // namespace board
