// The freebie's event port over the game's event bus: the chosen booster's logic is the context.
#pragma once

#include "game/powers/boosters/FreebieLogic.h"
#include "game/sidefeatures/gameevents/GameEventManager.h"

#include <memory>
#include <utility>

namespace Fablewick {

class BusFreebieEvents final : public powers::IFreebieEvents {
public:
    explicit BusFreebieEvents(std::shared_ptr<VantrelModules::GameEvents::IGameEventManager> bus) : bus_(std::move(bus)) {}
    // The listeners read the logic as a `const powers::BoosterLogic*`, during the call only.
    void Emit(int type, const powers::BoosterLogic& chosen, int value) override {
        if (bus_) bus_->Emit(type, &chosen, value);
    }

private:
    std::shared_ptr<VantrelModules::GameEvents::IGameEventManager> bus_;
};

}  // namespace Fablewick
