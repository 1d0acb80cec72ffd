// What the game tells cross promotion: the player's progress and the ad switch.
#include "game/boot/liveevents/CrossPromotionAdapters.h"
#include "tests/game/progression/FixedMainProgression.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

namespace XP = Fablewick::FrameworkImplementation::CrossPromotion;

// The fixed progression throws when asked for completed levels, so a provider that sent those
// instead of the farthest unlocked number fails here.
TEST(CrossPromotionProvidersTest, ProgressIsTheFarthestUnlockedLevelsNumberAndAdsAreEnabled) {
    auto progression = std::make_shared<progression_test::FixedMainProgression>();
    progression->farthestUnlockedIndex = 4;
    progression->farthestUnlockedHumanNumber = 5;

    XP::CrossPromotionProviderSystemBuidler builder(progression);
    auto system = std::dynamic_pointer_cast<XP::CrossPromotionProviderSystem>(builder.Build());
    ASSERT_TRUE(system);
    ASSERT_TRUE(system->userProgressProvider);
    ASSERT_TRUE(system->crossPromotionAdAvailabilityProvider);
    EXPECT_EQ(system->userProgressProvider->GetUserProgress(), 5);
    progression->farthestUnlockedHumanNumber = 12;
    EXPECT_EQ(system->userProgressProvider->GetUserProgress(), 12) << "read at every request, not kept from the build";
    EXPECT_TRUE(system->crossPromotionAdAvailabilityProvider->AreCrossPromotionAdsEnabled());
}

TEST(CrossPromotionProvidersTest, WithoutAProgressionTheBuildFails) {
    XP::CrossPromotionProviderSystemBuidler builder(nullptr);
    EXPECT_THROW(builder.Build(), std::invalid_argument);
}

}  // namespace
