// The faces of the reengagement rewards: the manager the map and the level read, and the game's
// data provider behind it (inventory, gates, settings, game events, flows).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/fibers/Coroutine.h"
#include "core/game/ItemAmount.h"
#include "engine/scene/Event.h"
#include "game/levels/LevelProxy.h"

namespace VantrelModules::PuzzleGame::ReengagementRewards {

class IReengagementRewardManager {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleGame.ReengagementRewards.IReengagementRewardManager";
    virtual ~IReengagementRewardManager() = default;
    // Raised when a reengagement level is set.
    virtual engine::EventView<> OnReengagementActivated() = 0;
    // Opens the gate the player stands before, then back to idle. The manager must outlive it.
    virtual Fibers::Coroutine HandlePlayerOnGate() = 0;
    // Makes the farthest unlocked level the reengagement level.
    virtual void HandlePlayerOnNormalLevel() = 0;
    virtual bool IsActiveOnLevel(int levelIndex) = 0;
    // Records this visit of the map (now, UTC) and saves.
    virtual void UpdateState() = 0;
};

class IReengagementDataProvider {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleGame.ReengagementRewards.IReengagementDataProvider";
    virtual ~IReengagementDataProvider() = default;
    // Raised with the dot index of a main level completed for the first time.
    virtual engine::EventView<int> OnLevelComplete() = 0;
    virtual void Save() = 0;
    // A new idle "rer", saved.
    virtual void Reset() = 0;
    virtual void ClaimReward(const std::vector<game::ItemAmount>& items) = 0;
    // Opens the current gate and walks the avatar on. The provider must outlive it.
    virtual Fibers::Coroutine UnlockCurrentGate() = 0;
    virtual void UpdateGate(int levelIndex) = 0;
    // The gate the player stands before; the invalid proxy off a gate.
    virtual levels::LevelProxy GetCurrentGate() = 0;
};

}  // namespace VantrelModules::PuzzleGame::ReengagementRewards
