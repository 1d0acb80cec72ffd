/*
 * Connects the piggy bank module to the rest of the game and presents the items of a bought offer
 * as a gift. BuildPiggyBank creates the system, then shares its one manager with the repository,
 * the game view and the end-level views before registering the side-map button. The reward flow
 * runs separately, after a purchase, with the manager it is given.
 */
#include "game/boot/economy/PiggyBankAdapters.h"

#include "core/bootstrap/ManagerRepository.h"
#include "core/reflection/Registry.h"
#include "game/presentation/level/view/GameView.h"
#include "game/rewards/flows/SagaRewardFlowsManager.h"
#include "game/rewards/transactions/InventoryTransaction.h"
#include "services/localisation/L.h"

namespace Fablewick::Economy {

Fibers::Coroutine PiggyBankPurchaseRewardFlow::Run(engine::Ref<PiggyBank::PiggyBankOfferView>, std::shared_ptr<PiggyBank::PiggyBankManager> manager) {
    const auto flows = VantrelModules::Rewards::SagaRewardFlowsManager::Instance();
    // The flows manager is looked up on each run; if it, the visual inventory or the manager is
    // missing, the flow ends without presenting anything.
    if (!flows || !visualInventory_ || !manager) return {};
    auto transaction = std::make_shared<VantrelModules::Rewards::VisualInventoryDeltaValuesTransaction>(visualInventory_);
    transaction->Add(manager->GetOfferItems(), "");
    using VantrelModules::Localization::L;
    return flows->GivePresent(std::move(transaction), L::Get("Piggy Bank"), L::Get("Fur-get the past, look fur-ward to the fur-ture!!"), false,
                              rewards::GiftRewardTier::GOLD, "");
}

std::shared_ptr<PiggyBank::PiggyBankSystem> BuildPiggyBank(PiggyBank::PiggyBankSystemBuilder::Services services,
                                                           VantrelModules::SideMapButtons::ISideMapButtonControllerProviderRegistry& sideButtons) {
    namespace Foundation = VantrelModules::Foundation;
    auto system = PiggyBank::PiggyBankSystemBuilder::Build(std::move(services));
    const auto& manager = system->manager;
    Foundation::ManagerRepository::Register(manager, core::reflection::TypeOf<PiggyBank::PiggyBankManager>());
    // The adapter is converted to the interface pointer first, so the pointer handed over has the
    // same type as the key it is registered under.
    Foundation::ManagerRepository::Register(
        std::shared_ptr<VantrelModules::SideMapButtons::IPiggyBankManager>(std::make_shared<PiggyBank::PiggyBankSideButtonManager>(manager)),
        core::reflection::TypeOf<VantrelModules::SideMapButtons::IPiggyBankManager>());
    // Without a current game view environment this step is skipped and the rest of the setup goes
    // on.
    if (const auto environment = gameview::GameView::CurrentEnvironment(); environment && !environment->services.piggyBank)
        environment->services.piggyBank = std::make_shared<GameViewPiggyBank>(manager);
    if (!leveldialogs::EndLevelServices::Current().piggyBank) {
        // The current services are copied, changed and set back as a whole, so the other end-level
        // services carry over and the current object is not altered in place.
        auto endLevel = std::make_shared<leveldialogs::EndLevelServices>(leveldialogs::EndLevelServices::Current());
        endLevel->piggyBank = std::make_shared<EndLevelPiggyBank>(manager);
        leveldialogs::EndLevelServices::Set(std::move(endLevel));
    }
    // The provider is given no manager here; it is registered once the manager is already in the
    // repository.
    sideButtons.Register(std::make_shared<PiggyBank::PiggyBankSideMapButtonControllerProvider>());
    return system;
}

}  // namespace Fablewick::Economy
