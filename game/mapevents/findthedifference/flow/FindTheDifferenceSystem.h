// Find the difference as start-up composes it: the handler, the activation, the flow factory and
// the screens, with the popups registered; and what the map button reads of it.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "core/reflection/fwd.h"
#include "game/mapevents/findthedifference/flow/FindTheDifferenceMapFlow.h"
#include "game/mapevents/findthedifference/model/FindTheDifferenceActivation.h"
#include "game/mapevents/findthedifference/model/FindTheDifferencePopups.h"

namespace placements {
class IMapPopupManager;
}
namespace screens {
class IFlowStack;
class IFullScreenManager;
}  // namespace screens
namespace Vantrel {
class IUserSettings;
}
namespace VantrelModules::Configuration {
class IConfigurationGetterFactory;
}

namespace VantrelModules::PuzzleGame::FindTheDifference {

class FindTheDifferenceSystem {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleGame.FindTheDifference.FindTheDifferenceSystem";
    std::shared_ptr<IFindTheDifferenceFactory> factory;
    std::shared_ptr<FindTheDifferenceFeatureHandler> handler;
    std::shared_ptr<FindTheDifferenceActivation> activation;
    // What the map button needs to show the start view and push a flow.
    FindTheDifferencePopupServices popupServices;
};

struct FindTheDifferenceSystemServices {
    std::shared_ptr<VantrelModules::Configuration::IConfigurationGetterFactory> configurationGetterFactory;
    std::shared_ptr<FM::IFeatureManager> featureManager;
    std::shared_ptr<Vantrel::IUserSettings> userSettings;
    std::shared_ptr<Data::IFindTheDifferenceProvider> provider;
    std::shared_ptr<IFindTheDifferenceScreens> screens;
    std::function<int()> farthestUnlockedLevelHumanNumber;
    // Both live for the whole run.
    screens::IFullScreenManager* fullScreenManager = nullptr;
    screens::IFlowStack* flowStack = nullptr;
};

// Builds handler, activation and factory, and registers the start, reward and end popups with
// `mapPopups`. std::invalid_argument naming a missing service.
std::shared_ptr<FindTheDifferenceSystem> BuildFindTheDifferenceSystem(FindTheDifferenceSystemServices services,
                                                                      placements::IMapPopupManager& mapPopups);

void RegisterFindTheDifferenceSystemTypes(core::reflection::Registry& registry);

}  // namespace VantrelModules::PuzzleGame::FindTheDifference
