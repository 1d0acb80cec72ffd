// The star tournament's side map button over the shipped template: when it shows and what its
// timer reads, the live leaderboard after the stars are pushed, and the final results of an
// instance due to end, fetched until the service answers and never given up on.
#include <memory>
#include <string>
#include <vector>

#include "game/tournaments/star/sidebutton/StarTournamentSideMapButton.h"
#include "game/tournaments/star/stars/StarsRoad.h"
#include "tests/game/tournaments/star/flows/StarTournamentFlowsFakes.h"
#include "ui/toolkit/text/labels/UILabel.h"

namespace startour_flows_test {
namespace {

// Submits when asked and reports done when the test says so (or at once).
class HeldSubmitter final : public ST::IStarSubmitter {
public:
    // Counts the calls, so a test can tell that a tap submitted the stars exactly once.
    int submits = 0;
    // When true, `done` is raised inside SubmitStars itself, so a caller has to subscribe to
    // SubmittingDone before it submits or it misses the event. Tests that need the waiting state
    // set this to false and call Finish later.
    bool doneAtOnce = true;
    engine::EventView<> SubmittingDone() override { return done; }
    void SubmitStars(bool interactive) override {
        ++submits;
        EXPECT_TRUE(interactive);
        if (doneAtOnce) done.Invoke();
    }
    void Finish() { done.Invoke(); }

private:
    engine::Event<> done;
};

// A synchronisation that fills the shared results when the test has rows for it, then reports done.
class ScriptedSynchronizer final : public ST::ISynchronizer {
public:
    int synchronizations = 0;
    // Runs before `done` is raised, so whoever waits for the end of the synchronisation finds the
    // rows already in place. Left empty, the synchronisation still ends but brings nothing, which
    // is how the tests play a service that gives no results.
    std::function<void()> onSynchronize;
    engine::EventView<const std::shared_ptr<ST::IStarTournamentCloudRequest>&> OnUpdateRequestExecuted() override { return executed; }
    engine::EventView<> SynchronizationDone() override { return done; }
    void Synchronize(bool interactive) override {
        ++synchronizations;
        EXPECT_TRUE(interactive);
        if (onSynchronize) onSynchronize();
        done.Invoke();
    }

private:
    engine::Event<const std::shared_ptr<ST::IStarTournamentCloudRequest>&> executed;
    engine::Event<> done;
};

// Builds the controller over the fakes of StarTournamentFlowsWorld, with the submitter and
// synchroniser above in place of real ones. A test prepares the world, calls Tap, then steps
// frames, because the tap's work runs as a routine on `tapRunner` and moves on only as frames
// pass.
class StarTournamentSideMapButtonTest : public ::testing::Test, public StarTournamentFlowsWorld {
public:
    // The component is registered before the controller is made, since the controller brings up
    // its button from the template. The services are filled by position, so their order here has
    // to follow the struct's declaration.
    StarTournamentSideMapButtonTest() {
        ST::RegisterStarTournamentSideMapButton(engine.registry());
        controller = std::make_shared<ST::StarTournamentSideMapButtonController>(ST::SideMapButtonServices{
            activation, viewFactory, controllers, presenter, requests, tapRunner, results, dialogs, synchronizer, submitter, resultsFactory});
    }
    // A tap's routine still running holds the controller, whose runner holds the routine.
    ~StarTournamentSideMapButtonTest() override { tapRunner->Terminate(); }
    ST::StarTournamentSideMapButton& Button() { return *controller->Button(); }
    // The click only starts the routine; the three frames carry it to its first wait, for example
    // on a held submission.
    void Tap() {
        Button().RaiseClicked();
        Frames(3);
    }
    // Gives up silently after 1000 frames, so a caller has to check the awaited state afterwards
    // or a routine that hangs goes unnoticed here.
    void FramesUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 1000 && !done(); ++i) Frames(1);
    }
    // The initialisers from here on run before the constructor's body, which is why the body can
    // already hand these objects to the controller. The controller is declared last and so is
    // released first.
    std::shared_ptr<ST::FiberRunner> tapRunner = std::make_shared<ST::FiberRunner>();
    std::shared_ptr<HeldSubmitter> submitter = std::make_shared<HeldSubmitter>();
    std::shared_ptr<ScriptedSynchronizer> synchronizer = std::make_shared<ScriptedSynchronizer>();
    std::shared_ptr<ST::ResultsFactory> resultsFactory = std::make_shared<ST::ResultsFactory>(std::make_shared<ST::ResultsDataPreparationFactory>(account));
    std::shared_ptr<ST::StarTournamentSideMapButtonController> controller;
};

// The rows share one world and their order matters. No row ends the instance, so the row without
// one has to come first, and later rows reuse the instance that the second row starts.
TEST_F(StarTournamentSideMapButtonTest, ItShowsOnlyToAParticipantAndRefreshesItsTimerWheneverAnInstanceRuns) {
    ASSERT_TRUE(controller->HasButton());
    ASSERT_NE(Button().timerLabel.Get(), nullptr) << "the template's Timer label";
    struct Case {
        const char* what;
        bool enabled;
        bool active;
        bool participating;
        int serverTime;
        bool visible;
        // Set for a running instance even when the player takes no part: the third row stays
        // hidden yet reads "[1 day]". The refresh therefore does not depend on the visibility
        // answer.
        const char* timer;  // null: untouched
    };
    const Case cases[] = {
        {"no instance", true, false, false, 1000, false, nullptr},
        {"disabled", false, true, true, 1000, false, nullptr},
        {"running, not taking part", true, true, false, 1000, false, "[1 day]"},
        {"running, taking part", true, true, true, 1000, true, "[1 day]"},
        {"no time left, still active", true, true, true, 100000, true, "Ended"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Time and the feature flag go back to their normal values before RunInstance, so an
        // instance starts under the same conditions whatever the row before left behind. The row's
        // own values follow once the instance is running, which lets the "disabled" row test a
        // live instance with the feature switched off.
        manager->serverTime = 1000;
        config->section->FeatureEnabled = true;
        if (c.active && !activation->HasActiveFeature()) RunInstance(false, {});
        activation->SetParticipating(c.participating);
        config->section->FeatureEnabled = c.enabled;
        manager->serverTime = c.serverTime;
        // A marker written anew for each row. Without it the "[1 day]" of one row could still be
        // on the label and pass as a refresh in the next.
        Button().SetTimerText("untouched");
        // The check has a side effect: it also refreshes the timer, so it has to run before the
        // text is read below.
        EXPECT_EQ(controller->VisibilityChecker({}), c.visible);
        EXPECT_EQ(Button().TimerText(), c.timer ? c.timer : "untouched");
        EXPECT_EQ(Button().timerLabel->Text(), Button().TimerText());
    }
}

TEST_F(StarTournamentSideMapButtonTest, ATapPushesTheStarsThenShowsTheLiveLeaderboardWithFreshResults) {
    RunInstance(false, {});
    activation->SetParticipating(true);
    // Holding the submission freezes the tap between its two steps, so the test can see the
    // leaderboard already up while no request has been sent.
    submitter->doneAtOnce = false;
    requests->rows.Entries = {Row("ana", "d-ana", 9), Row("me", "d-me", 3)};
    requests->rows.OwnEntry = Row("me", "d-me", 3);
    requests->rows.FeatureId = kInstance;
    Tap();
    auto* leaderboard = presenter->Last<ST::StarTournamentLeaderboardView>();
    ASSERT_NE(leaderboard, nullptr) << "shown at once, without results";
    EXPECT_EQ(submitter->submits, 1);
    EXPECT_EQ(requests->Count("update"), 0u) << "waits for the stars";
    // Releases the routine, which now asks for the live rows.
    submitter->Finish();
    FramesUntil([&] { return requests->answered > 0; });
    // The answer has been given but the routine still needs frames to take it in; the checks below
    // would otherwise look too early.
    Frames(3);
    // Comparing the whole list also proves that nothing else was sent, and that the request names
    // the running instance and goes out as interactive.
    EXPECT_EQ(requests->sent, (std::vector<ScriptedRequests::Sent>{{"update", kInstance, RequestPriority::Interactive}}));
    EXPECT_TRUE(dialogs->boxes.empty());
    EXPECT_FALSE(results->ResultsAvailable()) << "the live rows are not the shared results";
    // The fresh rows go into the view that is already open, so the count stays at one.
    EXPECT_EQ(presenter->CountOf<ST::StarTournamentLeaderboardView>(), 1);
}

TEST_F(StarTournamentSideMapButtonTest, TheLeaderboardWithFreshResultsClosesByItsButton) {
    // The tap's routine has ended with the rows in: the view's button still reaches its controller.
    RunInstance(false, {});
    activation->SetParticipating(true);
    requests->rows.Entries = {Row("ana", "d-ana", 9), Row("me", "d-me", 3)};
    requests->rows.OwnEntry = Row("me", "d-me", 3);
    requests->rows.FeatureId = kInstance;
    Tap();
    auto* leaderboard = presenter->Last<ST::StarTournamentLeaderboardView>();
    ASSERT_NE(leaderboard, nullptr);
    FramesUntil([&] { return requests->answered > 0; });
    Frames(3);
    // Closing may destroy the view, after which the plain pointer must not be used. The Ref reads
    // as null once its object is gone, so both outcomes can be checked: already destroyed, or
    // still playing its closing.
    engine::Ref<OmbrelUI::UIView> shown(leaderboard);
    leaderboard->OnCloseClicked();
    Frames(3);
    EXPECT_TRUE(!shown.Get() || shown->IsClosing()) << "the close button left the leaderboard up";
}

TEST_F(StarTournamentSideMapButtonTest, ClosingTheLeaderboardWhileStarsAreSubmittedEndsTheTapWithoutARequestOrAMessage) {
    RunInstance(false, {});
    activation->SetParticipating(true);
    submitter->doneAtOnce = false;
    Tap();
    auto* leaderboard = presenter->Last<ST::StarTournamentLeaderboardView>();
    ASSERT_NE(leaderboard, nullptr);
    // Closes while the submission is still held, so the routine has to stop waiting because of the
    // view, not because of the stars.
    leaderboard->OnCloseClicked();
    Frames(2);
    // The late finish is the point of the test: a routine still listening would now go on to send
    // its update. The ten frames after it give such a request, or a message, time to show up.
    submitter->Finish();
    Frames(10);
    EXPECT_TRUE(requests->sent.empty());
    EXPECT_TRUE(dialogs->boxes.empty());
}

TEST_F(StarTournamentSideMapButtonTest, AFailedLiveUpdateShowsTheMessageAndClosesTheLeaderboard) {
    RunInstance(false, {});
    activation->SetParticipating(true);
    // The stars are submitted at once by default, so the tap goes straight on to the update and it
    // is the update that fails.
    requests->succeed = false;
    Tap();
    FramesUntil([&] { return !dialogs->boxes.empty(); });
    EXPECT_EQ(dialogs->Messages(), std::vector<std::string>{"[Something went wrong, please try again later.]"});
    // One failed update ends the attempt; the tap does not retry by itself.
    EXPECT_EQ(requests->Count("update"), 1u);
    EXPECT_FALSE(results->ResultsAvailable());
}

TEST_F(StarTournamentSideMapButtonTest, FinalResultsAlreadyInStartTheEndFlowAtOnceWithoutASynchronisation) {
    RunInstance(false, {});
    activation->SetParticipating(true);
    // An instance marked as due sends the tap down the end flow instead of to the live
    // leaderboard.
    manager->due.insert(kInstance);
    // The shared results are filled before the tap, so there is nothing left to fetch and neither
    // a synchronisation nor a progress dialog is expected.
    RanksAt(2);
    Tap();
    EXPECT_EQ(synchronizer->synchronizations, 0);
    EXPECT_EQ(dialogs->progressShown, 0);
    EXPECT_NE(presenter->Last<ST::StarTournamentEndedView>(), nullptr) << "the end flow offers the prize";
}

TEST_F(StarTournamentSideMapButtonTest, MissingFinalResultsKeepTheInstanceThroughEveryFailureUntilTheServiceAnswers) {
    RunInstance(false, {});
    activation->SetParticipating(true);
    manager->due.insert(kInstance);
    // `onSynchronize` is still empty, so each of these synchronisations ends without rows. Boxes,
    // progress dialogs and attempts all add up across the taps, which is why each is compared with
    // the running number: after the second tap each stands at 2.
    for (int failure = 1; failure <= 3; ++failure) {
        SCOPED_TRACE(failure);
        Tap();
        FramesUntil([&] { return dialogs->boxes.size() == static_cast<std::size_t>(failure); });
        Frames(2);
        EXPECT_EQ(synchronizer->synchronizations, failure);
        EXPECT_EQ(dialogs->progressShown, failure);
        EXPECT_EQ(dialogs->boxes.back().message, "[Could not get results at this point, please try again.]");
        // Ending the instance here would lose the prize, since a later tap could no longer reach
        // its results.
        EXPECT_TRUE(activation->HasActiveFeature()) << "the instance and its prize are kept";
        EXPECT_EQ(controller->EndedFeatureAttempts(), failure);
    }
    // From now on the synchronisation brings the player in at rank 2, so the fourth tap gets
    // through to the end flow.
    synchronizer->onSynchronize = [this] { RanksAt(2); };
    Tap();
    FramesUntil([&] { return presenter->Last<ST::StarTournamentEndedView>() != nullptr; });
    ASSERT_NE(presenter->Last<ST::StarTournamentEndedView>(), nullptr);
    // The prize is reached in two steps, OK on the ended view and then claim on the reward view,
    // and each view appears only some frames after the step before it.
    presenter->Last<ST::StarTournamentEndedView>()->OnOkClicked();
    FramesUntil([&] { return presenter->Last<ST::StarTournamentRewardView>() != nullptr; });
    ASSERT_NE(presenter->Last<ST::StarTournamentRewardView>(), nullptr);
    presenter->Last<ST::StarTournamentRewardView>()->OnClaimClicked();
    Frames(5);
    EXPECT_EQ(Coins(), 300) << "the rank-2 prize, once";
    EXPECT_FALSE(activation->HasActiveFeature());
    // The attempts start again from zero once the instance has ended, so a later instance does not
    // inherit the three failures.
    EXPECT_EQ(controller->EndedFeatureAttempts(), 0);
}

TEST_F(StarTournamentSideMapButtonTest, TheProviderMakesOneControllerOverANewButton) {
    ST::SideMapButtonControllerProvider provider(ST::SideMapButtonServices{activation, viewFactory, controllers, presenter, requests, tapRunner,
                                                                           results, dialogs, synchronizer, submitter, resultsFactory});
    const auto first = provider.CreateButtonControllers();
    const auto second = provider.CreateButtonControllers();
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 1u);
    // Each call builds a button of its own, so two callers never share one.
    EXPECT_NE(first[0]->GetSideMapButtonInstance(), second[0]->GetSideMapButtonInstance());
    EXPECT_NE(dynamic_cast<VantrelModules::SideMapButtons::SideMapButton*>(first[0]->GetSideMapButtonInstance()), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<ST::IStarTournamentSideMapButtonController>(first[0]), nullptr);
}

}  // namespace
}  // namespace startour_flows_test
