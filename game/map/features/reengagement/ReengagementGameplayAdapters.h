// The reengagement manager behind the level session's port, and the game event bus behind the
// module's first-completion port. Header-only: map_features does not link the gameplay library;
// the composition that links both includes this.
#pragma once

#include <memory>

#include "game/board/session/LevelSessionPorts.h"
#include "game/board/tutorial/GameEventType.h"
#include "game/map/features/reengagement/ReengagementRewardManager.h"

namespace VantrelModules::PuzzleGame::ReengagementRewards {

// The level session adds one "BoosterExtraMoves" to the pre-game boosters of the reengagement level.
class ReengagementSessionPort final : public board::IReengagementRewardManager {
public:
    explicit ReengagementSessionPort(std::shared_ptr<ReengagementRewards::IReengagementRewardManager> manager) : manager(std::move(manager)) {}
    bool IsActiveOnLevel(int levelIndex) const override { return manager && manager->IsActiveOnLevel(levelIndex); }

private:
    std::shared_ptr<ReengagementRewards::IReengagementRewardManager> manager;
};

// MainLevelCompletedFirstTime events whose object is the completed level's proxy; others are ignored.
class BusLevelCompletions final : public IMainLevelCompletions {
public:
    explicit BusLevelCompletions(std::shared_ptr<board::GameEventBus> bus) : bus(std::move(bus)) {
        if (!this->bus) return;
        subscription = this->bus->OnGameEvent().Subscribe([this](const board::GameEvent& event) {
            if (event.type != board::GameEventType::MainLevelCompletedFirstTime) return;
            const auto* proxy = std::any_cast<levels::LevelProxy>(&event.object);
            if (!proxy) return;
            // A copy: a handler may change what the event's object refers to.
            const levels::LevelProxy completed = *proxy;
            completedFirstTime.Invoke(completed);
        });
    }
    engine::EventView<const levels::LevelProxy&> MainLevelCompletedFirstTime() override { return completedFirstTime; }

private:
    std::shared_ptr<board::GameEventBus> bus;
    engine::Event<const levels::LevelProxy&> completedFirstTime;
    engine::Subscription subscription;
};

}  // namespace VantrelModules::PuzzleGame::ReengagementRewards
