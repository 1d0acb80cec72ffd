// A level played from its database to its result through the real play flow, headless: the game's
// start view made from its template by the real start-view controller, the out-of-moves offer and
// the lose-a-life consequence shown by the view manager, the level analytics, and the player's taps
// scripted on the views' own buttons. Level 3 of "Main": a pre-game booster chosen, a coin
// continue, a decline that fails the attempt and costs a life, then a retry that completes it.
#include "tests/game/flow/continues/ContinueFakes.h"
#include "tests/game/flow/continues/HeadlessContinues.h"
#include "tests/game/flow/level/HeadlessPlayFlowFixture.h"
#include "tests/game/flow/start/StartViewFakes.h"

#include "core/bootstrap/ManagerRepository.h"
#include "core/reflection/Registry.h"
#include "game/board/session/DatabaseLevelProxy.h"
#include "game/flow/analytics/LevelEventsLogger.h"
#include "game/flow/core/ControllerFactory.h"
#include "game/flow/core/NormalLivesChecker.h"
#include "game/flow/level/LevelContextContainer.h"
#include "game/flow/pause/LoseLiveConsequence.h"
#include "game/flow/start/FBWLevelStartView.h"
#include "game/flow/start/PreGameBoosters.h"
#include "game/presentation/effects/RegisterEffectComponents.h"
#include "game/presentation/views/LevelStartDialog.h"
#include "game/progression/quit/PlayLevelSystemBuilder.h"
#include "services/analytics/events/RecordingAnalytics.h"
#include "ui/toolkit/widgets/UIButton.h"

#include "engine/render/SoftwareRasterizer.h"
#include "tests/engine/render/GoldenImage.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>

namespace start_test {
namespace {

using continues_test::ListedProducts;
using continues_test::MemoryFlags;
using continues_test::FixedSection;
using continues_test::ScriptedAds;
using continues_test::ScriptedRandom;
using gameview::testing::kFrame;
using VantrelModules::Foundation::ManagerRepository;

// Wires the real controllers, level composer and analytics over in-memory services, then lets Play
// drive one flow frame by frame. The constructor does all the wiring, so a test only sets the
// context, its scripts and the expected results. Play fills the counters and lists at the end of
// the class, and the tests read them afterwards.
class LevelStartHeadlessTest : public playlevel_test::HeadlessPlayFlowTest {
public:
    LevelStartHeadlessTest() {
        RegisterPlayViewComponents();
        RegisterGameFlowStartComponents(engine.registry());

        // The resolver is handed the address of `resolved`, so what it writes during a session can
        // be compared by a test after Play returns.
        environment->services.boosters = std::make_shared<continues_test::ExtraMovesResolver>(&resolved);

        // The repository is static and outlives a single test, so it is emptied before this
        // fixture's services go in and again in the destructor.
        ManagerRepository::Reset();
        services->boosters = boosters;
        services->unlimitedItems = boosters;
        services->scheduledBoosters = boosters;
        services->analytics = startAnalytics;
        services->dialogs = dialogs;
        ManagerRepository::Register(services);
        // Registered under the interface type, not the concrete class, so a lookup by
        // IPreGameBoosters finds it. The cast keeps the stored pointer in line with that type.
        ManagerRepository::Register(std::static_pointer_cast<IPreGameBoosters>(preGameBoosters),
                                    core::reflection::TypeOf<IPreGameBoosters>());
        for (const char* id : {"BoosterSuperAim", "BoosterSuperQueue", "BoosterShield"}) {
            FakeStartBoosters::Booster b;
            b.meta = StartBoosterMetaData{id, 0, std::string("Shop") + id, std::string(id) + "Icon"};
            boosters->boosters[id] = b;
        }
        // The only booster given a stock; the first test chooses it on the start view.
        boosters->boosters["BoosterSuperQueue"].owned = 1;

        // The purse holds exactly one continue: 900 coins against a price of 900 leaves 0, the
        // balance the first test checks. The shop was built on the same `coins` inventory, so a
        // purchase is seen there directly.
        shop->AddItem(OutOfMovesViewController::kContinueItem, 900);
        shop->AddItem(OutOfMovesViewController::kSpecialContinueItem, 900);
        shop->AddItem(OutOfMovesViewController::kQuickRefillItem, 0);
        coins->SetAmount(economy::kCoin, 900);
        coins->SetAmount(economy::kLife, 5);
        consequences->RegisterPlugin(
            std::make_shared<LoseLiveConsequencePlugin>(std::make_shared<LoseLiveConsequenceAssetModel>(), lives, coins, current));

        // The no-op deleter makes this a non-owning handle. The controllers want a shared_ptr, but
        // the manager's lifetime is not theirs to end.
        viewManagerHandle_ = std::shared_ptr<OmbrelUI::IUIViewManager>(Manager(), [](auto*) {});
        PlayLevelControllersServices controllerServices = continues_test::HeadlessControllerServices(
            {shop, coins, std::make_shared<ListedProducts>(),
             std::make_shared<SpecialContinueQuerier>(std::make_shared<FixedSection>(), std::make_shared<MemoryFlags>(),
                                                      std::make_shared<ScriptedRandom>()),
             consequences, ads, viewManagerHandle_});

        PlayLevelServices playServices;
        playServices.controllers = std::make_shared<PlayLevelControllersFactory>(controllerServices);
        Compose(std::move(playServices), SessionServices(prefs));
        RegisterPreGameBoosterCollector(*playLevels, std::make_shared<PreGameBoosterCollector>(preGameBoosters));
        // The real controllers, with the game's start view shown by the view manager.
        realControllers = std::make_shared<ControllerFactory>(std::make_shared<GameLevelStartViewAssetFactory>(), lives, *Manager(),
                                                              std::make_shared<flow_test::FixedDeviceTier>(),
                                                              std::make_shared<NormalLivesChecker>(lives), ids);
        // Built on realControllers, so the flows Play creates go through the real start-view
        // controller. It shares flowEvents with the analytics on the next line, which is how the
        // events of a flow end up in `recording`.
        flowFactory = std::make_shared<PlayFlowFactory>(screens, realControllers, playLevels, flowEvents);
        levelAnalytics = BuildLevelAnalytics(recording, nullptr, *flowEvents, nullptr, coins);
    }
    ~LevelStartHeadlessTest() override {
        // Play is ended while the registered services are still in the repository; only then is
        // the repository emptied.
        EndPlay();
        ManagerRepository::Reset();
    }

    // Plays level 3 of "Main". Every start view gets `startTaps` (paths under its dialog, a few
    // frames apart; the last should be the play button); each out-of-moves offer the next of
    // `offerTaps`, then declines. Shots miss while `missing()` says so, else the aimer aims.
    void Play(std::vector<std::string> startTaps, std::vector<std::vector<std::string>> offerTaps, std::function<bool()> missing) {
        const std::optional<levels::LevelProxy> level = board::FindShippedLevel("level-03");
        // ASSERT macros need a function that returns void, so Play hands its results back through
        // members. A failure here leaves Play only, and the calling test carries on.
        ASSERT_TRUE(level.has_value());
        flow = flowFactory->CreateCorePlayFlow(*level, context);
        (void)flow->LevelStartedHook().Register([this](AttemptPtr attempt) {
            // Runs once for each attempt that starts. By then the attempt's start view has been
            // counted, so startViewsSeen is 1 for the first attempt (false) and 2 for the retry
            // (true).
            sessionIds.push_back(attempt->LevelSession()->SessionId());
            retrying.push_back(startViewsSeen > 1);
            return Fibers::Coroutine();
        });
        // A manual fiber moves only when the loop steps it, which keeps the flow in lockstep with
        // the engine: one engine frame, then one flow step.
        Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
        fiber.Start(std::static_pointer_cast<Fibers::IFiberRunnable>(flow));
        // By handle: a new view may take the place of a destroyed one.
        engine::Ref<engine::Component> seen;
        std::vector<std::string> pending;
        int wait = 0;
        // The limit of 72,000 frames turns a flow that gets stuck into a failure at the closing
        // assertion instead of a hang.
        for (int frame = 0; frame < 60 * 60 * 20 && !fiber.IsTerminated(); ++frame) {
            engine.Step(kFrame);
            fiber.Step();
            if (fiber.IsTerminated()) break;
            OmbrelUI::IUIView* top = Manager()->GetTopLayerView();
            // Both casts give null when there is no top view or it is of another kind, so `shown`
            // is set only for the two views that have scripts.
            auto* start = dynamic_cast<FBWLevelStartView*>(top);
            auto* offer = dynamic_cast<OutOfMovesView*>(top);
            engine::Component* shown = start ? static_cast<engine::Component*>(start) : offer;
            // A closing view gets no more taps, yet `shown` stays set while it is on top, so no
            // shot is fired behind it either.
            const bool open = start ? !start->IsClosing() : offer && !offer->IsClosing();
            if (shown && open) {
                if (seen.Get() != shown) {
                    seen = engine::Ref<engine::Component>(shown);
                    wait = start ? startViewWait : 10;
                    if (start) {
                        ++startViewsSeen;
                        pending = startTaps;
                    } else {
                        ++offersSeen;
                        // An offer beyond the scripted ones gets a single dismiss tap. The lists
                        // are taken from Play's own copy of offerTaps, so the caller's script is
                        // untouched.
                        pending = offerTaps.empty() ? std::vector<std::string>{"DismissButton"} : offerTaps.front();
                        if (!offerTaps.empty()) offerTaps.erase(offerTaps.begin());
                    }
                }
                // Looked for on every frame the offer is open and before the tap, since the next
                // tap may close the view. Once set, the flag stays set.
                if (offer && offer->GetComponentInChildren<LoseLiveConsequenceDisplay>(false)) consequenceShown = true;
                // The frame a view is first seen counts too: a wait of 10 drops to 0 on the tenth
                // frame, and the tap lands there. Later taps follow ten frames apart, giving the
                // view time to react.
                if (!pending.empty() && --wait <= 0) {
                    // Tap paths start at the dialog for a start view, but at the view itself for
                    // an offer.
                    engine::Component& root = start ? static_cast<engine::Component&>(*start->Dialog()) : *offer;
                    Click(root, pending.front());
                    pending.erase(pending.begin());
                    wait = 10;
                }
                continue;
            }
            const Shot shot = ShotReady();
            if (!shot || shown) continue;
            const engine::Vector2 muzzle = board::MuzzleBelowLowestPiece(*shot.board);
            // A miss is a fixed angle of 15. Otherwise a new aimer is built for each shot, so it
            // works from the board and turn as they are now. `missing` is asked again for every
            // shot and may change its answer midway.
            const float angle = missing() ? 15.0f : board::AutoAimer(*shot.session, *shot.board, *shot.turn).ChooseAngle(muzzle);
            cannon.Fire(muzzle, angle);
        }
        ASSERT_TRUE(fiber.IsTerminated()) << "the flow did not end";
    }

    std::shared_ptr<gameview::testing::MemoryPrefs> prefs = std::make_shared<gameview::testing::MemoryPrefs>();
    core::reflection::ScopedRegistry typeRegistry;
    std::shared_ptr<FakeStartBoosters> boosters = std::make_shared<FakeStartBoosters>();
    std::shared_ptr<RecordingStartAnalytics> startAnalytics = std::make_shared<RecordingStartAnalytics>();
    std::shared_ptr<ScriptedStartDialogs> dialogs = std::make_shared<ScriptedStartDialogs>();
    std::shared_ptr<PreGameBoosters> preGameBoosters = std::make_shared<PreGameBoosters>(nullptr);
    std::shared_ptr<LevelStartViewServices> services = std::make_shared<LevelStartViewServices>();
    std::shared_ptr<economy::InMemoryInventory> coins = std::make_shared<economy::InMemoryInventory>();
    // Built from `coins`, which must therefore stay declared above it: members are initialised in
    // declaration order.
    std::shared_ptr<economy::StandInShop> shop = std::make_shared<economy::StandInShop>(coins);
    std::shared_ptr<VantrelModules::PlayLevel::QuitConsequencesController> consequences =
        std::make_shared<VantrelModules::PlayLevel::QuitConsequencesController>();
    std::shared_ptr<ScriptedAds> ads = std::make_shared<ScriptedAds>();
    std::shared_ptr<VantrelModules::Analytics::RecordingAnalytics> recording = std::make_shared<VantrelModules::Analytics::RecordingAnalytics>();
    std::shared_ptr<LevelAnalytics> levelAnalytics;
    std::shared_ptr<ControllerFactory> realControllers;

    std::vector<std::string> resolved;
    // Frames a start view stands before its first tap.
    int startViewWait = 10;
    bool consequenceShown = false;
    // Counted while Play runs, so a test's `missing` callback can read it to tell the first
    // session from the retry.
    int startViewsSeen = 0;
    int offersSeen = 0;
    std::vector<std::string> sessionIds;
    std::vector<bool> retrying;

private:
    std::shared_ptr<OmbrelUI::IUIViewManager> viewManagerHandle_;
};

TEST_F(LevelStartHeadlessTest, ABoosterChosenACoinContinueADeclineThatCostsALifeAndARetryThatCompletes) {
    context->allowRetries = true;
    // The one scripted choice for after a level; the test expects it back as the flow's final
    // action.
    context->choices = {PostLevelPlayedAction::NextLevel};
    // The first session misses throughout; the retry aims.
    Play({"BoosterButtons/Button1", "ButtonPlay"}, {{"ContinueInfo/BuyButton"}, {"DismissButton", "DismissButton"}},
         [this] { return startViewsSeen < 2; });

    EXPECT_EQ(startViewsSeen, 2);
    EXPECT_EQ(offersSeen, 2) << "one offer taken, one declined";
    EXPECT_EQ(flow->FinalPostLevelAction(), PostLevelPlayedAction::NextLevel);
    ASSERT_NE(flow->FinalLevelAttempt(), nullptr);
    EXPECT_EQ(flow->FinalLevelAttempt()->FinalEndState(), LevelEndState::Completed);
    EXPECT_TRUE(consequenceShown) << "the decline showed the lose-a-life panel before quitting";
    // Order matters here: the first session's booster, then the extra moves of the paid continue,
    // then the retry's booster.
    EXPECT_EQ(resolved, (std::vector<std::string>{"Resolve BoosterSuperQueue", "Resolve BoosterExtraMoves", "Resolve BoosterSuperQueue"}))
        << "each session used the chosen booster; the continue gave its moves";
    EXPECT_EQ(coins->Coins(), 0) << "the continue was paid in coins";
    EXPECT_EQ(lives->tags.size(), 1u) << "the failed attempt cost one life, the completed one none";

    EXPECT_GT(LastSession()->Points, 0);

    const auto chosen = *preGameBoosters->GetPreGameSelectedBoosters();
    ASSERT_EQ(chosen.size(), 1u) << "the retry's start view stored its own choice";
    EXPECT_EQ(chosen[0].id, "BoosterSuperQueue");

    ASSERT_EQ(sessionIds.size(), 2u);
    EXPECT_NE(sessionIds[0], sessionIds[1]);
    EXPECT_EQ(retrying, (std::vector<bool>{false, true}));
    EXPECT_EQ(startAnalytics->pushed, (std::vector<std::string>{"Pregame", "Pregame"}));

    // The level events in order, each carrying its session's id.
    std::vector<std::string> names;
    // Keyed by session id, with the names of the events that carried it as the value. The sets
    // drop order and repeats, which the `names` list checks instead.
    std::map<std::string, std::set<std::string>> idsByEvent;
    for (const auto& record : recording->events) {
        names.push_back(record.EventName);
        if (auto id = record.Param("LevelSessionId")) idsByEvent[*id].insert(record.EventName);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"levelSessionCreated", "levelStarted", "levelContinued", "levelFailed",
                                              "levelSessionCreated", "levelStarted", "levelCompleted"}));
    ASSERT_EQ(idsByEvent.size(), 2u) << "one session id per session";
    // Indexing with an id that no event carried would insert an empty set, so the comparison would
    // fail rather than crash.
    EXPECT_EQ(idsByEvent[sessionIds[0]], (std::set<std::string>{"levelSessionCreated", "levelStarted", "levelContinued", "levelFailed"}));
    EXPECT_EQ(idsByEvent[sessionIds[1]], (std::set<std::string>{"levelSessionCreated", "levelStarted", "levelCompleted"}));
}

// The start view as a player sees it once it has stood a second: the level's title, its goal,
// the three booster buttons and the play button, at half the phone's 1080 x 1920.
TEST_F(LevelStartHeadlessTest, TheStartViewIsDrawnWithItsTitleGoalBoostersAndPlayButton) {
    engine.screen().SetResolution(540, 960);
    // Keeps the first tap until the 70th frame, after the picture is taken on the 60th; a tap at
    // the usual 10 would close the view too early.
    startViewWait = 70;
    std::shared_ptr<engine::Texture2D> picture;
    int standing = 0;
    const auto hook = engine.AddFrameHook(engine::FramePhase::Render, [&] {
        auto* start = dynamic_cast<FBWLevelStartView*>(Manager()->GetTopLayerView());
        // Counts consecutive frames only: a closing view, or another one on top, sets it back to
        // 0.
        standing = start && !start->IsClosing() ? standing + 1 : 0;
        if (standing == 60 && !picture) picture = engine::SoftwareRasterizer::DrawFrame(engine);
    });
    // No offers are scripted and the shots aim from the start, so the level is simply played to
    // its end once the view has been drawn.
    Play({"ButtonPlay"}, {}, [] { return false; });
    // The hook captures this test's locals by reference, so it has to go before they do.
    engine.RemoveFrameHook(hook);
    ASSERT_TRUE(picture) << "the start view did not stand a second";
    EXPECT_TRUE(golden::MatchesGolden(*picture, "apps/frames/level-start.png"));
}

}  // namespace
}  // namespace start_test
