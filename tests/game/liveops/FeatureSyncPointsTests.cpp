// The game's feature sync points: one raise in the middle of each full-screen change and one at
// each fade to black, and nothing left on the full-screen manager once they are gone.
#include <gtest/gtest.h>

#include "core/fibers/Fiber.h"
#include "game/liveops/FeatureSyncPoints.h"
#include "tests/game/screens/flows/hooks/HooksOnlyFullScreenManager.h"

namespace {

TEST(FeatureSyncPointsTest, EachScreenChangeAndEachFadeIsOneSyncPoint) {
    auto fullScreen = std::make_shared<screens_test::HooksOnlyFullScreenManager>();
    engine::Event<> fadedToBlack;
    auto system = Fablewick::FeatureManager::FeatureManagerCientSystemBuilder(fullScreen, fadedToBlack).BuildSystem();
    int raised = 0;
    engine::Subscription counting = system->featureSyncPoints->SafeForFeaturesToSync().Subscribe([&raised] { ++raised; });

    ASSERT_TRUE(fullScreen->RunMidChange(10)) << "the hook finishes at once";
    EXPECT_EQ(raised, 1);
    fadedToBlack.Invoke();
    EXPECT_EQ(raised, 2);
    EXPECT_TRUE(fullScreen->pre.size() == 0 && fullScreen->post.size() == 0) << "only the middle of a change";

    counting = {};
    system.reset();
    EXPECT_EQ(fullScreen->mid.size(), 0u);
    fadedToBlack.Invoke();
    ASSERT_TRUE(fullScreen->RunMidChange(10));
}

}  // namespace
