// The whole star tournament composed over the loopback game web service, headless: what the build
// registers and shares; the start view at the placement, a won main level whose two stars reach
// the service and fly into the side button, the live leaderboard of a tap; and past the end, the
// tap's end flow whose rank-2 prize reaches the inventory once. A failing service shows its
// messages, keeps the instance and loses no stored star.
#include <memory>
#include <string>
#include <vector>

#include "game/map/features/sidebuttons/SideMapButtonSystem.h"
#include "game/tournaments/star/sidebutton/StarTournamentSideMapButton.h"
#include "tests/game/tournaments/star/flows/StarTournamentFlowsFakes.h"
#include "tests/game/tournaments/star/flows/StarTournamentPlayFlowFakes.h"
#include "ui/toolkit/text/labels/UILabel.h"

namespace startour_flows_test {
namespace {

using peers::GameWebServicePeer;
namespace SB = VantrelModules::SideMapButtons;

// Composes the complete tournament on the loopback service, with recording fakes in place of the
// screens around it. MapStarts, RunPlacement, WinAndFly and Tap play the parts of the map, the
// placement system, a level and the player's finger. MapStarts has to come before Tap, which needs
// the button it creates. State is then read from the system, the presenter, the dialogs and the
// service.
class StarTournamentCompositionTest : public startour_test::StarTournamentOverPeerTest {
public:
    StarTournamentCompositionTest() {
        // The camera's input state is static, so it is cleared here and again in the destructor to
        // keep tests independent of each other.
        OmbrelUI::UICamera::ResetStaticState();
        engine.application().dataPath = BUBBLES_DATA_DIR;
        OmbrelUI::RegisterUIToolkitComponents(engine.registry());
        ST::RegisterStarTournamentViews(engine.registry());
        ST::RegisterStarTournamentSideMapButton(engine.registry());
        ST::StarTournamentViewServices::Current().presents = presents;
        // Three different amounts make the paid rank readable from the inventory: 300 coins can
        // only be the prize for rank 2.
        config->section->Rewards = std::vector<ST::StarTournamentConfig::Reward>{
            {1, {ItemAmount{"Coin", 500}}}, {2, {ItemAmount{"Coin", 300}}}, {3, {ItemAmount{"Coin", 100}}}};
        // Stored here and used when the system is composed, so it has to be set before Compose
        // below. It reads the members through this at that moment, which lets a test swap a
        // registry and compose again.
        addScreens = [this](ST::StarTournamentServices& services) {
            services.playFlowEvents = flowEvents;
            services.viewPresenter = presenter;
            services.placementRunnableRegistry = placementRegistry;
            services.sideMapButtonControllerProviderRegistry = buttonRegistry;
            services.sideButtonsAreaLifecycleHandler = area;
            services.randomPortraitsAndNames = portraits;
            services.dialogViewProvider = dialogs;
        };
        // Starts from an empty registry and without a system, because the tests count on exactly
        // one runnable after composing.
        placementRegistry->runnables.clear();
        system.reset();
        Compose();
        dots.root = engine.CreateGameObject("MapContent");
        // Only a main map flow gets dot positions; any other screen owner gets null. The returned
        // pointer refers to a member of the fixture, so it must not be used after the test.
        system->playFlowListener->SetDotPositionsSource([this](screens::IFullScreenOwner& owner) -> ST::IDotPositions* {
            return dynamic_cast<map::IMainMapFlow*>(&owner) ? &dots : nullptr;
        });
    }
    ~StarTournamentCompositionTest() override {
        OmbrelUI::UIViewTypeNames::Reset();
        OmbrelUI::UICamera::ResetStaticState();
    }
    // The side buttons area of a map that starts: the provider's controllers, announced and kept.
    void MapStarts() {
        ASSERT_EQ(buttonRegistry->Providers().size(), 1u);
        buttons = buttonRegistry->Providers()[0]->CreateButtonControllers();
        ASSERT_EQ(buttons.size(), 1u);
        // Announces each controller to the area as a starting map would. The vector keeps them
        // alive for Button() and Tap().
        for (const auto& controller : buttons) area->created(controller);
    }
    // Valid only after MapStarts, as it reads the first controller without a check. The cast to a
    // reference throws if the controller is of another type.
    ST::StarTournamentSideMapButtonController& Button() { return dynamic_cast<ST::StarTournamentSideMapButtonController&>(*buttons[0]); }
    // Advances two clocks: the engine by a sixtieth of a second per frame, and real time by at
    // least half a millisecond, so that the loopback traffic can proceed. Sixty frames are one
    // second for the engine but may take only about 30 ms.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine.Step(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
    }
    // Hides the base method of the same name and passes on the caller's position, so a wait that
    // fails points to the test line and not to this wrapper.
    void FramesUntil(const std::function<bool()>& done, std::source_location at = std::source_location::current()) {
        StarTournamentOverPeerTest::FramesUntil([&] { return done(); }, at);
    }
    // Steps the registered placement to its end and closes the start view whenever the presenter
    // holds one. The limit of 200 rounds makes a placement that never ends fail the assertion
    // below.
    void RunPlacement() {
        ASSERT_EQ(placementRegistry->runnables.size(), 1u);
        auto runnable = std::dynamic_pointer_cast<placements::IPlacementRunnableNoBreak>(placementRegistry->runnables[0]);
        auto fiber = std::make_shared<Fibers::Fiber>(runnable->Run(std::make_shared<PresentingMediator>(*presenter)), Fibers::FiberBucket::Manual);
        for (int i = 0; i < 200 && !fiber->IsTerminated(); ++i) {
            fiber->Step();
            if (auto* start = presenter->Last<ST::StarTournamentStartView>()) start->OnCloseClicked();
            Frames(1);
        }
        ASSERT_TRUE(fiber->IsTerminated());
    }
    // A won main-map level, its stars sent, and the way back to the map with the stars' flight.
    // Answers the most stars alive at once during the flight.
    std::size_t WinAndFly(int levelIndex, int stars) {
        auto flow = std::make_shared<ContextFlow>();
        flow->context = MainLevel();
        // Announces the flow first, so the tournament can attach its hooks before they are run for
        // the level start and the level end.
        flowEvents->created(flow);
        const auto attempt = std::make_shared<Attempt>(levelIndex, true, stars);
        RunHooks(flow->levelStarted, attempt);
        int submitted = 0;
        // Subscribed before the level ends, so a submit that finishes quickly is not missed. The
        // handle is kept in a local to hold the subscription until the function returns.
        auto done = system->starSubmitter->SubmittingDone().Subscribe([&] { ++submitted; });
        RunHooks(flow->levelEnded, attempt);
        FramesUntil([&] { return submitted > 0; });
        progression->stars[levelIndex] = stars;
        // The change back to the main map is what starts the flight: the hooks that follow a
        // screen change run in this fiber, and the stars live while it is being stepped.
        Fibers::Fiber back(screens->post.InvokeAll(std::make_shared<screens::ChangeInfo>(nullptr, std::make_shared<startour_test::MainMapOwner>())),
                           Fibers::FiberBucket::Manual);
        std::size_t most = 0;
        // Gives up after 2000 rounds, about 33 seconds of engine time. The stars are counted after
        // each step and the highest count is kept, since they need not all exist in the first or
        // the last frame.
        for (int i = 0; i < 2000 && !back.IsTerminated(); ++i) {
            back.Step();
            most = std::max(most, engine.FindObjectsOfType<ST::StarTournamentStar>().size());
            engine.Step(1.0f / 60.0f);
        }
        return most;
    }
    void Tap() {
        Button().Button()->RaiseClicked();
        // Two frames only get the reaction to the click going. Whatever depends on a service
        // answer has to be awaited with FramesUntil.
        Frames(2);
    }

    // These members are initialised before the constructor's body runs, so addScreens can hand
    // them to the services. Being shared, they also outlive a system that a test resets.
    std::shared_ptr<flow_fakes::FlowEvents> flowEvents = std::make_shared<flow_fakes::FlowEvents>();
    std::shared_ptr<KeepingPresenter> presenter = std::make_shared<KeepingPresenter>();
    std::shared_ptr<KeepingPlacementRegistry> placementRegistry = std::make_shared<KeepingPlacementRegistry>();
    std::shared_ptr<SB::SideMapButtonControllerProviderRegistry> buttonRegistry = std::make_shared<SB::SideMapButtonControllerProviderRegistry>();
    std::shared_ptr<ButtonsArea> area = std::make_shared<ButtonsArea>();
    std::shared_ptr<startour_screens_test::SeededPortraits> portraits = std::make_shared<startour_screens_test::SeededPortraits>();
    std::shared_ptr<RecordingDialogs> dialogs = std::make_shared<RecordingDialogs>();
    std::shared_ptr<startour_screens_test::RecordingPresents> presents = std::make_shared<startour_screens_test::RecordingPresents>();
    std::vector<std::shared_ptr<SB::ISideMapButtonController>> buttons;
    Dots dots;
};

TEST_F(StarTournamentCompositionTest, TheBuildRegistersEachEntryOnceAndSharesOneResultsObject) {
    EXPECT_NE(manager->Handler("star-tournament"), nullptr);
    ASSERT_EQ(placementRegistry->runnables.size(), 1u);
    EXPECT_EQ(placementRegistry->runnables[0]->ID(), "StarTournament");
    EXPECT_EQ(buttonRegistry->Providers().size(), 1u);
    // The placement, the end flows, the side button, the goals and the synchronizer all read the
    // shared results: rows set through it show in the goals and reach the placement's end flow.
    ST::StarTournamentResponse rows;
    rows.Entries = {ST::Entry{"x", "dx", {6, 1}}, ST::Entry{"y", "dy", {4, 1}}};
    system->results->SetResults(rows, kInstance);
    // The goals add up the stars of the rows, 6 + 4 = 10, although no request has run. With a
    // results object of their own they would still show 0.
    EXPECT_EQ(system->groupRewards->GroupStars(), 10);
    system->results->Reset();
    EXPECT_EQ(system->groupRewards->GroupStars(), 0);
}

TEST_F(StarTournamentCompositionTest, StarsStoredBeforeARestartAreReadDuringTheBuild) {
    ChangeToMainMap();
    // The failing submit is what leaves the stars behind: they are stored locally and remain
    // unsent.
    for (const char* path : {GameWebServicePeer::kGenericTournamentSubmitPath}) peer->Script(path, startour_test::HttpStatus(500));
    int submitted = 0;
    auto done = system->starSubmitter->SubmittingDone().Subscribe([&] { ++submitted; });
    auto collector = system->starCollectorFactory->CreateStarCollector(7);
    collector->SetStarsAtLevelEnded(3, levels::LevelDifficulty::Normal);
    // SubmittingDone also fires for a failed attempt, so this waits until the try is over, not
    // until it succeeds.
    FramesUntil([&] { return submitted > 0; });
    ASSERT_EQ(system->unsubmittedStars->StarsToSubmit(), 3);
    // Plays the restart: the old system is destroyed before the new one is built, and both
    // registries start empty so that nothing is registered twice. Only stored data can bring back
    // the 3 stars.
    system.reset();
    placementRegistry->runnables.clear();
    buttonRegistry = std::make_shared<SB::SideMapButtonControllerProviderRegistry>();
    Compose();
    EXPECT_EQ(system->unsubmittedStars->StarsToSubmit(), 3) << "before any level";
}

TEST_F(StarTournamentCompositionTest, APlayersTournamentFromTheStartViewToTheRankTwoPrize) {
    ChangeToMainMap();
    ASSERT_TRUE(system->activation->HasActiveFeature());
    MapStarts();
    EXPECT_FALSE(Button().VisibilityChecker({})) << "not taking part yet";
    RunPlacement();
    EXPECT_EQ(presenter->CountOf<ST::StarTournamentStartView>(), 1);
    EXPECT_TRUE(system->activation->GetParticipating());
    EXPECT_TRUE(Button().VisibilityChecker({}));

    EXPECT_EQ(WinAndFly(4, 2), 2u) << "two stars fly";
    EXPECT_EQ(ServiceStars(), 2);
    // The flight must leave no input block behind, otherwise the tap that follows could not happen
    // in the game.
    EXPECT_FALSE(OmbrelUI::UICamera::InputDisabled());

    Tap();
    auto* live = presenter->Last<ST::StarTournamentLeaderboardView>();
    ASSERT_NE(live, nullptr);
    // The view is shown before its rows are there, so the player's row has to be awaited before
    // its label is read.
    FramesUntil([&] { return live->PlayerItem() != nullptr; });
    EXPECT_EQ(live->PlayerItem()->positionLabel->Text(), "4") << "ana 9, bo 4, cy 2, then the player's 2: members come after the seeded rivals";
    live->OnCloseClicked();

    // Three more stars make 2 + 3 = 5, which passes bo's 4 but not ana's 9. That puts the player
    // on rank 2, worth 300 coins.
    WinAndFly(5, 3);
    EXPECT_EQ(ServiceStars(), 5);
    peer->EndGenericTournament(kInstance);
    // The end is set in two places: on the service, which decides about the prize, and in the
    // local feature manager, which makes the tap open the end flow instead of the live
    // leaderboard.
    manager->due.insert(kInstance);
    // Forgets the earlier views, so that Last finds only those shown after this tap, and the later
    // RunPlacement does not close an old start view.
    presenter->shown.clear();
    Tap();
    FramesUntil([&] { return presenter->Last<ST::StarTournamentEndedView>() != nullptr; });
    // The end flow stops at two screens and goes on only with a click on each: first the ended
    // view, then the claim in the reward view.
    presenter->Last<ST::StarTournamentEndedView>()->OnOkClicked();
    FramesUntil([&] { return presenter->Last<ST::StarTournamentRewardView>() != nullptr; });
    presenter->Last<ST::StarTournamentRewardView>()->OnClaimClicked();
    Frames(10);
    EXPECT_EQ(inventory->GetAmount(economy::InventoryItem("Coin")), 300);
    EXPECT_FALSE(system->activation->HasActiveFeature());
    EXPECT_FALSE(Button().VisibilityChecker({})) << "hidden once the instance is gone";
    // Runs the placement once more to show that a claimed instance is neither shown nor paid
    // again; the amount has to remain 300.
    RunPlacement();
    EXPECT_EQ(inventory->GetAmount(economy::InventoryItem("Coin")), 300) << "once";
    EXPECT_TRUE(dialogs->boxes.empty());
}

TEST_F(StarTournamentCompositionTest, AFailingServiceShowsItsMessagesKeepsTheInstanceAndLosesNoStoredStar) {
    struct Case {
        const char* what;
        peers::PeerScript script;
    };
    const Case cases[] = {
        {"HTTP 500", startour_test::HttpStatus(500)},
        {"a body that is not JSON", startour_test::RawBody("<html>busy</html>")},
        {"a stall past the time-out", startour_test::Stall()},
    };
    ChangeToMainMap();
    MapStarts();
    RunPlacement();
    ASSERT_TRUE(system->activation->GetParticipating());
    // Each case wins a level of its own, 10, 11 and 12, so each adds exactly one new star.
    int level = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dialogs->boxes.clear();
        // The join is not in this list, as the player is already taking part. All three paths get
        // the same failure, so neither the win nor the tap meets a working answer.
        for (const char* path : {GameWebServicePeer::kGenericTournamentSubmitPath, GameWebServicePeer::kGenericTournamentStatusPath,
                                 GameWebServicePeer::kGenericTournamentPresentPath})
            peer->Script(path, c.script);
        // Runs through 0, 1 and 2 over the three cases, because no submit succeeds and the stars
        // pile up.
        const int before = system->unsubmittedStars->StarsToSubmit();
        WinAndFly(level++, 1);
        EXPECT_EQ(system->unsubmittedStars->StarsToSubmit(), before + 1) << "kept for the next try";
        Tap();
        // For the stall, the box appears only once the request has timed out, hence a wait for the
        // box and not a fixed number of frames.
        FramesUntil([&] { return !dialogs->boxes.empty(); });
        EXPECT_EQ(dialogs->Messages(), std::vector<std::string>{"[Something went wrong, please try again later.]"});
        // A failed look at the leaderboard must not touch the stored stars.
        EXPECT_EQ(system->unsubmittedStars->StarsToSubmit(), before + 1);
    }
    // Past the end, with the service still failing: the instance and its prize are kept.
    peer->EndGenericTournament(kInstance);
    manager->due.insert(kInstance);
    // Taps twice to show that the first failure leaves the end flow repeatable: the second tap
    // gives the same message, and the instance is still active.
    for (int tap = 0; tap < 2; ++tap) {
        dialogs->boxes.clear();
        Tap();
        FramesUntil([&] { return !dialogs->boxes.empty(); });
        EXPECT_EQ(dialogs->Messages(), std::vector<std::string>{"[Could not get results at this point, please try again.]"});
        EXPECT_TRUE(system->activation->HasActiveFeature());
    }
    // One star from each of the three cases, still stored after the instance has ended and both
    // taps have failed.
    EXPECT_EQ(system->unsubmittedStars->StarsToSubmit(), 3);
}

}  // namespace
}  // namespace startour_flows_test
