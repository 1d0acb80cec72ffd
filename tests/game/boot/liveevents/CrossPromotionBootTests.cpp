// Cross promotion as the boot composes it: one provider with each presenter, the side map button's
// provider registered over the interstitial side, and nothing at all with its ads switched off.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "game/ads/crosspromotion/CrossPromotionSystemBuilder.h"
#include "game/ads/crosspromotion/sidebutton/InterstitialSideMapButton.h"
#include "game/boot/Boot.h"
#include "game/map/features/sidebuttons/SideMapButtonSystem.h"
#include "services/ads/InterstitialPresenter.h"
#include "services/ads/RewardedVideoPresenter.h"
#include "tests/game/boot/BootGameRun.h"

namespace cross_promotion_boot_test {

using boot_test::Composed;
using boot_test::GameRun;
using boot_test::TempFolder;

// Boots a game over its own preferences folder and looks at which providers the cross promotion
// build has left in the ad presenters and the side button registry. The services are fetched by
// interface and, for the presenters, cast to their concrete classes, where the provider lists can
// be read. The other test needs no boot: it builds the module by hand with ads off and passes what
// that build leaves in its system on to the side button's builder, whose effect is judged by the
// registry alone.
template <class Wanted, class Provider>
int CountOf(const std::vector<std::shared_ptr<Provider>>& providers) {
    // The cast decides the match, so a class derived from Wanted counts too, and a null entry
    // counts as no match instead of crashing.
    return static_cast<int>(std::count_if(providers.begin(), providers.end(), [](const auto& p) { return std::dynamic_pointer_cast<Wanted>(p) != nullptr; }));
}

TEST(CrossPromotionBootTest, EachPresenterHoldsOneCrossPromotionProviderAndTheSideButtonJoinsTheMap) {
    TempFolder prefs{"cross-promotion"};
    GameRun run{prefs.path};
    Fablewick::Boot* boot = run.Open();
    run.Frames(3);
    ASSERT_EQ(run.FirstException(), "");
    ASSERT_NE(boot, nullptr);

    auto interstitials = std::dynamic_pointer_cast<VantrelModules::Ads::InterstitialPresenter>(Composed<VantrelModules::Ads::IInterstitialPresenter>(*boot));
    ASSERT_NE(interstitials, nullptr);
    // Exactly one: 0 would mean the provider never joined, 2 that it joined twice. The priority
    // loop below cannot show this, since it checks nothing when no provider carries the display
    // name.
    ASSERT_EQ(CountOf<VantrelModules::CrossPromotion::Interstitials::InterstitialProvider>(interstitials->Providers()), 1);
    for (const auto& provider : interstitials->Providers())
        if (provider->AdProviderDisplayName() == "CrossPromotion") {
            EXPECT_EQ(provider->Priority(), 1);
        }

    auto rewarded = std::dynamic_pointer_cast<VantrelModules::Ads::RewardedVideoPresenter>(Composed<VantrelModules::Ads::IRewardedVideoPresenter>(*boot));
    ASSERT_NE(rewarded, nullptr);
    ASSERT_EQ(CountOf<VantrelModules::CrossPromotion::RewardedVideos::RewardedVideoProvider>(rewarded->Providers()), 1);
    for (const auto& provider : rewarded->Providers())
        if (provider->AdProviderDisplayName() == "CrossPromotion") {
            EXPECT_EQ(provider->Priority(), 1);
        }

    auto buttons = Composed<VantrelModules::SideMapButtons::ISideMapButtonControllerProviderRegistry>(*boot);
    ASSERT_NE(buttons, nullptr);
    EXPECT_EQ(CountOf<VantrelModules::SideButtonsAreaForCrossPromotion::SideMapButtonControllerProvider>(buttons->Providers()), 1);
    const auto& report = boot->Report();
    // The report line is compared whole, so rewording the boot's note breaks this check even when
    // the registration still happens.
    EXPECT_NE(std::find(report.begin(), report.end(), "registration step 2: cross promotion's side map button"), report.end());
}

// Answers the ad switch with a fixed no. It is the twelfth of the builder's sixteen arguments and
// the only one that is not null.
class SwitchedOff final : public VantrelModules::CrossPromotion::RewardedVideos::ICrossPromotionAdAvailabilityProvider {
public:
    bool AreCrossPromotionAdsEnabled() override { return false; }
};

TEST(CrossPromotionBootTest, WithItsAdsSwitchedOffNothingIsBuiltOrRegistered) {
    // Every other service missing: a switched-off build must not reach any of them.
    VantrelModules::CrossPromotion::CrossPromotionSystemBuilder builder(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                                                       nullptr, nullptr, std::make_shared<SwitchedOff>(), nullptr, nullptr, nullptr,
                                                                       nullptr);
    // A switched-off build still returns a system object, only with its members empty, so callers
    // read null members and not a null system.
    auto system = std::dynamic_pointer_cast<VantrelModules::CrossPromotion::CrossPromotionSystem>(builder.Build());
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->InterstitialRetriever, nullptr);
    EXPECT_EQ(system->InterstitialControllerFactory, nullptr);
    EXPECT_EQ(system->hub.mapButtonHandler, nullptr) << "no hub: a map button switches itself off";

    auto registry = std::make_shared<VantrelModules::SideMapButtons::SideMapButtonControllerProviderRegistry>();
    // The null retriever and factory go on to this builder just as the first one left them, so the
    // two builds are tested as a chain.
    VantrelModules::SideButtonsAreaForCrossPromotion::SideButtonsAreaForCrossPromotionSystemBuilder side(
        system->InterstitialRetriever, system->InterstitialControllerFactory, nullptr, registry);
    side.Build();
    EXPECT_TRUE(registry->Providers().empty());
}

}  // namespace cross_promotion_boot_test
