/*
 * Supplies cross promotion with the player's progress and the game's ad switch, packed into one
 * system by a builder. The builder receives the main progression and passes it to the progress
 * provider, which rejects null. The registration functions describe these types, and those of the
 * cross-promotion modules, to the reflection registry.
 */
#include "game/boot/liveevents/CrossPromotionAdapters.h"

#include <stdexcept>

#include "core/reflection/Registry.h"
#include "game/ads/crosspromotion/CrossPromotionSystemBuilder.h"
#include "game/ads/crosspromotion/sidebutton/InterstitialSideMapButton.h"
#include "game/boot/glue/ModuleProviders.h"
#include "game/progression/mainlevels/IMainProgression.h"
#include "services/ads/crosspromotion/CrossPromotionAnalytics.h"

namespace Fablewick::FrameworkImplementation::CrossPromotion {

UserProgressProvider::UserProgressProvider(std::shared_ptr<VantrelModules::PuzzleGame::MainLevels::IMainProgression> mainProgression)
    : mainProgression(std::move(mainProgression)) {
    // The member needs this-> because the parameter has the same name and has just been moved
    // from: the bare name would be null here even for a valid argument.
    if (!this->mainProgression) throw std::invalid_argument("UserProgressProvider needs a main progression");
}

int UserProgressProvider::GetUserProgress() { return mainProgression->GetFarthestUnlockedLevelHumanNumber(); }

// A null progression is noticed here, not in the builder's constructor: UserProgressProvider
// throws before any system is returned.
std::shared_ptr<VantrelModules::Foundation::ISystem> CrossPromotionProviderSystemBuidler::Build() {
    auto system = std::make_shared<CrossPromotionProviderSystem>();
    system->userProgressProvider = std::make_shared<UserProgressProvider>(mainProgression_);
    system->crossPromotionAdAvailabilityProvider = std::make_shared<Fablewick::CrossPromotionAdAvailabilityProvider>();
    // Two interfaces share the name ICrossPromotionAdAvailabilityProvider, the game's and the
    // module's. The switch wraps the game's provider made just above, so both fields give the same
    // answer, and the provider has to come first.
    system->crossPromotionAdSwitch = std::make_shared<CrossPromotionAdSwitch>(system->crossPromotionAdAvailabilityProvider);
    return system;
}

void CrossPromotionProviderSystemBuidler::Describe(core::reflection::Registry& registry) {
    using VantrelModules::CrossPromotion::General::Ads::IUserProgressProvider;
    registry.Interface<IUserProgressProvider>();
    registry.Class<UserProgressProvider>().Implements<IUserProgressProvider>();
    registry.Class<CrossPromotionAdSwitch>().Implements<VantrelModules::CrossPromotion::RewardedVideos::ICrossPromotionAdAvailabilityProvider>();
    // Each field is described under its member's name, so renaming a member means changing its
    // text as well.
    registry.Class<CrossPromotionProviderSystem>()
        .Implements<VantrelModules::Foundation::ISystem>()
        .Field("userProgressProvider", &CrossPromotionProviderSystem::userProgressProvider)
        .Field("crossPromotionAdAvailabilityProvider", &CrossPromotionProviderSystem::crossPromotionAdAvailabilityProvider)
        .Field("crossPromotionAdSwitch", &CrossPromotionProviderSystem::crossPromotionAdSwitch);
    // The argument list has to match the builder's constructor, whose one parameter is the main
    // progression.
    VantrelModules::Foundation::RegisterSystemBuilder<CrossPromotionProviderSystemBuidler>(registry)
        .Constructor<std::shared_ptr<VantrelModules::PuzzleGame::MainLevels::IMainProgression>>();
}

void RegisterCrossPromotionProviderTypes(core::reflection::Registry& registry) {
    CrossPromotionProviderSystemBuidler::Describe(registry);
    VantrelModules::CrossPromotion::CrossPromotionSystemBuilder::Describe(registry);
    // The events cross promotion logs: without them its first impression fails the frame that shows it.
    VantrelModules::CrossPromotion::Analytics::DescribeCrossPromotionEventTypes(registry);
    // The side buttons area has a builder of its own, which the cross-promotion builder above is
    // not relied on to describe.
    VantrelModules::SideButtonsAreaForCrossPromotion::SideButtonsAreaForCrossPromotionSystemBuilder::Describe(registry);
}

}  // namespace Fablewick::FrameworkImplementation::CrossPromotion
