/*
 * Builds one run's objects from the services start-up passes in and lists two of the types for
 * reflection. The handler comes first because the activation and the flow factory both hold it, so
 * the three work on the same run state. The popup services are filled from those finished objects
 * and registered last.
 */
#include "game/mapevents/findthedifference/flow/FindTheDifferenceSystem.h"

#include <stdexcept>

#include "core/reflection/Registry.h"
#include "runtime/config/configuration/ConfigGetter.h"

namespace VantrelModules::PuzzleGame::FindTheDifference {

std::shared_ptr<FindTheDifferenceSystem> BuildFindTheDifferenceSystem(FindTheDifferenceSystemServices services,
                                                                      placements::IMapPopupManager& mapPopups) {
    // Only these three are tested here. The user settings, provider and level reader are tested by
    // the activation's constructor, which throws the same exception type. The full-screen manager
    // has to be tested before the factory line, which dereferences it.
    if (!services.configurationGetterFactory) throw std::invalid_argument("configurationGetterFactory");
    if (!services.featureManager) throw std::invalid_argument("featureManager");
    if (!services.fullScreenManager) throw std::invalid_argument("fullScreenManager");
    auto config = services.configurationGetterFactory->GetConfiguration<Data::FindTheDifferenceConfig>();
    auto system = std::make_shared<FindTheDifferenceSystem>();
    system->handler = std::make_shared<FindTheDifferenceFeatureHandler>(services.featureManager, config);
    system->activation = std::make_shared<FindTheDifferenceActivation>(services.featureManager, system->handler, services.userSettings, config,
                                                                       services.provider, services.farthestUnlockedLevelHumanNumber);
    system->factory =
        std::make_shared<FindTheDifferenceFactory>(system->handler, system->activation, services.provider, *services.fullScreenManager, services.screens);
    // A reference into the system, so what is filled in here is also what the map button later
    // passes on from popupServices.
    FindTheDifferencePopupServices& popups = system->popupServices;
    popups.handler = system->handler;
    popups.activation = system->activation;
    popups.startView = services.screens;
    // Holds the factory weakly, so a copy of the popup services does not keep it alive. Once the
    // factory is gone the call returns null.
    popups.factory = [factory = std::weak_ptr(system->factory)] { return factory.lock(); };
    popups.flowStack = services.flowStack;
    RegisterFindTheDifferencePopups(popups, mapPopups);
    return system;
}

void RegisterFindTheDifferenceSystemTypes(core::reflection::Registry& registry) {
    registry.Class<FindTheDifferenceSystem>();
    registry.Class<IFindTheDifferenceFactory>();
}

}  // namespace VantrelModules::PuzzleGame::FindTheDifference
