// The composition of the out-of-moves video offer over the rewarded-video presenter.
#pragma once

#include "core/bootstrap/ISystem.h"
#include "core/bootstrap/ISystemBuilder.h"
#include "game/ads/RewardedAdConfig.h"
#include "game/board/session/IExtraMovesClaimer.h"

#include <memory>
#include <string_view>

namespace core::reflection {
class Registry;
}
namespace VantrelModules::Ads {
class IRewardedVideoPresenter;
}

namespace Fablewick::Ads {

// The builder below hands its result out through this type; extraMovesClaimer starts out null and
// stays so until someone assigns it.
struct OutOfMovesRewardedVideosSystem : VantrelModules::Foundation::ISystem {
    static constexpr std::string_view QualifiedName = "Fablewick.Ads.OutOfMovesRewardedVideosSystem";
    std::shared_ptr<VantrelModules::PuzzleCore::LevelPlaying::IExtraMovesClaimer> extraMovesClaimer;
};

class OutOfMovesRewardedVideosSystemBuilder : public VantrelModules::Foundation::SystemBuilderFor<OutOfMovesRewardedVideosSystem> {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.Ads.OutOfMovesRewardedVideosSystemBuilder";
    static void Describe(core::reflection::Registry& registry);

    // In the initialisers the parameter hides the member of the same name, so each std::move takes
    // from the argument. The services are stored as given, null included.
    OutOfMovesRewardedVideosSystemBuilder(std::shared_ptr<VantrelModules::Ads::IRewardedVideoPresenter> presenter,
                                          std::shared_ptr<VantrelModules::Configuration::IConfigurationGetterFactory> getters,
                                          std::shared_ptr<IAdPlacementAvailabilityProvider> availability)
        : presenter(std::move(presenter)), getters(std::move(getters)), availability(std::move(availability)) {}
    std::shared_ptr<VantrelModules::Foundation::ISystem> Build() override;

private:
    // Shared ownership: the presenter lives at least as long as this builder, and so do the two
    // services below.
    std::shared_ptr<VantrelModules::Ads::IRewardedVideoPresenter> presenter;
    std::shared_ptr<VantrelModules::Configuration::IConfigurationGetterFactory> getters;
    // An answer from this provider can rest on a random draw, so asking twice about one offer may
    // give two different answers.
    std::shared_ptr<IAdPlacementAvailabilityProvider> availability;
};

void RegisterAdsTypes(core::reflection::Registry& registry);

}  // namespace Fablewick::Ads
