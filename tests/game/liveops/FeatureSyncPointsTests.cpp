// The game's feature sync points: one raise in the middle of each full-screen change and one at
// each fade to black, and nothing left on the full-screen manager once they are gone.
#include <gtest/gtest.h>

#include "core/fibers/Fiber.h"
#include "game/liveops/FeatureSyncPoints.h"
#include "game/screens/flows/hooks/HookList.h"

namespace {

class MidChangeOnly : public screens::IFullScreenManager {
public:
    screens::IHookList<std::shared_ptr<screens::ChangeInfo>>& PreChange() override { return pre; }
    screens::IHookList<std::shared_ptr<screens::ChangeInfo>>& PostChange() override { return post; }
    screens::IHookList<std::shared_ptr<screens::ChangeInfo>>& MidChange() override { return mid; }
    const std::shared_ptr<screens::IFullScreenOwner>& Top() const override { return top; }
    Fibers::Coroutine Push(std::shared_ptr<screens::IFullScreenOwner>) override { co_return; }
    Fibers::Coroutine Pop() override { co_return; }
    void PushInstantly(std::shared_ptr<screens::IFullScreenOwner>) override {}
    void PopInstantly() override {}
    Fibers::Coroutine ChangeToSameScreen() override { co_return; }

    void RunMidChange() {
        Fibers::Fiber fiber(mid.InvokeAll(nullptr), Fibers::FiberBucket::Manual);
        for (int i = 0; i < 10 && !fiber.IsTerminated(); ++i) fiber.Step();
        ASSERT_TRUE(fiber.IsTerminated()) << "the hook finishes at once";
    }

    screens::ChangeHookList pre, post, mid;
    std::shared_ptr<screens::IFullScreenOwner> top;
};

TEST(FeatureSyncPointsTest, EachScreenChangeAndEachFadeIsOneSyncPoint) {
    auto fullScreen = std::make_shared<MidChangeOnly>();
    engine::Event<> fadedToBlack;
    auto system = Fablewick::FeatureManager::FeatureManagerCientSystemBuilder(fullScreen, fadedToBlack).BuildSystem();
    int raised = 0;
    engine::Subscription counting = system->featureSyncPoints->SafeForFeaturesToSync().Subscribe([&raised] { ++raised; });

    fullScreen->RunMidChange();
    EXPECT_EQ(raised, 1);
    fadedToBlack.Invoke();
    EXPECT_EQ(raised, 2);
    EXPECT_TRUE(fullScreen->pre.size() == 0 && fullScreen->post.size() == 0) << "only the middle of a change";

    counting = {};
    system.reset();
    EXPECT_EQ(fullScreen->mid.size(), 0u);
    fadedToBlack.Invoke();
    fullScreen->RunMidChange();
}

}  // namespace
