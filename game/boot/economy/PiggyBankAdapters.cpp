#include "game/boot/economy/PiggyBankAdapters.h"

#include "core/bootstrap/ManagerRepository.h"
#include "core/reflection/Registry.h"
#include "game/presentation/level/view/GameView.h"

namespace Fablewick::Economy {

std::shared_ptr<PiggyBank::PiggyBankSystem> BuildPiggyBank(PiggyBank::PiggyBankSystemBuilder::Services services) {
    namespace Foundation = VantrelModules::Foundation;
    auto system = PiggyBank::PiggyBankSystemBuilder::Build(std::move(services));
    const auto& manager = system->manager;
    Foundation::ManagerRepository::Register(manager, core::reflection::TypeOf<PiggyBank::PiggyBankManager>());
    Foundation::ManagerRepository::Register(
        std::shared_ptr<VantrelModules::SideMapButtons::IPiggyBankManager>(std::make_shared<PiggyBankSideButtonManager>(manager)),
        core::reflection::TypeOf<VantrelModules::SideMapButtons::IPiggyBankManager>());
    if (const auto environment = gameview::GameView::CurrentEnvironment(); environment && !environment->services.piggyBank)
        environment->services.piggyBank = std::make_shared<GameViewPiggyBank>(manager);
    if (!leveldialogs::EndLevelServices::Current().piggyBank) {
        auto endLevel = std::make_shared<leveldialogs::EndLevelServices>(leveldialogs::EndLevelServices::Current());
        endLevel->piggyBank = std::make_shared<EndLevelPiggyBank>(manager);
        leveldialogs::EndLevelServices::Set(std::move(endLevel));
    }
    return system;
}

}  // namespace Fablewick::Economy
