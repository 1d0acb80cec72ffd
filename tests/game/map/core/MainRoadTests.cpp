// The main road as the game composes it: both makers given to the saga core's builder, the flows
// they make, the services they refuse to go without, and the map's set-up asset.
#include "game/map/core/LevelVictory.h"
#include "game/map/core/MainRoad.h"
#include "services/analytics/events/RecordingAnalytics.h"
#include "tests/game/map/core/MainRoadFakes.h"
#include "game/screens/flows/FlowStack.h"
#include "game/screens/flows/FullScreenManager.h"
#include "tests/support/UniqueTestFolder.h"

#include <filesystem>
#include <fstream>

namespace main_road_test {
namespace {

// Never asked to play here: the flows are only made.
class UnusedPlayFlows : public LevelPlaying::IPlayFlowFactory {
public:
    std::shared_ptr<LevelPlaying::ICorePlayFlow> CreateCorePlayFlow(const levels::LevelProxy&,
                                                                     std::shared_ptr<LevelPlaying::IPlayFlowContext>) override {
        // This records a failure without throwing or stopping the test, so the caller still
        // receives the null below and has to cope with it.
        ADD_FAILURE() << "nothing plays in a composition test";
        return nullptr;
    }
};

// Fills the placement runner slot of the map's services without showing anything. Both runs hand
// back an empty coroutine and the category limits are dropped.
class NoPlacements : public placements::IPlacementRunner {
public:
    // The bool result is left unwritten, so a caller that reads it sees whatever it held before.
    Coroutine Run(const placements::BreakablePlacementIdentifier&, EnumeratorResult<bool>) override { return {}; }
    Coroutine Run(const placements::NonBreakablePlacementIdentifier&) override { return {}; }
    void SetOverrideCategoryViewLimit(placements::PlacementCategory, int) override {}
    void RemoveOverrideCategoryViewLimit(placements::PlacementCategory) override {}
    std::string RunningPlacementId() const override { return ""; }
};

// Makes a screen change that has no fade or wait of its own, which is enough to construct a
// full-screen manager.
class NoTransition : public screens::IFullScreenTransition {
public:
    Coroutine TransitionOut() override { return {}; }
    Coroutine TransitionIn() override { return {}; }
    void FullyOut() override {}
};

// Hands out complete sets of dependencies and services, so a test can start from a composition
// that is accepted and take one piece away. The gates, progression, popups and log belong to the
// fixture and are shared by all sets made in one test, while the other services are mostly new on
// each call.
class MainRoadTest : public saga_core_test::SagaCoreTest {
protected:
    // Neither flow factory maker is set here. UseMainRoad fills them in, and the refusal test
    // relies on finding them empty.
    SagaCoreDependencies Dependencies() {
        SagaCoreDependencies dependencies;
        dependencies.analytics = std::make_shared<VantrelModules::Analytics::RecordingAnalytics>();
        dependencies.gateManager = gates;
        dependencies.leaderBoards = std::make_shared<saga_core_test::RecordingLeaderboards>();
        dependencies.flowStack = std::make_shared<screens::FlowStack>();
        dependencies.fullScreenManager = std::make_shared<screens::FullScreenManager>(std::make_shared<NoTransition>());
        dependencies.account = account;
        dependencies.mapContent = facade->ContentServices();
        return dependencies;
    }
    MainRoadServices Services() {
        MainRoadServices services;
        services.playFlowFactory = std::make_shared<UnusedPlayFlows>();
        services.mainProgression = progression;
        // Both victories share this one view source, so what it scripts and logs is the same for a
        // level and for a gate.
        auto views = std::make_shared<ScriptedVictoryViews>(&log);
        // The views are the one collaborator given and the other four are null. That is enough
        // while the flows are made and not run; a test that plays a victory through would need
        // real ones.
        services.mainLevelVictory = std::make_shared<MainLevelVictory>(nullptr, nullptr, nullptr, views, nullptr);
        services.gateVictory = std::make_shared<GateVictory>(views, std::make_shared<RecordingGiftPresenter>(&log));
        services.mainMap.placementRunner = std::make_shared<NoPlacements>();
        services.mainMap.mapPopupManager = popups;
        // Dot 4 carries gate 0 and other dots answer -1, meaning no gate. So dot 3 leads to a
        // level flow and dot 4 can lead to a gate flow.
        services.mainMap.gateIndexOfDot = [](int dot) { return dot == 4 ? 0 : -1; };
        return services;
    }

    // The popup manager is reachable through a static instance, which would otherwise carry over
    // into the next test. The body runs before the members are destroyed, so the fixture's own
    // pointer is still held at this point.
    ~MainRoadTest() override { placements::MapPopupManager::ResetInstance(); }

    // Declared before the members below because they keep its address. Members are destroyed in
    // reverse order, so the log outlives those that write to it.
    Log log;
    std::shared_ptr<placements::IMapPopupManager> popups = MapPopupsSystemBuilder(nullptr).Build().mapPopupManager;
    std::shared_ptr<RecordingProgression> progression = std::make_shared<RecordingProgression>(&log);
    std::shared_ptr<OpeningGateManager> gates = std::make_shared<OpeningGateManager>(&log);
};

TEST_F(MainRoadTest, TheBuilderMakesTheGameFlowsThroughBothMakers) {
    SagaCoreDependencies dependencies = Dependencies();
    // This has to come before the builder, which takes its two factory makers from these
    // dependencies.
    UseMainRoad(dependencies, Services());
    std::shared_ptr<SagaCoreSystem> system = SagaCoreSystemBuilder(dependencies).Build();
    // Stops the test here if either factory is absent, since both are dereferenced below.
    ASSERT_TRUE(system->mainLevelsFlowFactory && system->mainMapFlowFactory);

    // The cast to the concrete type shows that the main road's maker was used, as the factory's
    // interface alone would not tell.
    auto level = std::dynamic_pointer_cast<MainLevelFlow>(
        system->mainLevelsFlowFactory->CreateMainLevelFlow(levels::LevelProxy(levels::MapIdentifier("Main"), std::vector<int>{2})));
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->Level().Index(), 2);
    EXPECT_NE(std::dynamic_pointer_cast<GateFlow>(system->mainLevelsFlowFactory->CreateGateFlow()), nullptr);

    // The map's dots start the flows of the same levels factory.
    auto map = std::dynamic_pointer_cast<MainMapFlow>(system->mainMapFlowFactory->CreateMainMapFlow());
    ASSERT_NE(map, nullptr);
    // Dot 3 now lies below the farthest dot and has no gate, while dot 4 is both the farthest dot
    // and the place of gate 0. The two lookups below therefore take different branches.
    progression->farthest = 4;
    EXPECT_NE(std::dynamic_pointer_cast<MainLevelFlow>(map->CreateFlowForDot(3)), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<GateFlow>(map->CreateFlowForDot(4)), nullptr) << "the gate at the farthest dot";
    // The first flow is still held by map, so its address cannot be reused and the comparison
    // really tells two objects apart.
    EXPECT_NE(system->mainMapFlowFactory->CreateMainMapFlow(), map) << "a new flow for every showing";
}

TEST_F(MainRoadTest, AMissingServiceIsRefusedBeforeAnythingIsMade) {
    // Each row clears one pointer and names it for the failure message. The lambdas capture
    // nothing, so they convert to plain function pointers. The first six rows clear a service and
    // the last four a dependency.
    const struct {
        const char* missing;
        void (*drop)(SagaCoreDependencies&, MainRoadServices&);
    } cases[] = {
        {"play flow", [](SagaCoreDependencies&, MainRoadServices& s) { s.playFlowFactory.reset(); }},
        {"progression", [](SagaCoreDependencies&, MainRoadServices& s) { s.mainProgression.reset(); }},
        {"level victory", [](SagaCoreDependencies&, MainRoadServices& s) { s.mainLevelVictory.reset(); }},
        {"gate victory", [](SagaCoreDependencies&, MainRoadServices& s) { s.gateVictory.reset(); }},
        {"placements", [](SagaCoreDependencies&, MainRoadServices& s) { s.mainMap.placementRunner.reset(); }},
        {"popups", [](SagaCoreDependencies&, MainRoadServices& s) { s.mainMap.mapPopupManager.reset(); }},
        {"gates", [](SagaCoreDependencies& d, MainRoadServices&) { d.gateManager.reset(); }},
        {"leaderboards", [](SagaCoreDependencies& d, MainRoadServices&) { d.leaderBoards.reset(); }},
        {"flow stack", [](SagaCoreDependencies& d, MainRoadServices&) { d.flowStack.reset(); }},
        {"full screen", [](SagaCoreDependencies& d, MainRoadServices&) { d.fullScreenManager.reset(); }},
    };
    for (const auto& c : cases) {
        // Both sets are rebuilt for each row, so a pointer cleared by one row is present again in
        // the next. Clearing gateManager drops this copy and leaves the fixture's gates alone.
        SagaCoreDependencies dependencies = Dependencies();
        MainRoadServices services = Services();
        c.drop(dependencies, services);
        EXPECT_THROW(UseMainRoad(dependencies, std::move(services)), std::invalid_argument) << c.missing;
        // A refusal must leave the dependencies as they were: if one maker were set before the
        // check threw, a caller could go on to build half a road.
        EXPECT_FALSE(dependencies.mainLevelsFlowFactoryMaker || dependencies.mainMapFlowFactoryMaker) << c.missing;
    }
}

TEST(MapSystemSetupAsset, ReadsTheCurveKeepsTheDefaultWhenMissingAndNamesABrokenAsset) {
    // The folder is the test's own, so no asset from elsewhere can be read and the first load
    // finds none.
    const std::filesystem::path folder = test_support::UniqueTestFolder("bubbles-map-setup");
    std::filesystem::create_directories(folder);
    engine::Engine engine;
    // The loader takes no path, so the data path must point at the folder before the first load.
    engine.application().dataPath = folder.string();
    // Opening the stream replaces the old content, and the temporary stream closes at the end of
    // the statement. The text is therefore on disk before the loader runs.
    const auto write = [&](const std::string& text) { std::ofstream(folder / "MapSystemSetup.json") << text; };

    // Nothing has been written yet, so this covers the absent file, which is not an error and
    // yields a usable curve.
    const MapSystemSetup missing = LoadMapSystemSetup();
    EXPECT_EQ(missing.AvatarMoveCurve().Evaluate(1.0f), 1.0f) << "the default curve";

    // A key is a list of four numbers, the first being its time. Two keys at 0 and 0.5 make the
    // last key's time 0.5, which also differs from the default curve.
    write(R"({"avatarMoveCurve": [[0, 0, 0, 0], [0.5, 1, 0, 0]]})");
    const MapSystemSetup read = LoadMapSystemSetup();
    ASSERT_EQ(read.AvatarMoveCurve().keys().size(), 2u);
    EXPECT_EQ(read.AvatarMoveCurve().keys().back().time, 0.5f);

    // In order: text that does not parse, a number in place of the list, a list without keys, a
    // key with two numbers in place of four, and a key holding a string. An empty list is refused
    // and does not fall back to the default.
    const char* broken[] = {"{not json", R"({"avatarMoveCurve": 3})", R"({"avatarMoveCurve": []})", R"({"avatarMoveCurve": [[0, 0]]})",
                            R"({"avatarMoveCurve": [[0, "a", 0, 0]]})"};
    for (const char* text : broken) {
        write(text);
        try {
            LoadMapSystemSetup();
            // Reached when the loader did not throw. The catch below takes runtime_error, so an
            // exception outside that family escapes and fails the test as well.
            ADD_FAILURE() << "accepted " << text;
        } catch (const std::runtime_error& error) {
            // The message must name the asset, so that whoever edits the file can tell which one
            // is broken.
            EXPECT_NE(std::string(error.what()).find("MapSystemSetup"), std::string::npos) << error.what();
        }
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace main_road_test
