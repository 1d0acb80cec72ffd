// The level release: the cap that a live instance raises and never lowers, its merge and
// metadata upgrade, and the safe moments at which the feature state is refreshed.
#include <gtest/gtest.h>

#include <stdexcept>

#include "core/fibers/Fiber.h"
#include "game/progression/liveops/levelrelease/LevelReleaseSystem.h"
#include "runtime/prefs/FileErrors.h"
#include "services/liveops/features/handlers/FeatureHandlerAttributes.h"
#include "tests/game/progression/liveops/LiveopsFakes.h"
#include "tests/game/screens/flows/hooks/HooksOnlyFullScreenManager.h"
#include "tests/game/screens/tutorials/saga/SagaTutorialFakes.h"

using namespace liveops_test;
using namespace VantrelModules::LevelRelease;
using Fablewick::LevelRelease::ILevelReleaseSyncEventTrigger;
using Fablewick::LevelRelease::LevelReleaseClientSystem;
using Fablewick::LevelRelease::LevelReleaseClientSystemBuilder;
using Fablewick::LevelRelease::LevelReleaseSyncEventsRegistrationSystemBuilder;
namespace MainLevels = VantrelModules::PuzzleGame::MainLevels;
using progression_test::G;
using progression_test::L;

namespace {

// A level cap is raised by live release instances, but only at moments reported as safe for a
// sync. Triggers announce such a moment, the client system's provider passes it on, and the
// release system then refreshes the feature: it ends an instance whose time is up or starts one on
// offer. The highest cap seen is kept in the feature's type data and survives the instance. Most
// tests fire this hand-driven trigger, while the later ones use the real triggers for screen
// changes, fades and level ends, including how they behave when their sources or listeners go
// first.
class ManualTrigger : public ILevelReleaseSyncEventTrigger {
public:
    engine::EventView<> TriggerSync() override { return trigger; }
    engine::Event<> trigger;
};

// These owners do nothing when they gain or lose the screen; only their type matters to the check
// for the main map.
struct MainMapOwner : screens::IFullScreenOwner {
    Fibers::Coroutine ScreenAcquired() override { co_return; }
    void ScreenLost() override {}
    void ScreenReady() override {}
};
// Because this derives from the map's owner, a cast to the map's type would succeed for both. The
// tests therefore tell them apart by casting to this type.
struct LevelOwner : MainMapOwner {};

// This is the third, current form of the metadata, so offers that use it pass version 3.
JSON::HashtablePtr Released(int humanNumber) { return JSON::Hashtable::Make({{"maxAvailableHumanNumber", humanNumber}}); }

class LevelReleaseTest : public ::testing::Test {
protected:
    LevelReleaseTest() { world.BootWith(progression_test::PlainLevels(20)); }

    // Kept out of the constructor so that a test can first replace the world or leave an instance
    // running, as a restart would. The client comes first because its provider is handed to the
    // release system.
    void Build() {
        client = std::static_pointer_cast<LevelReleaseClientSystem>(LevelReleaseClientSystemBuilder().Build());
        client->syncEventTriggerRegistry->Register(trigger);
        system = std::static_pointer_cast<LevelReleaseSystem>(
            LevelReleaseSystemBuilder(manager, world.device.store, client->levelReleaseSyncEventProvider, world.levelData.collection).Build());
    }
    std::shared_ptr<LevelReleaseTypeCustomData> TypeData() {
        // The lookup throws when the entry is missing, so call this after Build and not after the
        // type data has been cleared. The object is the live one, and writing to it changes the
        // cap.
        return std::dynamic_pointer_cast<LevelReleaseTypeCustomData>(manager->typeData.at(LevelReleaseFeatureHandler::Type));
    }
    int Cap() { return system->levelAmountProvider->GetMaxAvailableHumanNumber(); }

    LiveopsWorld world;
    std::shared_ptr<FakeFeatureManager> manager = std::make_shared<FakeFeatureManager>();
    std::shared_ptr<ManualTrigger> trigger = std::make_shared<ManualTrigger>();
    std::shared_ptr<LevelReleaseClientSystem> client;
    std::shared_ptr<LevelReleaseSystem> system;
};

TEST_F(LevelReleaseTest, AnActivationRaisesTheCapAndALaterLowerReleaseKeepsIt) {
    Build();
    // A known cap of 280 stands for an earlier release, so the first activation has to raise an
    // existing value and not just fill an empty one.
    TypeData()->LastKnownMaxAvailableHumanLevelNumber = 280;
    // The offer alone changes nothing; the instance starts at the next trigger.
    manager->Offer("r1", "level-release", Released(300), 3, 0, 2000);
    const int savesBefore = world.saves;

    trigger->trigger.Invoke();
    EXPECT_EQ(manager->log, std::vector<std::string>{"activate r1"});
    EXPECT_EQ(Cap(), 300);
    EXPECT_GT(world.saves, savesBefore);

    manager->serverTime = 2000;  // r1's end: the next safe moment ends it, the one after starts r2
    manager->Offer("r2", "level-release", Released(250), 3, 1500, 9000);
    trigger->trigger.Invoke();
    // One safe moment does one thing: the first call ends r1 and the second starts r2. With r2 at
    // 250 the stored 300 is the higher value and stays.
    trigger->trigger.Invoke();
    EXPECT_EQ(manager->log, (std::vector<std::string>{"activate r1", "deactivate r1", "activate r2"}));
    EXPECT_EQ(Cap(), 300) << "a lower release never lowers the cap";
}

TEST_F(LevelReleaseTest, TheMainProgressionPlaysUpToTheHighestReleaseSeen) {
    // In this map the first week ends at level 5 and the build plays up to level 18. These are the
    // lower and upper limits that the later checks run into.
    world.BootWith(progression_test::PlainLevels(20), 5, 18);
    Build();
    MainLevels::MainProgressionManager progression(world.gates, world.provider, nullptr, world.levelData.collection, {},
                                                   system->levelAmountProvider, MainLevels::MainProgressionManager::DefaultProgressionGapThreshold);
    EXPECT_EQ(progression.MaxAvailableLevelHumanNumber(), 5) << "nothing released: the week-one level";
    manager->Offer("r1", "level-release", Released(12), 3, 0, 2000);
    trigger->trigger.Invoke();
    EXPECT_EQ(progression.MaxAvailableLevelHumanNumber(), 12);
    // The level index starts at 0 and this map has no gates, so human number 12 is index 11.
    EXPECT_EQ(progression.MaxAvailableLevel(), 11);
    manager->serverTime = 2000;
    // The server time has reached r1's end, so this call ends it. The cap of 12 comes from the
    // type data and no longer needs an instance.
    trigger->trigger.Invoke();
    EXPECT_EQ(progression.MaxAvailableLevelHumanNumber(), 12) << "the release ended; its cap stays";
    manager->Offer("r2", "level-release", Released(40), 3, 1500, 9000);
    trigger->trigger.Invoke();
    // The release says 40, but the progression takes the smaller of the release and the build's
    // own limit, so it stops at 18.
    EXPECT_EQ(progression.MaxAvailableLevelHumanNumber(), 18) << "no further than this build plays";
}

TEST_F(LevelReleaseTest, AnInstanceRunningAtStartUpRaisesTheCapAtOnce) {
    manager->Offer("r1", "level-release", Released(120), 3);
    // Activated before the system exists, as a restart finds it.
    LevelReleaseFeatureHandler probe(nullptr, *manager);
    // The probe handler exists only to put the instance into the running state. No trigger fires
    // afterwards, so the cap must be read while the system is being built.
    manager->ActivateFeature(probe, manager->GetFeature(probe));
    Build();
    EXPECT_EQ(Cap(), 120);
}

TEST_F(LevelReleaseTest, WithoutTypeDataTheCapReadsZeroAndTheProgressionFallsBack) {
    Build();
    // Clearing the data after the build imitates a state without an entry for this feature.
    // Reading then gives 0, which the progression takes as nothing released.
    manager->typeData.clear();
    EXPECT_EQ(Cap(), 0);
    manager->Offer("r1", "level-release", Released(300), 3);
    // The activation has nowhere to store its cap of 300. It must get through without an error,
    // and the cap still reads 0.
    EXPECT_NO_THROW(trigger->trigger.Invoke());
    EXPECT_EQ(Cap(), 0);
}

TEST_F(LevelReleaseTest, TypeDataMergeKeepsTheHigherCap) {
    Build();
    struct Case {
        std::optional<int> current, cloud;
        int merged;
    };
    // The order of the copies must not matter, so 300 and 320 are tried both ways. An empty
    // optional stands for a copy that does not exist.
    for (const Case& c : {Case{300, 320, 320}, Case{320, 300, 320}, Case{std::nullopt, 40, 40}, Case{40, std::nullopt, 40}}) {
        LevelReleaseTypeCustomData toMerge, current, cloud;
        if (c.current) current.LastKnownMaxAvailableHumanLevelNumber = *c.current;
        if (c.cloud) cloud.LastKnownMaxAvailableHumanLevelNumber = *c.cloud;
        // An absent copy is passed as null rather than as a default object, so the merge has to
        // take the other value without reading it.
        system->handler->MergeFeatureTypeState(toMerge, c.current ? &current : nullptr, c.cloud ? &cloud : nullptr);
        EXPECT_EQ(toMerge.LastKnownMaxAvailableHumanLevelNumber, c.merged);
    }
}

TEST_F(LevelReleaseTest, TheHandlerDescribesItselfForTheDashboard) {
    Build();
    const auto* type = core::reflection::TypeOf<LevelReleaseFeatureHandler>();
    ASSERT_NE(type->GetAttribute<FM::DisplayNameAttribute>(), nullptr);
    EXPECT_EQ(type->GetAttribute<FM::DisplayNameAttribute>()->DisplayName, "Level Release \U0001F5D3");
    EXPECT_FALSE(FM::IsMainMapFeature(*system->handler));
    EXPECT_EQ(system->handler->FeatureType(), "level-release");
    EXPECT_FALSE(system->handler->AllowMultipleFeatureInstances());
}

TEST_F(LevelReleaseTest, RemovedFromTheDashboardEndsARunningInstance) {
    Build();
    // Null is what a caller has when no instance is running, and the handler must accept it
    // without logging an ending.
    system->handler->FeatureRemovedFromDashboard(nullptr);
    EXPECT_TRUE(manager->log.empty()) << "nothing runs";
    manager->Offer("r1", "level-release", Released(30), 3);
    trigger->trigger.Invoke();
    system->handler->FeatureRemovedFromDashboard(manager->GetActivatedFeature(*system->handler));
    // Here removal ends the instance at once, without waiting for the next safe moment.
    EXPECT_EQ(manager->log, (std::vector<std::string>{"activate r1", "deactivate r1"}));
}

// A map whose gates make dot indexes and human numbers differ: dot 4 is human number 4.
class LevelReleaseUpgradeTest : public LevelReleaseTest {
protected:
    // The dots are levels 1 and 2, a gate, levels 3 and 4, a gate and level 5. This replaces the
    // plain map from the base constructor and must happen before Build.
    LevelReleaseUpgradeTest() { world.BootWith({L(1), L(2), G(0), L(3), L(4), G(1), L(5)}); }
};

TEST_F(LevelReleaseUpgradeTest, VersionTwoDotIndexBecomesAHumanNumber) {
    Build();
    LevelReleaseFeatureHandler& handler = *system->handler;
    JSON::HashtablePtr upgraded = handler.UpgradeMetaData(JSON::Hashtable::Make({{"maxAvailableLevel", 4}}), 2, 3);
    EXPECT_EQ(*upgraded, *JSON::Hashtable::Make({{"maxAvailableHumanNumber", 4}}));
    // Two gates lie before dot 6, so it is human number 5. Counting dots without regard to gates
    // would give 7.
    EXPECT_EQ(handler.UpgradeMetaData(JSON::Hashtable::Make({{"maxAvailableLevel", 6}}), 2, 3)->getInt("maxAvailableHumanNumber"), 5);

    auto current = Released(9);
    // The same object comes back, not an equal copy. Data that already has the new key is left
    // alone whatever version it claims.
    EXPECT_EQ(handler.UpgradeMetaData(current, 2, 3), current) << "already in human numbers";
    EXPECT_EQ(handler.UpgradeMetaData(current, 0, 1), current);
    EXPECT_EQ(handler.UpgradeMetaData(current, 1, 2), current);
    try {
        handler.UpgradeMetaData(JSON::Hashtable::Make({{"other", 1}}), 2, 3);
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Current meta data did not contain expected data");
    }
    // Even data in the current form is refused when the target version is unknown to the handler.
    EXPECT_THROW(handler.UpgradeMetaData(current, 3, 4), VantrelModules::RuntimeTools::NotSupportedError);

    // An offer in the old form is read through the upgrade.
    manager->Offer("r1", "level-release", JSON::Hashtable::Make({{"maxAvailableLevel", 6}}), 2);
    trigger->trigger.Invoke();
    // The offer was made as version 2 with dot 6. A cap of 5 shows that the upgrade ran before the
    // value was stored; unconverted it would be 6.
    EXPECT_EQ(Cap(), 5);
}

bool RunToEnd(Fibers::Coroutine hooks) {
    Fibers::Fiber fiber(std::move(hooks), Fibers::FiberBucket::Manual);
    // The limit of 100 steps turns a hook that never finishes into a false result instead of a
    // test that hangs.
    for (int i = 0; i < 100 && !fiber.IsTerminated(); ++i) fiber.Step();
    return fiber.IsTerminated();
}

TEST_F(LevelReleaseTest, OnlyAChangeToTheMainMapRefreshesTheFeature) {
    auto owned = std::make_shared<screens_test::HooksOnlyFullScreenManager>();
    screens_test::HooksOnlyFullScreenManager& screens = *owned;
    Build();
    // The registration system is not kept. The trigger lives on in the registry, which is why the
    // hook still works after this statement.
    LevelReleaseSyncEventsRegistrationSystemBuilder(
        client->syncEventTriggerRegistry, owned,
        std::make_shared<Fablewick::LevelRelease::MainMapFlowOwnerTest>(
            [](const screens::IFullScreenOwner& owner) { return dynamic_cast<const LevelOwner*>(&owner) == nullptr; }))
        .Build();
    int safeMoments = 0;
    engine::Subscription counted = client->levelReleaseSyncEventProvider->SafeToSync().Subscribe([&] { ++safeMoments; });
    manager->Offer("r1", "level-release", Released(300), 3);

    auto map = std::make_shared<MainMapOwner>();
    auto level = std::make_shared<LevelOwner>();
    // The first owner is the one losing the screen and the second the one gaining it. Only the
    // gaining side decides, so leaving the map is not a safe moment.
    ASSERT_TRUE(RunToEnd(screens.pre.InvokeAll(std::make_shared<screens::ChangeInfo>(map, level))));
    EXPECT_EQ(safeMoments, 0) << "from the map to a level";
    EXPECT_TRUE(manager->log.empty());
    ASSERT_TRUE(RunToEnd(screens.pre.InvokeAll(std::make_shared<screens::ChangeInfo>(level, map))));
    EXPECT_EQ(safeMoments, 1) << "from a level to the map";
    EXPECT_EQ(manager->log, std::vector<std::string>{"activate r1"});
    // The trigger goes with the registry; the hook list must not call into it afterwards.
    system.reset();
    client.reset();
    // The screen manager still has its hook list, but the trigger behind it is gone. Running the
    // hooks must finish normally and not reach into the destroyed object.
    EXPECT_TRUE(RunToEnd(screens.pre.InvokeAll(std::make_shared<screens::ChangeInfo>(level, map))));
    // The manager may go before the trigger at the end of a run; the trigger then leaves nothing.
    Build();
    LevelReleaseSyncEventsRegistrationSystemBuilder(client->syncEventTriggerRegistry,
                                                    std::make_shared<screens_test::HooksOnlyFullScreenManager>(),
                                                    std::make_shared<Fablewick::LevelRelease::MainMapFlowOwnerTest>(
                                                        [](const screens::IFullScreenOwner&) { return true; }))
        .Build();
    // The screen manager was a temporary in the call above and the test holds no reference to it.
    // Dropping the registry and its trigger must work without it.
    client.reset();
}

TEST(LevelReleaseSyncTest, ATriggerRegisteredTwiceIsHeardOnce) {
    auto client = std::static_pointer_cast<LevelReleaseClientSystem>(LevelReleaseClientSystemBuilder().Build());
    auto trigger = std::make_shared<ManualTrigger>();
    auto other = std::make_shared<ManualTrigger>();
    client->syncEventTriggerRegistry->Register(trigger);
    // Registering the same trigger again must not add a second subscription, or one safe moment
    // would refresh the feature twice.
    client->syncEventTriggerRegistry->Register(trigger);
    client->syncEventTriggerRegistry->Register(other);
    int safeMoments = 0;
    engine::Subscription counted = client->levelReleaseSyncEventProvider->SafeToSync().Subscribe([&] { ++safeMoments; });
    trigger->trigger.Invoke();
    EXPECT_EQ(safeMoments, 1);
    other->trigger.Invoke();
    EXPECT_EQ(safeMoments, 2);

    engine::Event<> faded;
    // The fade trigger passes on an event it is given from outside, so that event is declared
    // first and outlives it.
    Fablewick::LevelRelease::FadeToBlackLevelReleaseSyncEventTrigger fade(faded);
    int fades = 0;
    engine::Subscription heard = fade.TriggerSync().Subscribe([&] { ++fades; });
    faded.Invoke();
    EXPECT_EQ(fades, 1);
}

TEST(LevelReleaseSyncTest, EveryLevelEndOfEveryPlayFlowIsASafeMoment) {
    saga_tutorials_test::FlowEvents events;
    auto trigger = std::make_shared<Fablewick::LevelRelease::LevelEndLevelReleaseSyncEventTrigger>(events);
    int heard = 0;
    engine::Subscription counted = trigger->TriggerSync().Subscribe([&] { ++heard; });
    // Both flows are created after the trigger and its subscription, so the trigger has to attach
    // itself to each new flow as it appears.
    auto first = events.NewFlow();
    auto second = events.NewFlow();
    ASSERT_TRUE(RunToEnd(first->LevelEndedHook().InvokeAll(nullptr)));
    ASSERT_TRUE(RunToEnd(second->LevelEndedHook().InvokeAll(nullptr)));
    EXPECT_EQ(heard, 2);
    // The flows keep their hook lists after the trigger is destroyed, so a level that ends later
    // must still complete its hooks.
    trigger.reset();
    EXPECT_TRUE(RunToEnd(first->LevelEndedHook().InvokeAll(nullptr))) << "a flow that outlives the trigger";
}

}  // namespace
