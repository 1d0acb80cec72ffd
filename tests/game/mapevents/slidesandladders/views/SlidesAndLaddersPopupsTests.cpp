// The event's three map popups over the real feature manager: the start waits for the main map's
// progress, the session-start reminder runs once per app session, and the end of an expired
// event shows its view only to a player who took part, deactivating it either way.
#include "game/mapevents/slidesandladders/views/SlidesAndLaddersPopups.h"

#include "core/fibers/Fiber.h"
#include "game/mapevents/slidesandladders/model/SlidesAndLaddersHandler.h"
#include "runtime/json/MiniJSON.h"
#include "tests/game/mapevents/slidesandladders/SlidesAndLaddersFakes.h"
#include "tests/services/liveops/features/manager/ManagerFakes.h"

namespace snl_popups_test {

using namespace snl_test;
namespace FM = VantrelModules::FeatureManager;

// Records the views asked for; each closes at once with the answer set.
class RecordingMapSide final : public VantrelModules::MapFeature::IMapFeatureProvider {
public:
    void SwitchToFeatureMapView() override { calls.push_back("map"); }
    void SwitchToMainMapView() override { calls.push_back("main"); }
    // Records the call when the coroutine body runs, then finishes without waiting, so the list
    // shows views that were really run and not merely queued.
    Fibers::Coroutine ShowFeatureEndedView() override {
        calls.push_back("end");
        co_return;
    }
    // The answer is written before the coroutine ends, so the popup waiting on it can read it as
    // soon as the view closes. With goToMap true, the popup goes on to the event map.
    Fibers::Coroutine ShowFeatureStartView(Fibers::EnumeratorResult<bool> result) override {
        calls.push_back("start");
        result.value() = goToMap;
        co_return;
    }
    Fibers::Coroutine ShowFeatureStartSessionView(Fibers::EnumeratorResult<bool> result) override {
        calls.push_back("session");
        result.value() = goToMap;
        co_return;
    }
    void Save() override {}
    std::vector<std::string> calls;
    bool goToMap = true;
};

class SaveNothing final : public SNL::ISlidesAndLaddersSave {
public:
    void Save() override {}
};

// Runs the popups against a real feature manager and handler, with only the map side and the save
// replaced. A test offers a feature, asks a popup whether it wants to run, runs the flow, then
// reads side->calls.
class SlidesAndLaddersPopupsTest : public features_test::ManagerTest {
public:
    SlidesAndLaddersPopupsTest() {
        game::ItemAmount::Describe(types.registry.Get());
        SNL::RegisterSlidesAndLaddersTypes(types.registry.Get());
        SNL::SlidesAndLaddersHandlerServices services;
        services.featureManager = manager;
        services.levelDatabase = std::make_shared<FakeLevels>(levels::testing::MakeDatabase({}, "SlidesAndLadders"), std::set<int>{});
        services.save = std::make_shared<SaveNothing>();
        services.config = config;
        services.userSettings = settings;
        // The map side is given straight to the handler, so the popups' view requests and map
        // switches end up in one ordered list.
        services.mapFeatureProvider = side;
        handler = std::make_shared<SNL::SlidesAndLaddersHandler>(services);
        manager->ServerTimeUpdated(1000);
        manager->RegisterFeatureHandlers({handler});
        // Config is shared with the handler, so setting it after construction still counts. The
        // default farthestCompleted of 10 just meets it.
        config->value->LevelRequired = 10;
    }
    // Releases the fixture's hold on the handler before the base class takes the manager down.
    ~SlidesAndLaddersPopupsTest() override { handler.reset(); }
    // Hides the base class's Offer, hence the qualified call at the end. The default end of 8200
    // leaves the feature live at server time 1000.
    void Offer(const std::string& id = "snl-1", std::int64_t end = 1000 + 7200) {
        auto feature = Feature(id, "slides-and-ladders", 100, end);
        feature->MetaData = VantrelModules::JSON::MiniJSON::jsonDecode(R"({"Rewards":[{"Type":"Coin","Amount":100}]})").asHashtable();
        feature->MetaVersion = 1;
        ManagerTest::Offer({feature});
    }
    // Asks without running anything. Each call starts a fresh flow, so its contents come from this
    // asking alone, though the popup itself may remember having been asked.
    std::unique_ptr<placements::PopupFlow> Ask(const std::shared_ptr<placements::IMapPopup>& popup) {
        auto flow = std::make_unique<placements::PopupFlow>(popup);
        popup->TryShowPopup(-1, *flow);
        return flow;
    }
    static void Run(placements::PopupFlow& flow) {
        // The popups are moved out of the flow, so a flow can be run only once.
        for (auto& popup : flow.GetPopups()) {
            Fibers::Fiber fiber(std::move(popup), Fibers::FiberBucket::Manual);
            // The limit of 20 steps keeps a popup that never finishes from hanging the test.
            // Reaching it raises no failure here; the checks that follow have to notice.
            for (int i = 0; i < 20 && !fiber.IsTerminated(); ++i) fiber.Step();
        }
        // Silent actions run after the popups, and also when there are none.
        for (const auto& action : flow.GetSilentActions()) action();
    }

    std::shared_ptr<Held<SNL::SlidesAndLaddersConfig>> config = std::make_shared<Held<SNL::SlidesAndLaddersConfig>>();
    std::shared_ptr<RecordingMapSide> side = std::make_shared<RecordingMapSide>();
    std::shared_ptr<SNL::SlidesAndLaddersHandler> handler;
    int farthestCompleted = 10;
};

TEST_F(SlidesAndLaddersPopupsTest, TheStartWaitsForTheMainMapsProgressThenActivatesAndOpensTheEventMap) {
    // The lambda reads the fixture's field at each asking, so the test can move the player's
    // progress without building the popup again.
    auto start = std::make_shared<SNL::SlidesAndLaddersStartPopup>(handler, config, [this] { return farthestCompleted; });
    Offer();
    farthestCompleted = 9;
    // The level required is 10, so 9 is refused and the 10 set below is accepted: the bound is
    // inclusive.
    EXPECT_FALSE(Ask(start)->NeedsToRun()) << "one level short";
    farthestCompleted = 10;
    auto flow = Ask(start);
    ASSERT_TRUE(flow->NeedsToRun());
    Run(*flow);
    EXPECT_TRUE(manager->HasActiveFeature(*handler));
    // The start view comes first and the map switch follows from its true answer.
    EXPECT_EQ(side->calls, (std::vector<std::string>{"start", "map"}));
    EXPECT_TRUE(handler->IsParticipating());
    // A missing progress function is rejected at construction, not at the first asking.
    EXPECT_THROW(SNL::SlidesAndLaddersStartPopup(handler, config, nullptr), std::invalid_argument);
}

TEST_F(SlidesAndLaddersPopupsTest, TheSessionStartShowsAtMostOncePerSessionAndItsFirstAskingSpendsTheChance) {
    auto session = std::make_shared<SNL::SlidesAndLaddersSessionStartPopup>(handler);
    Offer();
    // Activated directly, without the start popup, so the recorded calls hold only what the
    // session popup caused.
    ASSERT_TRUE(manager->ActivateFeature(*handler));
    auto first = Ask(session);
    EXPECT_TRUE(first->NeedsToRun());
    Run(*first);
    EXPECT_EQ(side->calls, (std::vector<std::string>{"session", "map"}));
    // The first asking was number one, so i + 2 labels these as askings 2, 3 and 4.
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(Ask(session)->NeedsToRun()) << "asking " << i + 2;

    // A new app session asked before the event runs: its chance is gone when the event starts.
    auto early = std::make_shared<SNL::SlidesAndLaddersSessionStartPopup>(handler);
    manager->DeactivateFeature(*handler);
    // Nothing is active, so the popup has nothing to show, yet the asking still sets
    // shownThisSession. That is why the later asking, with "snl-2" active, is refused too.
    EXPECT_FALSE(Ask(early)->NeedsToRun());
    EXPECT_TRUE(early->shownThisSession);
    Offer("snl-2");
    ASSERT_TRUE(manager->ActivateFeature(*handler));
    EXPECT_FALSE(Ask(early)->NeedsToRun());
}

TEST_F(SlidesAndLaddersPopupsTest, AnExpiredEventEndsWithItsViewOnlyForAPlayerWhoTookPart) {
    int round = 0;
    for (const bool tookPart : {false, true}) {
        SCOPED_TRACE(tookPart ? "took part" : "never took part");
        side->calls.clear();
        ++round;
        // The clock is not turned back between rounds, so each end is later. Round 1 ends at 22600
        // and the advance takes the time to 22601; round 2 ends at 44200 and the time reaches
        // 44202. Each feature is live when activated and expired after the advance.
        Offer("snl-end-" + std::to_string(round), 1000 + 7200 * 3 * round);
        ASSERT_TRUE(manager->ActivateFeature(*handler));
        // Set by hand, since activating through the manager skips the popup that would lead the
        // player to the map.
        handler->InstanceCustomData()->IsParticipating = tookPart;
        auto end = std::make_shared<SNL::SlidesAndLaddersEndPopup>(handler);
        // Two separate askings, one for each list. Before the end there must be neither a view nor
        // a silent deactivation.
        EXPECT_TRUE(Ask(end)->GetPopups().empty() && Ask(end)->GetSilentActions().empty()) << "not before the end";
        Advance(7200 * 3 + 1);
        auto flow = Ask(end);
        // A player who never took part gets no popup, so Run then has only the silent actions to
        // perform.
        EXPECT_EQ(flow->GetPopups().size(), tookPart ? 1u : 0u);
        Run(*flow);
        EXPECT_FALSE(manager->HasActiveFeature(*handler)) << "deactivated all the same";
        EXPECT_EQ(side->calls, tookPart ? std::vector<std::string>{"end"} : std::vector<std::string>{});
    }
}

}  // namespace snl_popups_test
