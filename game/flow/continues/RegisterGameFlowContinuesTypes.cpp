/*
 * Registers the service interfaces, the offer config and the view components of the continue
 * offers under the names by which they are looked up. Types and components go to separate
 * registries, so each has its own function.
 */
#include "game/flow/continues/RegisterGameFlowContinuesTypes.h"

#include "core/reflection/Registry.h"
#include "game/flow/continues/ContinueServices.h"
#include "game/flow/continues/DeathTriggeredView.h"
#include "game/flow/continues/OutOfMovesView.h"
#include "game/flow/continues/SpecialContinueOfferConfig.h"

#include <string>
#include <string_view>

namespace VantrelModules::PuzzleCore::LevelPlaying {

void RegisterGameFlowContinuesTypes(core::reflection::Registry& registry) {
    constexpr std::string_view ns = "VantrelModules.PuzzleCore.LevelPlaying.";
    // Builds the full name with dots in place of the C++ colons: "IProducts" becomes
    // "VantrelModules.PuzzleCore.LevelPlaying.IProducts". A changed prefix would rename all the
    // interfaces below at once.
    const auto name = [ns](std::string_view type) { return std::string(ns) + std::string(type); };
    registry.Interface<IProducts>(name("IProducts"));
    registry.Interface<IShopViews>(name("IShopViews"));
    registry.Interface<IPurchaseFlowFactory>(name("IPurchaseFlowFactory"));
    registry.Interface<IExtraMovesClaimer>(name("IExtraMovesClaimer"));
    registry.Interface<IAdsDataGatherer>(name("IAdsDataGatherer"));
    registry.Interface<IRewardedVideoAnalytics>(name("IRewardedVideoAnalytics"));
    registry.Interface<IDeviceFlags>(name("IDeviceFlags"));
    registry.Interface<IUserCare>(name("IUserCare"));
    // The config describes itself and does not use the prefix above.
    SpecialContinueOfferConfig::Describe(registry);
}

// Each component describes itself; a new view of these offers needs its own line here.
void RegisterGameFlowContinuesComponents(engine::ComponentRegistry& registry) {
    OutOfMovesView::Describe(registry);
    OutOfMovesViewExtension::Describe(registry);
    DeathTriggeredView::Describe(registry);
    DeathTriggeredViewExtension::Describe(registry);
}

}  // namespace VantrelModules::PuzzleCore::LevelPlaying
