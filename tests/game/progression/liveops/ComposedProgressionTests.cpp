// The progression as the boot composes it: the real bootstrapper over the gates, the main
// progression and the three level-release builders, with fakes for what other modules offer (the
// player state, the level databases, the configuration, the settings store, the analytics, the
// feature manager, the full-screen manager and the main map's owner test).
#include <gtest/gtest.h>

#include "core/bootstrap/AutomaticBootstrapperFactory.h"
#include "core/bootstrap/BuildResultAccess.h"
#include "core/bootstrap/RegisterBootstrapTypes.h"
#include "core/fibers/Fiber.h"
#include "game/progression/gates/GateSystemBuilder.h"
#include "game/progression/liveops/levelrelease/LevelReleaseSystem.h"
#include "game/progression/mainlevels/MainLevelsSystemBuilder.h"
#include "services/analytics/events/RegisterAnalyticsEventsTypes.h"
#include "tests/game/progression/liveops/LiveopsFakes.h"
#include "tests/game/screens/flows/hooks/HooksOnlyFullScreenManager.h"

namespace {

using namespace liveops_test;
using core::reflection::TypeOf;
namespace Bootstrapping = VantrelModules::Bootstrapping;
namespace Foundation = VantrelModules::Foundation;
namespace Gates = VantrelModules::PuzzleGame::Gates;
namespace MainLevels = VantrelModules::PuzzleGame::MainLevels;
namespace LR = VantrelModules::LevelRelease;
namespace GameLR = Fablewick::LevelRelease;

// Runs the real bootstrapper over the progression's builders and checks what comes out. The
// fixture boots a world of fakes, drops that world's hand-made managers and creates fresh
// bootstrapper objects; Boot() then lists the builders, offers the fakes as ready build results
// and returns the table the first test reads from. After the boot that test steers the composed
// objects through the shared fakes: it offers a release and invokes the screen manager's
// pre-change hooks on a manually stepped fiber. The second test adds its inputs itself, leaving
// the settings store out, and expects the boot to throw.
struct ComposedMapOwner : screens::IFullScreenOwner {
    Fibers::Coroutine ScreenAcquired() override { co_return; }
    void ScreenLost() override {}
    void ScreenReady() override {}
};
// Stands for a screen other than the map. It differs from its base in type alone, which is all the
// owner test in Boot() looks at.
struct ComposedOtherOwner : ComposedMapOwner {};

// Steps the hooks by hand, at most 100 times, and tells whether they ended. A hook that never
// finishes therefore fails the caller's assertion instead of hanging the test run.
bool RunComposedHooks(Fibers::Coroutine hooks) {
    Fibers::Fiber fiber(std::move(hooks), Fibers::FiberBucket::Manual);
    for (int i = 0; i < 100 && !fiber.IsTerminated(); ++i) fiber.Step();
    return fiber.IsTerminated();
}

class ComposedProgressionTest : public ::testing::Test {
protected:
    ComposedProgressionTest() {
        world.BootWith(progression_test::PlainLevels(20), 5, 18);
        Bootstrapping::RegisterCoreBootstrapTypes(world.registry.Get());
        VantrelModules::Analytics::RegisterAnalyticsEventsTypes(world.registry.Get());
        // The hand-made managers of the world give way to the composed ones.
        world.progression.reset();
        world.gates.reset();
        // Instance() is static state, separate from the world's pointers dropped above. Both are
        // cleared before the boot, so that the later comparisons with Instance() speak of the
        // composed managers.
        MainLevels::MainProgressionManager::ResetInstance();
        Gates::GateManager::ResetInstance();
        objects = Bootstrapping::AutomaticBootstrapperFactory::Create();
    }

    // The main progression first: it waits for the gates and the release cap, and the release for
    // the sync-event provider of the client builder listed last.
    std::shared_ptr<Bootstrapping::BuildResultTable> Boot() {
        // The list order is part of the test: the main levels builder needs results of the others
        // and stands first, so the boot has to move it. Were it listed last, the check on the
        // final order would prove nothing.
        const std::vector<const core::reflection::TypeInfo*> composers{
            TypeOf<MainLevels::MainLevelsSystemBuilder>(), TypeOf<Gates::GateSystemBuilder>(), TypeOf<LR::LevelReleaseSystemBuilder>(),
            TypeOf<GameLR::LevelReleaseSyncEventsRegistrationSystemBuilder>(), TypeOf<GameLR::LevelReleaseClientSystemBuilder>()};
        objects.composerRepository->AddComposerTypes(composers);
        auto& boot = *objects.automaticBootstrapper;
        // The explicit conversions give each fake the static type of its interface, so it is
        // offered as what the builders ask for and not as the fake's own class.
        boot.AddBuildResult(std::shared_ptr<Gates::IPlayerState>(world.playerState));
        boot.AddBuildResult(std::shared_ptr<levels::ILevelDatabaseCollection>(world.levelData.collection));
        boot.AddBuildResult(std::shared_ptr<VantrelModules::Configuration::IConfigurationGetterFactory>(world.sections));
        boot.AddBuildResult(std::shared_ptr<Vantrel::IUserSettings>(world.device.store));
        boot.AddBuildResult(std::shared_ptr<MainLevels::IMainProgressionDataProvider>(world.provider));
        boot.AddBuildResult(std::shared_ptr<VantrelModules::Analytics::IAnalytics>(world.analytics));
        boot.AddBuildResult(std::shared_ptr<FM::IFeatureManager>(features));
        boot.AddBuildResult(std::shared_ptr<screens::IFullScreenManager>(screens));
        // Every owner but a ComposedOtherOwner counts as the main map. The cast has to ask for the
        // derived type, since a cast to ComposedMapOwner would succeed for both.
        boot.AddBuildResult(std::make_shared<GameLR::MainMapFlowOwnerTest>(
            [](const screens::IFullScreenOwner& owner) { return dynamic_cast<const ComposedOtherOwner*>(&owner) == nullptr; }));
        return boot.Boot();
    }

    // Declared first and so destroyed last: the bootstrapper objects go while the world's registry
    // and fakes still stand.
    LiveopsWorld world;
    // Shared with the boot but kept here, so that a test can offer features after the composition
    // is done.
    std::shared_ptr<FakeFeatureManager> features = std::make_shared<FakeFeatureManager>();
    std::shared_ptr<screens_test::HooksOnlyFullScreenManager> screens = std::make_shared<screens_test::HooksOnlyFullScreenManager>();
    Bootstrapping::BootstrapperObjects objects;
};

TEST_F(ComposedProgressionTest, TheMainProgressionComposesAfterTheGatesAndTheReleaseAndPlaysUpToTheRelease) {
    const auto results = Boot();
    const auto order = objects.automaticBootstrapper->GetOrderAfterBuild();
    // Asserted rather than expected, because back() on an empty order would be undefined.
    ASSERT_EQ(order.size(), 5u);
    EXPECT_EQ(order.back(), TypeOf<MainLevels::MainLevelsSystemBuilder>()) << "moved back until its inputs were there";

    const auto progression = Foundation::GetBuildResult<MainLevels::IMainProgression>(*results);
    ASSERT_NE(progression, nullptr);
    // The table and the static accessor must give the same object, or callers of the two would
    // work on different progressions.
    EXPECT_EQ(progression, MainLevels::MainProgressionManager::Instance());
    EXPECT_EQ(Foundation::GetBuildResult<Gates::IGateManager>(*results), Gates::GateManager::Instance());
    EXPECT_NE(Foundation::GetBuildResult<MainLevels::ILevelAmountProvider>(*results), nullptr);
    EXPECT_EQ(progression->MaxAvailableLevelHumanNumber(), 5) << "nothing released: the week-one level";

    // A release reaches the composed progression at the change of the screen to the main map.
    features->Offer("r1", "level-release", JSON::Hashtable::Make({{"maxAvailableHumanNumber", 12}}), 3, 0, 2000);
    auto map = std::make_shared<ComposedMapOwner>();
    auto other = std::make_shared<ComposedOtherOwner>();
    // The offer is already open here, with a window from 0 to 2000 and the fake's clock at 1000.
    // So it is the direction of the change, from the map to the other screen, that keeps the limit
    // at 5.
    ASSERT_TRUE(RunComposedHooks(screens->pre.InvokeAll(std::make_shared<screens::ChangeInfo>(map, other))));
    EXPECT_EQ(progression->MaxAvailableLevelHumanNumber(), 5) << "a change away from the map is no safe moment";
    // The same hooks with the owners swapped: now the map is being entered, and the offered 12
    // replaces 5.
    ASSERT_TRUE(RunComposedHooks(screens->pre.InvokeAll(std::make_shared<screens::ChangeInfo>(other, map))));
    EXPECT_EQ(progression->MaxAvailableLevelHumanNumber(), 12);

    // The progression's decorator went to the analytics it was composed with.
    progression_test::StampedEvent event;
    // No level has been completed in this test, and the stamped progression is 1, not 0.
    world.analytics->decorators.Decorate(event);
    EXPECT_EQ(event.progression(), 1);
}

// Adds the inputs by hand because Boot() would also offer the settings store. The gates builder
// alone is enough to show the failure.
TEST_F(ComposedProgressionTest, WithoutTheSettingsStoreNothingThatNeedsItComposes) {
    const std::vector<const core::reflection::TypeInfo*> composers{TypeOf<Gates::GateSystemBuilder>()};
    objects.composerRepository->AddComposerTypes(composers);
    auto& boot = *objects.automaticBootstrapper;
    boot.AddBuildResult(std::shared_ptr<Gates::IPlayerState>(world.playerState));
    boot.AddBuildResult(std::shared_ptr<levels::ILevelDatabaseCollection>(world.levelData.collection));
    boot.AddBuildResult(std::shared_ptr<VantrelModules::Configuration::IConfigurationGetterFactory>(world.sections));
    try {
        boot.Boot();
        // Reached only if nothing was thrown. FAIL reports and returns, so the handler below deals
        // with the boot's own exception.
        FAIL() << "the gates composed without the settings store";
    } catch (const std::exception& failure) {
        // The message must name the absent interface; a boot that failed for some other reason
        // would not pass.
        EXPECT_NE(std::string(failure.what()).find("IUserSettings"), std::string::npos) << failure.what();
    }
}

}  // namespace
