// The game's feature sync points: one raise in the middle of each full-screen change and one at
// each fade to black, and nothing left on the full-screen manager once they are gone; the builder
// composed by the bootstrapper over the full-screen manager and the toolkit's view manager.
#include <gtest/gtest.h>

#include "core/bootstrap/AutomaticBootstrapperFactory.h"
#include "core/bootstrap/BuildResultAccess.h"
#include "core/bootstrap/RegisterBootstrapTypes.h"
#include "core/fibers/Fiber.h"
#include "core/reflection/RegisterCoreReflectionTypes.h"
#include "engine/scene/Engine.h"
#include "game/liveops/FeatureSyncPoints.h"
#include "tests/game/screens/flows/hooks/HooksOnlyFullScreenManager.h"
#include "tests/ui/toolkit/views/CountingViewManager.h"
#include "ui/toolkit/ToolkitRegistration.h"
#include "ui/toolkit/views/UIView.h"
#include "ui/toolkit/views/UIViewManager.h"

namespace {

namespace FM = Fablewick::FeatureManager;

// Counts how often SafeForFeaturesToSync is raised, first on an object built by hand over a fake
// full-screen manager and a bare event, then on one that the bootstrapper composes. The first test
// drives both sources itself, then drops the object and checks that its hook and its fade
// subscription are gone. The fixture registers the types before Compose can run. Its two tests
// differ in the view manager they pass: the toolkit's own gains a fade subscriber, while with
// another kind only the screen change is exercised.
TEST(FeatureSyncPointsTest, EachScreenChangeAndEachFadeIsOneSyncPoint) {
    auto fullScreen = std::make_shared<screens_test::HooksOnlyFullScreenManager>();
    engine::Event<> fadedToBlack;
    auto syncPoints = std::make_shared<FM::FeatureSyncPoints>(fullScreen, fadedToBlack);
    int raised = 0;
    engine::Subscription counting = syncPoints->SafeForFeaturesToSync().Subscribe([&raised] { ++raised; });

    ASSERT_TRUE(fullScreen->RunMidChange(10)) << "the hook finishes at once";
    EXPECT_EQ(raised, 1);
    fadedToBlack.Invoke();
    EXPECT_EQ(raised, 2);
    EXPECT_TRUE(fullScreen->pre.size() == 0 && fullScreen->post.size() == 0) << "only the middle of a change";

    // Assigning an empty Subscription ends the counting before the object that raises the event is
    // released. The sizes checked next reach zero only if that object takes its own hook and
    // subscription away.
    counting = {};
    syncPoints.reset();
    EXPECT_EQ(fullScreen->mid.size(), 0u);
    EXPECT_TRUE(fadedToBlack.empty());
    ASSERT_TRUE(fullScreen->RunMidChange(10));
}

class FeatureSyncPointsComposition : public ::testing::Test {
protected:
    FeatureSyncPointsComposition() {
        // All three registrations go into the fixture's scoped registry before a test body runs,
        // because Compose looks up the builder's TypeInfo through reflection.
        auto& r = scope.Get();
        core::reflection::RegisterCoreReflectionTypes(r);
        VantrelModules::Bootstrapping::RegisterCoreBootstrapTypes(r);
        FM::RegisterGameLiveopsTypes(r);
    }

    // Names the builder as the single composer type, hands over its two inputs as build results,
    // boots, and reads the sync points back out of the resulting table. The table stays in the
    // results member, so it outlives this call.
    std::shared_ptr<VantrelModules::FeatureManager::IFeatureSyncPoints> Compose(std::shared_ptr<OmbrelUI::IUIViewManager> viewManager) {
        auto objects = VantrelModules::Bootstrapping::AutomaticBootstrapperFactory::Create();
        const std::vector<const core::reflection::TypeInfo*> composers{core::reflection::TypeOf<FM::FeatureManagerCientSystemBuilder>()};
        objects.composerRepository->AddComposerTypes(composers);
        auto& boot = *objects.automaticBootstrapper;
        boot.AddBuildResult(std::shared_ptr<screens::IFullScreenManager>(fullScreen));
        boot.AddBuildResult(std::move(viewManager));
        results = boot.Boot();
        return VantrelModules::Foundation::GetBuildResult<VantrelModules::FeatureManager::IFeatureSyncPoints>(*results);
    }

    // Members are destroyed in reverse order: the build results go first, then the full-screen
    // manager and the registry, and the engine last, so the composed objects never outlive the
    // engine.
    engine::Engine eng;
    core::reflection::ScopedRegistry scope;
    std::shared_ptr<screens_test::HooksOnlyFullScreenManager> fullScreen = std::make_shared<screens_test::HooksOnlyFullScreenManager>();
    std::shared_ptr<VantrelModules::Bootstrapping::BuildResultTable> results;
};

TEST_F(FeatureSyncPointsComposition, OverTheToolkitsViewManagerItFollowsBothTheChangesAndTheFades) {
    OmbrelUI::RegisterUIToolkitComponents(eng.registry());
    OmbrelUI::UIViewManager* toolkit = OmbrelUI::UIViewManager::CreateInstance(nullptr, false, 10, 0.75f);
    ASSERT_NE(toolkit, nullptr);
    // The count is taken before composing, so the check below asks for exactly one more subscriber
    // and does not depend on how many the toolkit's manager already had.
    const std::size_t before = toolkit->OnFadedToBlack().size();
    // The scene owns the manager; the composition only refers to it.
    const auto syncPoints = Compose(std::shared_ptr<OmbrelUI::IUIViewManager>(toolkit, [](OmbrelUI::IUIViewManager*) {}));
    ASSERT_NE(syncPoints, nullptr);
    EXPECT_EQ(toolkit->OnFadedToBlack().size(), before + 1) << "the fades are followed";
    int raised = 0;
    engine::Subscription counting = syncPoints->SafeForFeaturesToSync().Subscribe([&raised] { ++raised; });
    ASSERT_TRUE(fullScreen->RunMidChange(10));
    EXPECT_EQ(raised, 1);
}

TEST_F(FeatureSyncPointsComposition, AnotherViewManagerGivesTheMidChangeSyncPointOnly) {
    const auto syncPoints = Compose(std::make_shared<view_fakes::CountingViewManager>());
    ASSERT_NE(syncPoints, nullptr);
    int raised = 0;
    engine::Subscription counting = syncPoints->SafeForFeaturesToSync().Subscribe([&raised] { ++raised; });
    ASSERT_TRUE(fullScreen->RunMidChange(10));
    EXPECT_EQ(raised, 1);
    // Only the first argument is null, which ties the expected exception to the missing
    // full-screen manager.
    EXPECT_THROW(FM::FeatureManagerCientSystemBuilder(nullptr, std::make_shared<view_fakes::CountingViewManager>()), std::invalid_argument);
}

}  // namespace
