// The scheduled boosters behind the boot: the game's view provider (coin flights through the
// currency overlay, the shop screen), the start view's and the level screen's questions over the
// system in the manager repository, and the system's build at registration.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/flow/start/StartViewServices.h"
#include "game/inventory/scheduled/ScheduledBoosterControls.h"
#include "game/inventory/scheduled/ScheduledBoosterSystem.h"
#include "game/presentation/level/view/GameViewServices.h"
#include "services/economy/ports/IInventoryManager.h"

namespace board {
class ILevelProxy;
}

namespace Fablewick::Economy {

class StoreScreens;

namespace SB = VantrelModules::ScheduledBoosters;

// The coin flights of five coins over half a second on the view's currency overlay; the shop with
// the parameter 0.
class ScheduledBoosterViewProvider final : public SB::IScheduledBoosterViewProvider {
public:
    explicit ScheduledBoosterViewProvider(std::shared_ptr<StoreScreens> screens) : screens_(std::move(screens)) {}
    Fibers::Coroutine AnimateCoins(OmbrelUI::UIView* view, engine::Vector3 buttonPosition) override;
    Fibers::Coroutine AnimateCoinsBack(OmbrelUI::UIView* view, engine::Vector3 buttonPosition) override;
    Fibers::Coroutine ShowShopView() override;

private:
    std::shared_ptr<StoreScreens> screens_;
};

// Whether the start view offers the booster before the level, over the system in the repository;
// nothing is offered without one.
class StartViewScheduledBoosters final : public VantrelModules::PuzzleCore::LevelPlaying::IScheduledBoosters {
public:
    bool HasBoosterForLocation(VantrelModules::PuzzleCore::LevelPlaying::ScheduledBoosterLocation location,
                               const levels::LevelProxy& level) const override;
};

// The booster-logic templates of the booster used at the start of the level; empty when none was
// switched on, or without the system in the repository.
std::vector<std::string> UseScheduledBooster(gameview::ScheduledBoosterLocation location, const board::ILevelProxy& level,
                                             const std::string& sessionId, const std::string& context);

struct ScheduledBoosterBuild {
    std::shared_ptr<SB::ScheduledBoosterSystem> system;
    std::shared_ptr<SB::ScheduledBoosterFlowWatch> flowWatch;
};

// Builds the system over the inventory manager's coins, registers it in the repository as
// IScheduledBoosterSystem and fills the start view's port; the caller registers the handler with
// the feature manager. None without an inventory manager.
ScheduledBoosterBuild BuildScheduledBoosters(SB::ScheduledBoosterServices services, std::shared_ptr<economy::IInventoryManager> inventory,
                                             std::shared_ptr<StoreScreens> screens,
                                             VantrelModules::PuzzleCore::LevelPlaying::IPlayFlowEvents* playFlowEvents);

}  // namespace Fablewick::Economy
