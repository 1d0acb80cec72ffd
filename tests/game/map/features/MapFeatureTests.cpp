// The base of timed features with a map of their own: its start, session-start and end popups,
// the side button's countdown and tap, the participation flag and its merge; the hard levels' map
// refresher; the level release reaching the main map view.
#include <gtest/gtest.h>

#include "core/fibers/Fiber.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/map/core/MapFlow.h"
#include "game/map/features/mapfeature/HardLevelsMapRefresher.h"
#include "game/map/features/mapfeature/LevelReleaseMapViewEvents.h"
#include "game/map/features/mapfeature/MapFeaturePopups.h"
#include "game/map/features/mapfeature/MapFeatureSideButton.h"
#include "game/screens/flows/FlowStack.h"
#include "services/liveops/features/RegisterLiveopsFeaturesTypes.h"
#include "tests/game/map/core/SagaCoreFakes.h"
#include "tests/game/progression/liveops/FakeFeatureManager.h"
#include "tests/game/screens/flows/hooks/HooksOnlyFullScreenManager.h"

namespace map_feature_test {
namespace {

using namespace VantrelModules::MapFeature;
using liveops_test::FakeFeatureManager;
using Log = std::vector<std::string>;
namespace FM = VantrelModules::FeatureManager;
namespace JSON = VantrelModules::JSON;

// Adds nothing but a type name of its own; the participation flag the tests read is inherited from
// MapFeatureInstanceCustomData.
struct RaceInstanceData : MapFeatureInstanceCustomData {
    static constexpr std::string_view QualifiedName = "Tests.MapFeature.RaceInstanceData";
};
struct RaceMetaData : FM::FeatureMetaData {
    static constexpr std::string_view QualifiedName = "Tests.MapFeature.RaceMetaData";
};

// The concrete feature's side: logs what the base asks of it; the start views answer `goToMap`.
class RaceProvider : public IMapFeatureProvider {
public:
    explicit RaceProvider(Log& log) : log(log) {}
    void SwitchToFeatureMapView() override { log.push_back("to race map"); }
    void SwitchToMainMapView() override { log.push_back("to main map"); }
    // The end view asks the player nothing, so it passes an empty result and a fixed false; the
    // shared View body still calls Set on it.
    Fibers::Coroutine ShowFeatureEndedView() override { return View(log, "end view", {}, false); }
    Fibers::Coroutine ShowFeatureStartView(Fibers::EnumeratorResult<bool> result) override { return View(log, "start view", result, goToMap); }
    Fibers::Coroutine ShowFeatureStartSessionView(Fibers::EnumeratorResult<bool> result) override {
        return View(log, "session view", result, goToMap);
    }
    void Save() override { log.push_back("save"); }
    bool goToMap = false;

private:
    // The name is logged before the yield and the answer is set after it, so a caller gets the
    // choice only by driving the coroutine to its end. `name` and `result` are taken by value and
    // live in the coroutine's frame, while `log` is a reference and has to outlive every view.
    static Fibers::Coroutine View(Log& log, std::string name, Fibers::EnumeratorResult<bool> result, bool choice) {
        log.push_back(name);
        co_yield nullptr;
        result.Set(choice);
    }
    Log& log;
};

class RaceHandler : public MapFeatureHandlerOf<RaceInstanceData, RaceMetaData, FM::FeatureTypeCustomData> {
public:
    // Both initialisers read the parameter `log`, which hides the member here. That matters
    // because `provider` is declared before the member `log` and so is built first, when the
    // member reference is not bound yet.
    RaceHandler(FM::IFeatureManager& manager, Log& log) : MapFeatureHandlerOf(manager), provider(log), log(log) {}
    std::string GetTimeLeftAsText() override { return std::to_string(featureManager.GetStabilizedTimeLeftToFeatureDurationEnd(*this)) + "s"; }
    void FeatureRemovedFromDashboard(const std::shared_ptr<FM::ActivatedFeatureInstanceData>&) override {}
    std::string FeatureType() const override { return "race"; }
    bool AllowMultipleFeatureInstances() const override { return false; }
    std::int32_t MetaDataVersion() const override { return 1; }
    JSON::HashtablePtr UpgradeMetaData(JSON::HashtablePtr metaData, std::int32_t, std::int32_t) override { return metaData; }
    std::shared_ptr<RaceInstanceData> NewFeatureInstanceCustomData(const std::shared_ptr<FM::FeatureData>&) override {
        return std::make_shared<RaceInstanceData>();
    }
    std::shared_ptr<FM::FeatureTypeCustomData> NewFeatureTypeCustomData() override { return std::make_shared<FM::FeatureTypeCustomData>(); }

    RaceProvider provider;

protected:
    IMapFeatureProvider& MapFeatureProvider() override { return provider; }
    void FadedToBlackSwitchingToFeatureMapView() override { log.push_back("faded into race map"); }
    void FadedToBlackSwitchingToMainMapView() override { log.push_back("faded into main map"); }
    // Logs and leaves the data alone, so whatever IsParticipating holds after a merge was put
    // there by the base handler.
    void MergeFeatureInstanceStatesImplementor(RaceInstanceData&, const RaceInstanceData*, const RaceInstanceData*) override {
        log.push_back("own merge");
    }
    void MergeFeatureTypeStateImplementor(FM::FeatureTypeCustomData&, const FM::FeatureTypeCustomData*,
                                          const FM::FeatureTypeCustomData*) override {}

private:
    Log& log;
};

// The concrete popups: shown while `wanted`.
template <class Base>
class RacePopup : public Base {
public:
    explicit RacePopup(std::shared_ptr<MapFeatureHandler> handler) : Base(std::move(handler)) {}
    // Starts true, so each popup is held back only by the base's own conditions until a test turns
    // this off.
    bool wanted = true;

protected:
    bool ShouldShowPopup() override { return wanted; }
};
class RaceStartPopup : public RacePopup<MapFeatureStartPopup> {
    using RacePopup::RacePopup;
};
class RaceSessionPopup : public RacePopup<MapFeatureSessionStartPopup> {
    using RacePopup::RacePopup;
};
class RaceEndPopup : public RacePopup<MapFeatureEndPopup> {
    using RacePopup::RacePopup;
};

// The concrete check below agrees to everything, so a false from VisibilityChecker can only come
// from the base button's own conditions.
class RaceButton : public MapFeatureSideButton {
public:
    // Not owned. AddComponent builds the button without arguments, so the test sets this
    // afterwards and before it first asks about visibility.
    RaceHandler* handler = nullptr;

protected:
    bool VisibilityCheckerImplementor(const std::any&) override { return true; }
    MapFeatureHandler* GetMapFeatureHandler() override { return handler; }
};

class MapFeatureTest : public ::testing::Test {
protected:
    // The handler is registered with the manager first, then one popup of each class is created on
    // it. A test that creates another popup of any of these classes gets an exception.
    MapFeatureTest() {
        manager.RegisterFeatureHandler(handler);
        start = MapFeaturePopupBase::Create<RaceStartPopup>(popups, handler);
        session = MapFeaturePopupBase::Create<RaceSessionPopup>(popups, handler);
        end = MapFeaturePopupBase::Create<RaceEndPopup>(popups, handler);
    }
    // One popup point: every popup asked, then each flow's silent actions and popups run.
    Log RunPoint() {
        // The log is shared by the whole fixture, so clearing it here makes the returned copy hold
        // the entries of this point alone.
        log.clear();
        std::vector<std::shared_ptr<placements::PopupFlow>> flows;
        for (const auto& popup : std::vector<std::shared_ptr<placements::IMapPopup>>{start, session, end}) {
            // Each popup gets a flow of its own, and all three are asked before any flow runs.
            // What one popup's coroutine does, such as switching to the race map, therefore cannot
            // change the answer another popup gives at the same point.
            flows.push_back(std::make_shared<placements::PopupFlow>(popup));
            popup->TryShowPopup(-1, *flows.back());
        }
        for (const auto& flow : flows) {
            for (const auto& action : flow->GetSilentActions()) action();
            for (Fibers::Coroutine& coroutine : flow->GetPopups()) {
                Fibers::Fiber fiber(std::move(coroutine), Fibers::FiberBucket::Manual);
                // The fiber is stepped by hand and at most 50 times, so a view that never finishes
                // fails the expectation below instead of hanging the test run.
                for (int i = 0; i < 50 && !fiber.IsTerminated(); ++i) fiber.Step();
                EXPECT_TRUE(fiber.IsTerminated());
            }
        }
        return log;
    }
    // The race is over once manager.serverTime reaches `end`: with the default, a test ends it by
    // setting the server time to 5000. The activation and deactivation entries in manager.log
    // carry `id`.
    void OfferRace(std::int64_t end = 5000, const std::string& id = "race-1") { manager.Offer(id, "race", JSON::Hashtable::Make(), 1, 0, end); }
    RaceInstanceData* Data() { return static_cast<RaceInstanceData*>(handler->MapFeatureCustomData()); }

    // The order of these members matters. The handler's initialiser takes `manager` and `log` by
    // reference, so both are declared before it, and destruction in reverse order keeps them alive
    // until the handler's last owner in the fixture is gone.
    Log log;
    FakeFeatureManager manager;
    std::shared_ptr<RaceHandler> handler = std::make_shared<RaceHandler>(manager, log);
    placements::MapPopupManager popups{nullptr, nullptr};
    std::shared_ptr<RaceStartPopup> start;
    std::shared_ptr<RaceSessionPopup> session;
    std::shared_ptr<RaceEndPopup> end;
};

TEST_F(MapFeatureTest, TheStartPopupActivatesTheOfferAndGoesToTheMapWhenChosen) {
    EXPECT_EQ(RunPoint(), Log{}) << "nothing offered";
    OfferRace();
    // One switch answers both the start view and the session view, so the second point below also
    // ends on the race map.
    handler->provider.goToMap = true;
    EXPECT_EQ(RunPoint(), (Log{"start view", "save", "to race map"}));
    // RunPoint clears the fixture's log but not the manager's, so this covers every activation
    // since the fixture was built and shows there was exactly one.
    EXPECT_EQ(manager.log, Log{"activate race-1"});
    EXPECT_TRUE(handler->IsParticipating());
    EXPECT_EQ(RunPoint(), (Log{"session view", "save", "to race map"})) << "a running instance is not offered again";
}

TEST_F(MapFeatureTest, DecliningTheStartLeavesThePlayerOutOfIt) {
    OfferRace();
    handler->provider.goToMap = false;
    // Only the view is logged: a refusal leads to no save and no change of map.
    EXPECT_EQ(RunPoint(), Log{"start view"});
    EXPECT_FALSE(handler->IsParticipating());
    // With the session popup silenced and the race still within its time, only the start popup
    // could speak, and it does not ask again after a refusal.
    session->wanted = false;
    EXPECT_EQ(RunPoint(), Log{});
}

TEST_F(MapFeatureTest, TheEndViewIsForParticipantsOnly) {
    struct Case {
        bool participated;
        Log shown;
    };
    // Both rounds use the same fixture, so each one cleans up after itself at the end of the loop
    // body.
    for (const Case& c : {Case{true, {"end view"}}, Case{false, {}}}) {
        const std::string id = c.participated ? "race-1" : "race-2";
        OfferRace(5000, id);
        // Activated straight through the manager, without the start view, so the player counts as
        // a participant only if the next line switches to the race map.
        ASSERT_NE(manager.ActivateFeature(*handler), nullptr);
        if (c.participated) handler->SwitchToFeatureMapView();
        // The session popup would otherwise be free to add its own view to the log being compared.
        session->wanted = false;
        manager.serverTime = 5000;  // time is up
        EXPECT_EQ(RunPoint(), c.shown) << c.participated;
        EXPECT_FALSE(manager.HasActiveFeature(*handler)) << "ended at the first popup point after its time";
        // The instance is deactivated in both rounds. Participation decides only whether the end
        // view is shown on the way.
        EXPECT_EQ(manager.log, (Log{"activate " + id, "deactivate " + id}));
        // Puts the clock back and drops the old offer. Without this the second race, which also
        // ends at 5000, would be over before it was activated, and the manager's log would still
        // hold the first round's entries.
        manager.serverTime = 1000;
        manager.available.clear();
        manager.log.clear();
    }
}

TEST_F(MapFeatureTest, SwitchingWithoutARunningInstanceDoesNothingAndTheSafePointActsOnce) {
    // Nothing has been offered or activated yet, so the request is dropped without even a save.
    handler->SwitchToFeatureMapView();
    EXPECT_EQ(log, Log{});
    OfferRace();
    manager.ActivateFeature(*handler);
    handler->SwitchToFeatureMapView();
    handler->SwitchToMainMapView();
    log.clear();
    handler->FadeToBlack();
    // Both requests wait for the fade. The main map is served first although it was asked for
    // second, so the order is fixed and does not follow the order of the calls.
    EXPECT_EQ(log, (Log{"faded into main map", "faded into race map"}));
    log.clear();
    // The first fade used up both requests, so a second one finds nothing waiting.
    handler->FadeToBlack();
    EXPECT_EQ(log, Log{});
}

TEST_F(MapFeatureTest, TakingPartMergesToTrueWhenEitherCopyTookPart) {
    struct Case {
        bool current, cloud, merged;
    };
    for (const Case& c : {Case{true, false, true}, Case{false, true, true}, Case{false, false, false}}) {
        // Fresh objects in every round, so a true from one case cannot leak into the next. In the
        // second case current is false and cloud is true, and the merged flag comes out true.
        RaceInstanceData toMerge, current, cloud;
        current.IsParticipating = c.current;
        cloud.IsParticipating = c.cloud;
        handler->MergeFeatureInstanceStates(toMerge, &current, &cloud);
        EXPECT_EQ(toMerge.IsParticipating, c.merged);
    }
    // The concrete feature's merge is called too, and nothing is logged after it.
    EXPECT_EQ(log.back(), "own merge");
}

TEST(MapFeatureStoredFormTest, TakingPartIsStoredAsIpAndTheRewardFlagIsNot) {
    // Encoding and decoding go through reflected types, so the liveops types and the map feature
    // types are both registered before any data is touched.
    core::reflection::ScopedRegistry registry;
    FM::RegisterLiveopsFeaturesTypes(registry.Get());
    RegisterMapFeatureTypes(registry.Get());
    auto data = std::make_shared<MapFeatureInstanceCustomData>();
    // Both flags are set, so a missing entry in the table means the flag is not stored, not that
    // it merely had its default value.
    data->IsParticipating = true;
    data->RewardClaimed = true;
    JSON::HashtablePtr table = FM::CustomDataClasses::Encode<FM::FeatureInstanceCustomData>(data);
    EXPECT_TRUE(table->getBool("ip"));
    EXPECT_FALSE(table->ContainsKey("RewardClaimed"));
    auto read = std::dynamic_pointer_cast<MapFeatureInstanceCustomData>(FM::CustomDataClasses::Decode<FM::FeatureInstanceCustomData>(
        core::reflection::TypeOf<MapFeatureInstanceCustomData>(), table));
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->IsParticipating);
    // It was true when encoded and comes back false, because the table carries nothing to restore
    // it from.
    EXPECT_FALSE(read->RewardClaimed);
}

TEST_F(MapFeatureTest, ASecondPopupOfOneClassIsRefused) {
    try {
        // The fixture's constructor has already created a RaceEndPopup on the same popup manager,
        // so this is the second one.
        MapFeaturePopupBase::Create<RaceEndPopup>(popups, handler);
        ADD_FAILURE() << "no error";
    } catch (const std::logic_error& error) {
        // rfind with a start position of 0 can match only at index 0, so this checks the beginning
        // of the message and leaves the rest of it free.
        EXPECT_EQ(std::string(error.what()).rfind("Popup is already registered: ", 0), 0u) << error.what();
    }
}

TEST_F(MapFeatureTest, TheSideButtonHidesAtZeroAndATapThenDoesNothing) {
    engine::Engine engine;
    engine::GameObject* object = engine.CreateGameObject("RaceButton");
    auto* button = object->AddComponent<RaceButton>();
    button->handler = handler.get();
    engine.Step(0.1f);
    EXPECT_FALSE(button->VisibilityChecker(std::any())) << "nothing runs";

    // Ends at 1010 rather than the default, so that the test can later put the clock exactly on
    // the end.
    OfferRace(1010);
    manager.ActivateFeature(*handler);
    EXPECT_TRUE(button->VisibilityChecker(std::any()));
    button->RaiseClicked();
    EXPECT_EQ(log, (Log{"save", "to race map"}));

    log.clear();
    manager.serverTime = 1010;
    // No popup point has run, so nothing has deactivated the race. The button is hidden by the
    // time left, 1010 - 1010 = 0, and not by the instance being gone.
    EXPECT_TRUE(manager.HasActiveFeature(*handler)) << "still activated";
    EXPECT_FALSE(button->VisibilityChecker(std::any()));
    button->RaiseClicked();
    EXPECT_EQ(log, Log{}) << "a tap when the time is up";
}

// A map flow that is only its identity: the refresher is told of it, never runs it.
class QuietMapFlow : public VantrelModules::SagaCore::MapFlow {
public:
    using MapFlow::MapFlow;
    int GetFarthestUnlockedDotIndex() override { return 0; }
    FriendsAvatarInfos CreateFriendsAvatarInfos() override { return {}; }
    std::optional<VantrelModules::SagaCore::SagaAvatarInfo> CreateMeAvatarInfo() override { return std::nullopt; }

protected:
    Fibers::Coroutine PostPlayFlowSequence(int) override { co_return; }
    Fibers::Coroutine AfterScreenAcquired() override { co_return; }
    void AfterScreenLost() override {}
    std::shared_ptr<screens::IFlow> CreateFlowForDot(int) override { return nullptr; }
};

class FakeHardLevels : public VantrelModules::HardLevels::IHardLevels {
public:
    // Hands out a view of the event below, which lets a test raise the change itself.
    engine::EventView<> OnHardLevelsChanged() override { return changed; }
    bool IsLevelHard(const levels::LevelProxy&) override { return false; }
    engine::Event<> changed;
};

class HardLevelsMapRefresherTest : public saga_core_test::SagaCoreTest {};

TEST_F(HardLevelsMapRefresherTest, TheMainMapRedrawsOnAChangeOnlyWhileItsViewsExist) {
    screens_test::HooksOnlyFullScreenManager screens;
    screens::FlowStack stack;
    auto flow = std::make_shared<QuietMapFlow>(levels::MapIdentifier("Main"), facade, screens, stack);
    auto hard = std::make_shared<FakeHardLevels>();
    int refreshes = 0;
    // The redraw is passed in as a callback, so the test can count calls in place of real redraws.
    Fablewick::HardLevels::HardLevelsMapRefresher refresher(hard, [&](auto&) { ++refreshes; });
    auto main = facade->CreateMapContentController(levels::MapIdentifier("Main"));
    auto other = facade->CreateMapContentController(levels::MapIdentifier("Race"));

    hard->changed.Invoke();
    EXPECT_EQ(refreshes, 0) << "no map yet";
    // The plugin is told of every map's views, so it has to tell them apart by identifier; views
    // of "Race" must not count as the main map's.
    refresher.ViewsCreated(levels::MapIdentifier("Race"), *other, *flow);
    hard->changed.Invoke();
    EXPECT_EQ(refreshes, 0) << "another map";
    refresher.ViewsCreated(levels::MapIdentifier("Main"), *main, *flow);
    hard->changed.Invoke();
    EXPECT_EQ(refreshes, 1);
    refresher.ViewsDestroyed(levels::MapIdentifier("Main"), *main);
    hard->changed.Invoke();
    EXPECT_EQ(refreshes, 1) << "views destroyed";

    // The builder's effect is seen on the facade: the refresher it made is the last map plugin
    // there.
    Fablewick::HardLevels::HardLevelsMapPluginSystemBuilder(facade, hard).Build();
    ASSERT_FALSE(facade->MapPlugins().empty());
    EXPECT_NE(dynamic_cast<Fablewick::HardLevels::HardLevelsMapRefresher*>(facade->MapPlugins().back().get()), nullptr);
    // Takes the built plugin out of the fixture's facade, which lives longer than the local fakes
    // of this test.
    facade->MapPlugins().clear();
}

class ActivationStub : public VantrelModules::LevelRelease::ILevelReleaseFeatureActivation {
public:
    void RefreshFeatureState() override {}
    engine::EventView<InstancePtr> FeatureActivated() override { return activated; }
    engine::EventView<InstancePtr> FeatureDeactivated() override { return deactivated; }
    // Two separate events, so a test can tell which of them is passed on.
    engine::Event<InstancePtr> activated, deactivated;
};

TEST(LevelReleaseMapViewEventsTest, AnActivationReachesTheMainMapView) {
    ActivationStub activation;
    Fablewick::LevelRelease::LevelReleaseMapViewEvents events(activation);
    VantrelModules::SagaCore::MainMapViewServices services;
    // The view does not know the activation service; it gets the event through this services
    // struct, which Fill completes.
    events.Fill(services);
    ASSERT_TRUE(services.levelReleaseActivated);
    int heard = 0;
    engine::Subscription listening = services.levelReleaseActivated->Subscribe([&] { ++heard; });
    // The listener takes no argument, so a null instance is enough: only the fact of an activation
    // travels on.
    activation.activated.Invoke(nullptr);
    EXPECT_EQ(heard, 1);
    activation.deactivated.Invoke(nullptr);
    // Still 1, since a deactivation is not forwarded.
    EXPECT_EQ(heard, 1);
}

}  // namespace
}  // namespace map_feature_test
