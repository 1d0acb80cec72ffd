// What the cross-promotion module needs from the game: how far the player has come on the main map
// and whether the maker's own ads may show.
#pragma once

#include <memory>
#include <string_view>

#include "core/bootstrap/ISystem.h"
#include "core/bootstrap/ISystemBuilder.h"
#include "game/ads/crosspromotion/rewarded/RewardedVideoProvider.h"
#include "game/boot/glue/api/ModuleProviderInterfaces.h"
#include "services/ads/crosspromotion/AdRetrieval.h"

namespace core::reflection {
class Registry;
}
namespace VantrelModules::PuzzleGame::MainLevels {
class IMainProgression;
}

namespace Fablewick::FrameworkImplementation::CrossPromotion {

// Sent with every cross-promotion ad request as the player's progress.
class UserProgressProvider final : public VantrelModules::CrossPromotion::General::Ads::IUserProgressProvider {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.FrameworkImplementation.CrossPromotion.UserProgressProvider";
    // std::invalid_argument without a main progression.
    explicit UserProgressProvider(std::shared_ptr<VantrelModules::PuzzleGame::MainLevels::IMainProgression> mainProgression);
    // The farthest unlocked level's number as players see it; a player stuck on a level counts it.
    int GetUserProgress() override;

private:
    std::shared_ptr<VantrelModules::PuzzleGame::MainLevels::IMainProgression> mainProgression;
};

// The game's ad switch as cross promotion's own composition asks it.
class CrossPromotionAdSwitch final : public VantrelModules::CrossPromotion::RewardedVideos::ICrossPromotionAdAvailabilityProvider {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.FrameworkImplementation.CrossPromotion.CrossPromotionAdSwitch";
    explicit CrossPromotionAdSwitch(std::shared_ptr<Fablewick::ICrossPromotionAdAvailabilityProvider> provider) : provider(std::move(provider)) {}
    bool AreCrossPromotionAdsEnabled() override { return provider && provider->AreCrossPromotionAdsEnabled(); }

private:
    std::shared_ptr<Fablewick::ICrossPromotionAdAvailabilityProvider> provider;
};

// The builder's system, named as nested in it.
struct CrossPromotionProviderSystem : VantrelModules::Foundation::ISystem {
    static constexpr std::string_view QualifiedName =
        "Fablewick.FrameworkImplementation.CrossPromotion.CrossPromotionProviderSystemBuidler+CrossPromotionProviderSystem";
    std::shared_ptr<VantrelModules::CrossPromotion::General::Ads::IUserProgressProvider> userProgressProvider;
    std::shared_ptr<Fablewick::ICrossPromotionAdAvailabilityProvider> crossPromotionAdAvailabilityProvider;
    // The same switch for the cross-promotion composition.
    std::shared_ptr<VantrelModules::CrossPromotion::RewardedVideos::ICrossPromotionAdAvailabilityProvider> crossPromotionAdSwitch;
};

// The name is spelled as the composer list has it.
class CrossPromotionProviderSystemBuidler : public VantrelModules::Foundation::SystemBuilderFor<CrossPromotionProviderSystem> {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.FrameworkImplementation.CrossPromotion.CrossPromotionProviderSystemBuidler";
    static void Describe(core::reflection::Registry& registry);

    explicit CrossPromotionProviderSystemBuidler(std::shared_ptr<VantrelModules::PuzzleGame::MainLevels::IMainProgression> mainProgression)
        : mainProgression_(std::move(mainProgression)) {}
    // std::invalid_argument without a main progression.
    std::shared_ptr<VantrelModules::Foundation::ISystem> Build() override;

private:
    std::shared_ptr<VantrelModules::PuzzleGame::MainLevels::IMainProgression> mainProgression_;
};

void RegisterCrossPromotionProviderTypes(core::reflection::Registry& registry);

}  // namespace Fablewick::FrameworkImplementation::CrossPromotion
