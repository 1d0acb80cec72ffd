// The piggy bank behind the game's boot: the module built by hand at registration step 2 (row 46)
// over the composed provider, map animations, shop, map popups and map facade, and the ports that
// earlier libraries declared for it: the side-map button's manager, the game view's piggy bank and
// the end-level views' piggy bank.
#pragma once

#include <memory>

#include "game/map/features/sidebuttons/PiggyBankSideMapButton.h"
#include "game/presentation/level/view/GameViewServices.h"
#include "game/presentation/views/EndLevelServices.h"
#include "game/store/piggybank/map/FBWPiggyBankSideMapButton.h"
#include "game/store/piggybank/map/PiggyBankSystemBuilder.h"

namespace rewards {
class IVisualInventory;
}

namespace Fablewick::Economy {

namespace PiggyBank = VantrelModules::PiggyBank;

// The level screen asks only whether the piggy bank is active; the coins flying into it are the
// in-level piggy's, which this build does not draw.
class GameViewPiggyBank final : public gameview::IGameViewPiggyBank {
public:
    explicit GameViewPiggyBank(std::shared_ptr<PiggyBank::PiggyBankManager> manager) : manager_(std::move(manager)) {}
    bool IsActive() const override { return manager_->IsActive(); }
    void CollectBoosterUsed() override { ++collected; }
    void CollectEndGame() override { ++collected; }
    int collected = 0;

private:
    std::shared_ptr<PiggyBank::PiggyBankManager> manager_;
};

class EndLevelPiggyBank final : public leveldialogs::IPiggyBankManager {
public:
    explicit EndLevelPiggyBank(std::shared_ptr<PiggyBank::PiggyBankManager> manager) : manager_(std::move(manager)) {}
    bool IsActive() const override { return manager_->IsActive(); }

private:
    std::shared_ptr<PiggyBank::PiggyBankManager> manager_;
};

// The game's reward flow after an offer purchase: the offer's items, already given, presented as a
// gold gift ("Piggy Bank") through the reward flows manager, the counters climbing as they land.
class PiggyBankPurchaseRewardFlow final : public PiggyBank::IRewardFlow {
public:
    explicit PiggyBankPurchaseRewardFlow(std::shared_ptr<rewards::IVisualInventory> visualInventory) : visualInventory_(std::move(visualInventory)) {}
    // Nothing without the reward flows manager or the visual inventory.
    Fibers::Coroutine Run(engine::Ref<PiggyBank::PiggyBankOfferView> view, std::shared_ptr<PiggyBank::PiggyBankManager> manager) override;

private:
    std::shared_ptr<rewards::IVisualInventory> visualInventory_;
};

// Builds the system, registers its manager in the manager repository under its class and under the
// side-map button's port, lends it to the game view's and the end-level views' services (a
// program that lent a piggy bank of its own keeps it) and gives the side buttons areas its button.
std::shared_ptr<PiggyBank::PiggyBankSystem> BuildPiggyBank(PiggyBank::PiggyBankSystemBuilder::Services services,
                                                           VantrelModules::SideMapButtons::ISideMapButtonControllerProviderRegistry& sideButtons);

}  // namespace Fablewick::Economy
