/*
 * Builds the system that carries the out-of-moves claimer, and holds the common entry point that
 * registers the ads types for reflection.
 */
#include "game/ads/OutOfMovesRewardedVideosSystemBuilder.h"

#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"
#include "game/ads/AdsDataGatherer.h"
#include "game/ads/AdsSystemBuilders.h"
#include "game/ads/InLevelAds.h"
#include "game/ads/OutOfMovesExtraMovesClaimer.h"
#include "services/ads/RewardedVideoPresenter.h"

namespace Fablewick::Ads {

namespace LevelPlaying = VantrelModules::PuzzleCore::LevelPlaying;

std::shared_ptr<VantrelModules::Foundation::ISystem> OutOfMovesRewardedVideosSystemBuilder::Build() {
    auto system = std::make_shared<OutOfMovesRewardedVideosSystem>();
    // The claimer gets the configuration getter and not a configuration, and asks it again for
    // each answer, so nothing is read from the configuration here.
    system->extraMovesClaimer =
        std::make_shared<OutOfMovesExtraMovesClaimer>(presenter, getters->GetConfiguration<RewardedAdConfig>(), availability);
    return system;
}

void OutOfMovesRewardedVideosSystemBuilder::Describe(core::reflection::Registry& registry) {
    registry.Class<OutOfMovesExtraMovesClaimer>().Implements<LevelPlaying::IExtraMovesClaimer>();
    // The field is registered under a string, so renaming the member does not change the name that
    // reflection sees.
    registry.Class<OutOfMovesRewardedVideosSystem>()
        .Implements<VantrelModules::Foundation::ISystem>()
        .Field("extraMovesClaimer", &OutOfMovesRewardedVideosSystem::extraMovesClaimer);
    // These types have to match the builder's constructor in number and order; change both
    // together.
    VantrelModules::Foundation::RegisterSystemBuilder<OutOfMovesRewardedVideosSystemBuilder>(registry)
        .Constructor<std::shared_ptr<VantrelModules::Ads::IRewardedVideoPresenter>,
                     std::shared_ptr<VantrelModules::Configuration::IConfigurationGetterFactory>,
                     std::shared_ptr<IAdPlacementAvailabilityProvider>>();
}

// Calls each group's own registration in turn, so a new group of ads types needs its call added
// here.
void RegisterAdsTypes(core::reflection::Registry& registry) {
    RegisterAdsSystemTypes(registry);
    DescribeRewardedAdTypes(registry);
    DescribeAdsAnalyticsTypes(registry);
    DescribeInLevelAdsTypes(registry);
    OutOfMovesRewardedVideosSystemBuilder::Describe(registry);
}

}  // namespace Fablewick::Ads
