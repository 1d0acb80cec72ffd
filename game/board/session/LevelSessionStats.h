// The counters of one level attempt: continues, boosters spent, power combinations per shot, time and stars.
#pragma once

#include "game/sidefeatures/gameevents/GameEventManager.h"
#include "engine/scene/Event.h"
#include "game/board/session/LevelSessionPorts.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace powers {
class PowerComboStats;
}

namespace board {

using GameEventBus = VantrelModules::GameEvents::GameEventManager;
class LevelSession;
using GameEvent = VantrelModules::GameEvents::GameEvent;

// Owned by its session. It listens to the session's shots and to the inventory until End (or
// its destruction, so a session dropped unended leaves no handler behind).
class LevelSessionStats {
public:
    LevelSessionStats(LevelSession& session, std::shared_ptr<IBoostersForSaga> boosters,
                      std::shared_ptr<IInventoryEvents> inventory, std::function<float()> gameTime,
                      std::shared_ptr<GameEventBus> gameEvents = nullptr);
    ~LevelSessionStats();
    LevelSessionStats(const LevelSessionStats&) = delete;
    LevelSessionStats& operator=(const LevelSessionStats&) = delete;

    void End();
    void MarkEndValues();
    void MarkEndValuesPreAftermath();
    void IncrementContinueUsed() { ++BoosterContinue; }
    void IncrementSpecialContinueUsed() { ++BoosterContinueSpecial; }
    void IncrementContinueAfterDeathUsed() { ++BoosterContinueAfterDeath; }
    void IncrementConinueAfterDeathWithShieldUsed() { ++BoosterContinueAfterDeathWithBooster; }
    void IncrementBonusDropsCollected() { ++BonusDropsCollected; }
    void AddBoosterUsage(const InventoryItem& item, int amount);
    int GetTimesBoosterWasUsed(const InventoryItem& item) const;
    int GetTimesPregameBoostersWasUsed() const;
    int GetTimesIngameBoostersWasUsed() const;
    int GetTimesPowerCombosUsed(int withNumCats) const;
    float GetSecondsPlayed() const { return timeEnded - timeStarted; }
    int StarsAchieved() const;
    // 3 at or above t[2], 1 below t[1], else 2; a threshold the level does not give is out of reach.
    static int StarsFor(int points, const std::vector<int>& thresholds);
    powers::PowerComboStats& GetPowercomboStats();
    void ClearPowerComboStats();

    std::map<InventoryItem, int> boostersUsed;
    std::map<int, int> powerCombinationsUsed;
    // The same shots by which colours were combined (the combination's bits, 0 for none).
    std::map<int, int> powerCombinationsByColors;
    float timeStarted = 0.0f;
    float timeEnded = 0.0f;
    int BoosterContinue = 0;
    int BoosterContinueSpecial = 0;
    int BoosterContinueAfterDeath = 0;
    int BoosterContinueAfterDeathWithBooster = 0;
    bool FreebiePowercatUsed = false;
    bool FreebieExtraMovesUsed = false;
    bool FreebieCatVision = false;
    bool FreebieTripleSwap = false;
    bool FreebiePaid = false;
    std::optional<std::string> FreebieType;
    bool FreeBeeVideosWatched = false;
    int BonusDropsCollected = 0;
    int MovesAddedByGamePiece = 0;
    // The balls left as the bonus round began; for an attempt that never got there, as play ended.
    int MovesLeftBeforeAftermath = 0;

private:
    void HandleShotFired();
    void HandleInventoryChanged(const ItemChangeInfo& info);
    void HandleGameEvent(const GameEvent& event);

    LevelSession& session_;
    std::shared_ptr<IBoostersForSaga> boosters_;
    std::shared_ptr<IInventoryEvents> inventory_;
    std::function<float()> gameTime_;
    std::unique_ptr<powers::PowerComboStats> powerComboStats_;
    std::shared_ptr<GameEventBus> gameEvents_;
    bool reachedAftermath_ = false;
    engine::Subscription shotSubscription_;
    engine::Subscription inventorySubscription_;
    VantrelModules::GameEvents::GameEventSubscription gameEventSubscription_;
};

}  // namespace board
