/*
 * Assembles the piggy bank from its services and registers its types and components. Build creates
 * the manager first, since the screens, map plug-in, popups and delivery are all made from it, and
 * then hands the screens and map moves back to it. The returned system keeps the main parts
 * together, while the popups are held by the popup manager they are registered with.
 */
#include "game/store/piggybank/map/PiggyBankSystemBuilder.h"

#include <stdexcept>

#include "game/store/piggybank/map/FBWPiggyBankSideMapButton.h"
#include "game/store/piggybank/map/PiggyBankLevelDotIndicator.h"

namespace VantrelModules::PiggyBank {

std::shared_ptr<PiggyBankSystem> PiggyBankSystemBuilder::Build(Services services) {
    // The checks come before anything is built or registered, so a missing service leaves no
    // half-made system behind. The animation provider is required even without a map facade.
    if (!services.mapAnimationProvider) throw std::invalid_argument("mapAnimationProvider");
    if (!services.mapPopupManager) throw std::invalid_argument("mapPopupManager");
    if (!services.supportedGameItemsRegistry) throw std::invalid_argument("supportedGameItemsRegistry");
    auto system = std::make_shared<PiggyBankSystem>();
    // Copied out first, because the next line moves the manager's services away and the map levels
    // reject a null progression.
    auto progression = services.manager.mainProgression;
    system->manager = std::make_shared<PiggyBankManager>(std::move(services.manager));
    system->screens = std::make_shared<PiggyBankScreens>(system->manager, std::move(services.rewardFlow));
    system->manager->SetScreens(system->screens);
    // The facade is optional: without it there is no plug-in, and the manager gets no map moves.
    if (services.mapFacade) {
        system->mapPlugin = std::make_shared<PiggyBankMapPlugin>(system->manager, std::make_shared<MainProgressionMapLevels>(progression),
                                                                 services.mapAnimationProvider);
        system->manager->SetMapMoves(system->mapPlugin);
        services.mapFacade->MapPlugins().push_back(system->mapPlugin);
    }
    services.mapPopupManager->RegisterPopupObject(std::make_shared<PiggyBankTutorialPopup>(system->manager));
    services.mapPopupManager->RegisterPopupObject(std::make_shared<PiggyBankFreeOpenPopup>(system->manager));
    system->delivery = std::make_shared<PiggyBankSupportedGameItems>(system->manager);
    services.supportedGameItemsRegistry->RegisterSupportedGameItems(system->delivery);
    return system;
}

void RegisterPiggyBankModuleTypes(core::reflection::Registry& registry) {
    RegisterPiggyBankTypes(registry);
    RegisterPiggyBankScreenTypes(registry);
    PiggyBankClientSystemBuilder::Describe(registry);
}

// Makes the views, side-map button and dot marker known to the registry by class, for use in
// templates.
void RegisterPiggyBankComponents(engine::ComponentRegistry& registry) {
    RegisterPiggyBankViewComponents(registry);
    RegisterPiggyBankViewExtensionComponents(registry);
    RegisterPiggyBankSideMapButton(registry);
    RegisterPiggyBankLevelDotIndicator(registry);
}

}  // namespace VantrelModules::PiggyBank
