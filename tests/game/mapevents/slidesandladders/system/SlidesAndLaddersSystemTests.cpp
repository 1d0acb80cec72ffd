// The event put together: the builder's popups and the handler's map side, the map flow the
// provider pushes for an active instance only, progressions that always agree, and the start
// view's closing value.
#include "game/mapevents/slidesandladders/system/SlidesAndLaddersSystem.h"

#include "game/map/core/MapFacade.h"
#include "game/mapevents/slidesandladders/views/SlidesAndLaddersPopups.h"
#include "runtime/json/MiniJSON.h"
#include "services/localisation/L.h"
#include "tests/game/mapevents/slidesandladders/flow/SnlFlowFakes.h"
#include "tests/game/screens/placements/MapPopupFakes.h"
#include "tests/services/liveops/features/manager/ManagerFakes.h"
#include "tests/support/BracketLocalization.h"

namespace snl_system_test {

using namespace snl_flow_test;
namespace lp = VantrelModules::PuzzleCore::LevelPlaying;

// Saving does nothing, so state set in these tests lives only in memory.
class NoSave final : public SNL::ISlidesAndLaddersSave {
public:
    void Save() override {}
};

// Gives a null flow for any level, so tests on this fixture must stop short of starting one.
class NoPlayFlows final : public lp::IPlayFlowFactory {
public:
    std::shared_ptr<lp::ICorePlayFlow> CreateCorePlayFlow(const levels::LevelProxy&, std::shared_ptr<lp::IPlayFlowContext>) override { return nullptr; }
};

// Wires one handler, one level map and one config into the rewards factory, the system and the
// manager, so the parts can be checked against each other. No feature is active after
// construction; a test calls Activate() when it wants one.
class SnlSystemTest : public features_test::ManagerTest {
public:
    SnlSystemTest() {
        // The localisation runtime is static, so the destructor has to clear it again.
        VantrelModules::Localization::L::SetRuntime(std::make_shared<test_support::BracketLocalization>());
        // The reward and event types are described in the manager's registry before the handler is
        // built and before Activate() offers metadata holding a reward.
        game::ItemAmount::Describe(types.registry.Get());
        SNL::RegisterSlidesAndLaddersTypes(types.registry.Get());
        SNL::SlidesAndLaddersHandlerServices services;
        services.featureManager = manager;
        services.levelDatabase = levelsMap;
        services.save = std::make_shared<NoSave>();
        services.config = config;
        services.userSettings = settings;
        handler = std::make_shared<SNL::SlidesAndLaddersHandler>(services);
        // Sets the time that the feature window in Activate() is chosen around: 1000 lies between
        // 100 and 8200.
        manager->ServerTimeUpdated(1000);
        manager->RegisterFeatureHandlers({handler});

        SNL::SlidesAndLaddersRewardsParts parts;
        parts.handler = handler;
        parts.levelDatabase = levelsMap;
        parts.config = config;
        parts.inventory = std::make_shared<RecordingInventory>();
        parts.rewardFlow = std::make_shared<RecordingRewardFlow>();
        SNL::SlidesAndLaddersSystemServices system;
        system.handler = handler;
        system.config = config;
        system.farthestCompletedLevelHumanNumber = [] { return 40; };
        system.factory.levelDatabase = levelsMap;
        // The parts are moved into the factory, so they must be complete by this point.
        system.factory.rewards = std::make_shared<SNL::SlidesAndLaddersRewardsFactory>(std::move(parts));
        system.factory.userSettings = settings;
        system.factory.lives = std::make_shared<FakeLives>();
        system.factory.playLevelFacade = std::make_shared<NoPlayFlows>();
        system.factory.mapFacade = facade;
        // The screen manager and the flow stack are passed as raw pointers to fixture members, so
        // the built system must not be used after they are gone. The destructor releases it first.
        system.factory.fullScreenManager = &screens;
        system.factory.flowStack = &stack;
        system.factory.wheelSlots = {{1, ""}, {2, ""}};
        // Each request gets the same recording stage. The lambda holds the fixture's this, another
        // reason for the system to go before the fixture does.
        system.factory.createStage = [this](SNL::ISlidesAndLaddersControllerFactory&) { return stage; };
        // Build is given the popup list to fill, which is how the tests see what was registered.
        // The services are moved in and not used again.
        built = SNL::SlidesAndLaddersSystemBuilder::Build(std::move(system), popups);
    }
    ~SnlSystemTest() override {
        // The system goes before the handler it was built around, and both go before the manager,
        // which belongs to the base class.
        built.reset();
        handler.reset();
        VantrelModules::Localization::L::SetRuntime(nullptr);
    }
    void Activate() {
        // The window runs from 100 to 8200, which is 7200 past the server time set in the
        // constructor.
        auto feature = Feature("snl-1", "slides-and-ladders", 100, 1000 + 7200);
        feature->MetaData = VantrelModules::JSON::MiniJSON::jsonDecode(R"({"Rewards":[{"Type":"Coin","Amount":100}]})").asHashtable();
        feature->MetaVersion = 1;
        Offer({feature});
        // An ASSERT in a helper leaves only the helper. The test is marked failed but carries on
        // after Activate().
        ASSERT_TRUE(manager->ActivateFeature(*handler));
    }

    // Declared before levelsMap, whose initializer uses it; members are built in the order they
    // are declared.
    levels::testing::LevelDataRun levelData;
    std::shared_ptr<MovesLevels> levelsMap = std::make_shared<MovesLevels>(20, levelData);
    std::shared_ptr<Held<SNL::SlidesAndLaddersConfig>> config = std::make_shared<Held<SNL::SlidesAndLaddersConfig>>();
    std::shared_ptr<RecordingStage> stage = std::make_shared<RecordingStage>();
    std::shared_ptr<VantrelModules::SagaCore::MapFacade> facade = std::make_shared<VantrelModules::SagaCore::MapFacade>(
        nullptr, std::make_shared<VantrelModules::SagaCore::AssetModel>(), VantrelModules::SagaCore::MapContentServices{});
    screens::FullScreenManager screens{std::make_shared<event_map_test::NoTransition>()};
    event_map_test::RecordingStack stack;
    map_popups_test::KeepingPopups popups;
    std::shared_ptr<SNL::SlidesAndLaddersHandler> handler;
    std::shared_ptr<SNL::SlidesAndLaddersSystem> built;
};

TEST_F(SnlSystemTest, TheBuilderRegistersThePopupsAndTheHandlerOpensTheEventMapOnlyForAnActiveInstance) {
    // The three lines below index the list, so a wrong count has to end the test here. The order
    // is checked as well: end, session start, start.
    ASSERT_EQ(popups.popups.size(), 3u);
    EXPECT_TRUE(std::dynamic_pointer_cast<SNL::SlidesAndLaddersEndPopup>(popups.popups[0]));
    EXPECT_TRUE(std::dynamic_pointer_cast<SNL::SlidesAndLaddersSessionStartPopup>(popups.popups[1]));
    EXPECT_TRUE(std::dynamic_pointer_cast<SNL::SlidesAndLaddersStartPopup>(popups.popups[2]));
    EXPECT_EQ(built->Handler, handler);

    // With no instance active the factory refuses and nothing reaches the stack. Only then does
    // the test activate one, so the single push counted later belongs to the active instance.
    EXPECT_FALSE(built->GetControllerFactory()->CreateAndPushMapFlow());
    EXPECT_TRUE(stack.pushed.empty());
    Activate();
    // Goes through the handler, not the factory. The fixture gave the handler no map side of its
    // own, so a push here shows that the builder connected one.
    handler->SwitchToFeatureMapView();
    ASSERT_EQ(stack.pushed.size(), 1u);
    const auto map = std::dynamic_pointer_cast<SNL::SlidesAndLaddersMapFlow>(stack.pushed[0]);
    ASSERT_TRUE(map);
    // The test never sets this flag itself; going to the event map is what marks the player as
    // taking part.
    EXPECT_TRUE(handler->InstanceCustomData()->IsParticipating);
    EXPECT_EQ(map->MapIdentifier(), levels::MapIdentifier("SlidesAndLadders"));
    EXPECT_EQ(handler->ActiveInstanceId(), std::optional<std::string>("snl-1"));
}

TEST_F(SnlSystemTest, TwoProgressionsAlwaysAgreeAndFollowTheActiveInstance) {
    const auto factory = built->GetControllerFactory();
    // Both progressions are fetched before any instance exists. They must read the state when
    // asked, because a copy taken here would miss everything set after activation.
    const auto first = factory->GetFeatureProgression();
    const auto second = factory->GetFeatureProgression();
    // Without an active instance the index reads 0 and the call does not fail.
    EXPECT_EQ(first->FarthestUnlockedLevelIndex(), 0);
    Activate();
    first->SetFarthestUnlockedLevelIndex(6);
    first->SetCompletedLevels({2, 5});
    EXPECT_EQ(second->FarthestUnlockedLevelIndex(), 6);
    EXPECT_EQ(second->CompletedLevels(), (std::vector<std::int32_t>{2, 5}));
    // The write must land in the instance's own data, not just in something the two progressions
    // share.
    EXPECT_EQ(handler->InstanceCustomData()->FarthestUnlockedLevelIndex, 6);
}

TEST(SnlMapFeatureProviderTest, OnlyAStartViewClosedWithOneOpensTheEventMap) {
    struct Case {
        const char* what;
        std::any closing;
        bool play;
    };
    // Only an int holding 1 means play. The empty value and the string "1" also check that a
    // mismatched type gives false and does not throw, as a by-value any_cast would.
    const Case cases[] = {{"dismissed", std::any(0), false}, {"continued", std::any(1), true}, {"closed by a screen switch", std::any(), false},
                          {"another kind of value", std::any(std::string("1")), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(SNL::SlidesAndLaddersMapFeatureProvider::ChoseToPlay(c.closing), c.play);
    }
}

}  // namespace snl_system_test
