// The game event bus behind the reengagement rewards' first-completion port. The bus is a
// header-only class, so map_features needs no link to the gameplay library for it.
#pragma once

#include <any>
#include <memory>

#include "game/board/tutorial/GameEventType.h"
#include "game/map/features/reengagement/ReengagementPorts.h"

namespace VantrelModules::PuzzleGame::ReengagementRewards {

// MainLevelCompletedFirstTime events whose object is the completed level's proxy; others are ignored.
class BusLevelCompletions final : public IMainLevelCompletions {
public:
    explicit BusLevelCompletions(std::shared_ptr<board::GameEventBus> bus) : bus(std::move(bus)) {
        if (!this->bus) return;
        subscription = this->bus->Subscribe([this](const board::GameEvent& event) {
            if (event.type != board::GameEventType::MainLevelCompletedFirstTime) return;
            const auto* proxy = event.ContextAs<levels::LevelProxy>();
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
    VantrelModules::GameEvents::GameEventSubscription subscription;
};

}  // namespace VantrelModules::PuzzleGame::ReengagementRewards
