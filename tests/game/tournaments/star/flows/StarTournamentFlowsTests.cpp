// The star tournament's end of an instance over the shipped templates: the end flow's choice
// between the prize, the final leaderboard and a silent claim; the prize's claim and each answer
// of the service, with a crash between the service's answer and the grant made good at the next
// claim; the placement's start view and end flow; and the end notification's text.
#include <memory>
#include <string>
#include <vector>

#include "game/tournaments/star/flows/StarTournamentPlacement.h"
#include "runtime/util/time/TimeSpan.h"
#include "tests/game/tournaments/star/flows/StarTournamentFlowsFakes.h"

namespace startour_flows_test {
namespace {

// The answer in three cases: no valid entry, a tournament still active, and a request that failed.
constexpr const char* kWrong = "[Something went wrong, please try again later.]";
constexpr const char* kElsewhere = "[You have already claimed the reward on another device.]";

class StarTournamentEndFlowTest : public ::testing::Test, public StarTournamentFlowsWorld {
public:
    // A running instance the player takes part in, due to end.
    void EndedInstance(bool participating = true) {
        // The instance must be running before the next two steps, which set the player's part in
        // it and then mark it as due.
        RunInstance(false, {});
        activation->SetParticipating(participating);
        // Being due is kept in the fake manager, apart from taking part, so tests can combine the
        // two freely.
        manager->due.insert(kInstance);
    }
    // The fiber is in the manual bucket, so the flow moves only when the test steps it and can be
    // stopped between any two frames.
    std::unique_ptr<Fibers::Fiber> StartEndFlow() {
        return std::make_unique<Fibers::Fiber>(controllers->CreateEndFlow(results, presenter)->Run(), Fibers::FiberBucket::Manual);
    }
    // Null until the view has been shown; the tests use that as their condition for waiting.
    ST::StarTournamentEndedView* Ended() const { return presenter->Last<ST::StarTournamentEndedView>(); }
    ST::StarTournamentRewardView* Reward() const { return presenter->Last<ST::StarTournamentRewardView>(); }
    // Runs the end flow of the player at rank 2, OK on the ended view, Claim on the reward view.
    void ClaimRankTwo() {
        // Without this a second run in the same test would find the ended view of the first and
        // click it before the new flow has shown its own.
        presenter->shown.clear();
        RanksAt(2);
        auto fiber = StartEndFlow();
        FramesUntil(*fiber, [&] { return Ended() != nullptr; });
        // A failed assertion here leaves just this helper; the calling test goes on to its own
        // checks.
        ASSERT_NE(Ended(), nullptr);
        Ended()->OnOkClicked();
        // Waits for either outcome, because an answer that grants nothing ends the flow without a
        // reward view; waiting for the view alone would use up all thousand frames.
        FramesUntil(*fiber, [&] { return fiber->IsTerminated() || Reward() != nullptr; });
        // Skipped when there is no reward view, which is the normal path for the refused and
        // failed claims.
        if (Reward()) Reward()->OnClaimClicked();
        RunToEnd(*fiber);
        EXPECT_TRUE(fiber->IsTerminated());
    }
};

// Runs the end flow without a click and looks at what it did by itself: which views it showed,
// which requests it sent, and whether it ended the instance or dropped the results.
TEST_F(StarTournamentEndFlowTest, TheRankAndTheInstanceChooseBetweenThePrizeTheFinalLeaderboardAndASilentClaim) {
    struct Case {
        const char* what;
        int rank;
        // The instance the results belong to, which may differ from the running one; the third
        // case uses that to stand for an older tournament.
        const char* resultsOf;
        bool participating;
        bool endedViewShown;
        bool leaderboardShown;
        std::vector<ScriptedRequests::Sent> sent;
        // Whether the running instance is gone. It stays in the older-instance case, where only
        // the results are dropped.
        bool deactivated;
        bool resultsReset;
    };
    // Rank 2 has a prize and rank 5 has none. The last case keeps rank 2 to show that a prize does
    // not matter to a player who did not take part.
    const Case cases[] = {
        {"a prize: the ended view offers it", 2, kInstance, true, true, false, {}, false, false},
        {"no prize for the current instance: the final leaderboard and a claim", 5, kInstance, true, false, true,
         {{"present", kInstance, RequestPriority::Default}}, true, false},
        {"no prize for an older instance: a silent claim only", 5, "star-0", true, false, false, {{"present", "star-0", RequestPriority::Default}},
         false, true},
        {"never took part: deactivated, no view", 2, kInstance, false, false, false, {}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own manager, handler and activation, since an earlier case may have
        // deactivated the instance or changed the player's part in it.
        manager = std::make_shared<liveops_test::FakeFeatureManager>();
        handler = std::make_shared<ST::StarTournamentFeatureHandler>(std::make_shared<ST::StateMerger>(), config, std::make_shared<FixedNotificationText>());
        // The handler is registered before the instance is started in EndedInstance, so the
        // manager knows it by then.
        manager->RegisterFeatureHandler(handler);
        activation = std::make_shared<ST::Activation>(manager, handler, progression, config);
        // Must follow the new activation; the old factory still holds the one of the previous
        // case.
        RebuildFactory();
        requests->sent.clear();
        presenter->shown.clear();
        EndedInstance(c.participating);
        RanksAt(c.rank, c.resultsOf);
        auto fiber = StartEndFlow();
        // A fixed ten frames instead of running to the end: the prize and the final leaderboard
        // wait for a click that does not come here, while requests answer at once and so have time
        // to finish.
        for (int i = 0; i < 10; ++i) {
            engine.Step(1.0f / 60.0f);
            fiber->Step();
        }
        // The runner is shared by all cases, so it is stopped here to keep work of this case from
        // going on into the next.
        claimRunner->Terminate();
        EXPECT_EQ(Ended() != nullptr, c.endedViewShown);
        EXPECT_EQ(presenter->CountOf<ST::StarTournamentLeaderboardView>() > 0, c.leaderboardShown);
        // These claims go out with Default priority and without a tap by the player; the claim
        // made from the ended view is Interactive.
        EXPECT_EQ(requests->sent, c.sent);
        EXPECT_EQ(!activation->HasActiveFeature(), c.deactivated);
        EXPECT_EQ(!results->ResultsAvailable(), c.resultsReset);
        // Only the final leaderboard case enters here. Its results were still available above,
        // because the open view needs them; closing it lets the flow go on and drop them.
        if (auto* leaderboard = presenter->Last<ST::StarTournamentLeaderboardView>()) {
            leaderboard->OnCloseClicked();
            RunToEnd(*fiber);
            EXPECT_FALSE(results->ResultsAvailable()) << "reset once the final leaderboard is closed";
        }
        EXPECT_EQ(Coins(), 0) << "nothing granted without a claim";
    }
}

// Closing is not a refusal: no request is sent, and both the results and the instance stay, so a
// later end flow can offer the prize again.
TEST_F(StarTournamentEndFlowTest, ClosingTheEndedViewSendsNothingAndThePrizeStaysClaimable) {
    EndedInstance();
    RanksAt(2);
    auto fiber = StartEndFlow();
    FramesUntil(*fiber, [&] { return Ended() != nullptr; });
    ASSERT_NE(Ended(), nullptr);
    Ended()->OnCloseClicked();
    RunToEnd(*fiber);
    EXPECT_TRUE(requests->sent.empty());
    EXPECT_TRUE(results->ResultsAvailable(kInstance));
    EXPECT_TRUE(activation->HasActiveFeature());

    // Shows that the state left behind is good enough for a full claim; a new flow is started on
    // the same instance.
    ClaimRankTwo();
    EXPECT_EQ(Coins(), 300) << "offered again, and claimed";
}

// Plays the same rank 2 claim against five answers. Coins, messages, the reward view and the end
// of the instance are checked together, because a grant without an end could be claimed twice and
// an end without a grant would lose the prize.
TEST_F(StarTournamentEndFlowTest, EachAnswerToTheClaimGrantsEndsOrKeepsTheInstanceAsItShould) {
    struct Case {
        const char* what;
        bool succeed;
        PresentResult answer;
        int coins;
        std::vector<std::string> messages;
        bool rewardViewShown;
        // Covers two things that must agree: the instance is deactivated and its results are
        // dropped.
        bool ended;
    };
    // A final answer ends the instance even when it grants nothing; a tournament still active or a
    // failed request keeps it, so that the player can try again. In the failed case the scripted
    // Presented does not reach the flow, since the request answers Unknown.
    const Case cases[] = {
        {"presented: granted once, reward view, ended", true, PresentResult::Presented, 300, {}, true, true},
        {"claimed on another device", true, PresentResult::PreviouslyPresented, 0, {kElsewhere}, false, true},
        {"no valid entry", true, PresentResult::NoValidEntry, 0, {kWrong}, false, true},
        {"tournament still active", true, PresentResult::TournamentActive, 0, {kWrong}, false, false},
        {"the request failed: the prize stays claimable", false, PresentResult::Presented, 0, {kWrong}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new inventory starts at zero coins, so the 300 of the first case does not count in the
        // later ones. Rewards must be rebuilt with it, as it pays into the inventory it was given.
        inventory = std::make_shared<economy::InMemoryInventory>();
        rewards = std::make_shared<ST::Rewards>(config, inventory);
        manager = std::make_shared<liveops_test::FakeFeatureManager>();
        handler = std::make_shared<ST::StarTournamentFeatureHandler>(std::make_shared<ST::StateMerger>(), config, std::make_shared<FixedNotificationText>());
        manager->RegisterFeatureHandler(handler);
        activation = std::make_shared<ST::Activation>(manager, handler, progression, config);
        pendingClaim = StoredPendingClaim();
        // The stored record outlives the objects, so it is emptied between cases. A claim left
        // over for this instance would turn the PreviouslyPresented case into a grant. This comes
        // before RebuildFactory, which reads the record through a new object.
        pendingClaim->Clear();
        RebuildFactory();
        dialogs->boxes.clear();
        // Reset so that the check for exactly one progress notice below counts this case alone.
        dialogs->progressShown = 0;
        requests->sent.clear();
        requests->succeed = c.succeed;
        requests->presentResult = c.answer;
        EndedInstance();
        ClaimRankTwo();
        EXPECT_EQ(Coins(), c.coins);
        EXPECT_EQ(dialogs->Messages(), c.messages);
        EXPECT_EQ(Reward() != nullptr, c.rewardViewShown);
        EXPECT_EQ(!activation->HasActiveFeature(), c.ended);
        EXPECT_EQ(!results->ResultsAvailable(), c.ended);
        // Exactly one request for each claim, and Interactive because the player is waiting for
        // it.
        EXPECT_EQ(requests->sent, (std::vector<ScriptedRequests::Sent>{{"present", kInstance, RequestPriority::Interactive}}));
        EXPECT_EQ(dialogs->progressShown, 1);
        // Every message carries the tournament's title and a single OK button; a second button
        // would add "|two" and fail the comparison. With no boxes the loop checks nothing, and the
        // message list above covers that.
        for (const auto& box : dialogs->boxes) EXPECT_EQ(box.title + "|" + box.button + (box.secondButton ? "|two" : ""), "[Star Tournament]|[OK]");
    }
}

// Without a stored claim the player would lose the prize here: the service counts it as presented,
// yet no coins were added. The test shows that the rank is recorded early enough to survive this.
TEST_F(StarTournamentEndFlowTest, ACrashBetweenTheServicesAnswerAndTheGrantIsMadeGoodByTheNextClaim) {
    EndedInstance();
    RanksAt(2);
    {
        // The fiber lives in this block, so leaving it destroys the flow halfway, which plays the
        // part of the crash.
        auto fiber = StartEndFlow();
        FramesUntil(*fiber, [&] { return Ended() != nullptr; });
        Ended()->OnOkClicked();
        // The service has marked the prize presented; the game dies before it grants.
        FramesUntil(*fiber, [&] { return requests->answered > 0; });
        ASSERT_EQ(requests->answered, 1);
        // Proves the stop came in the gap: the answer is there, but the flow has not gone on to
        // the grant.
        ASSERT_FALSE(fiber->IsTerminated());
    }
    // Still zero, so the coins counted at the end can come only from the second claim.
    EXPECT_EQ(Coins(), 0);

    // After the restart the results come back and the service now answers PreviouslyPresented.
    RebuildFactory();
    presenter->shown.clear();
    // The same answer means "claimed on another device" when no claim is pending; here the stored
    // record makes the difference.
    requests->presentResult = PresentResult::PreviouslyPresented;
    ClaimRankTwo();
    EXPECT_EQ(Coins(), 300) << "granted from the pending claim";
    EXPECT_NE(Reward(), nullptr);
    // The player sees a normal claim, with no message about another device.
    EXPECT_TRUE(dialogs->boxes.empty());
    EXPECT_FALSE(activation->HasActiveFeature());
    // If the record stayed, a further PreviouslyPresented answer could grant the same prize again.
    EXPECT_EQ(pendingClaim->RankFor(kInstance), std::nullopt) << "cleared after the grant";

}

// The counterpart of the crash test: a pending claim counts for its own instance alone. A record
// for "star-0" must not turn this instance's PreviouslyPresented into a grant, so the player gets
// the usual message.
TEST_F(StarTournamentEndFlowTest, APendingClaimOfAnotherInstanceGrantsNothing) {
    pendingClaim->Record("star-0", 1);
    EndedInstance();
    requests->presentResult = PresentResult::PreviouslyPresented;
    ClaimRankTwo();
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(dialogs->Messages(), std::vector<std::string>{kElsewhere});
}

// ---- Placement

class StarTournamentPlacementTest : public StarTournamentEndFlowTest {
public:
    // Starts the placement as the game would, through its runnable and a mediator, but on a fiber
    // the test steps by hand.
    std::unique_ptr<Fibers::Fiber> RunPlacement() {
        ST::StarTournamentPlacementRunnable runnable(activation, controllers, results);
        EXPECT_EQ(runnable.ID(), "StarTournament");
        return std::make_unique<Fibers::Fiber>(runnable.Run(mediator), Fibers::FiberBucket::Manual);
    }
    // Built over the base class's presenter, which already exists at this point, so views shown
    // through the mediator also land in `shown`.
    std::shared_ptr<PresentingMediator> mediator = std::make_shared<PresentingMediator>(*presenter);
};

// Runs the placement four times on one instance, and the state carries over from run to run:
// newcomer, taking part without results, results in, and feature disabled.
TEST_F(StarTournamentPlacementTest, TheStartViewForANewcomerTheEndFlowOnceResultsAreInAndNothingWhenDisabled) {
    RunInstance(false, {});
    auto fiber = RunPlacement();
    FramesUntil(*fiber, [&] { return presenter->Last<ST::StarTournamentStartView>() != nullptr; });
    ASSERT_NE(presenter->Last<ST::StarTournamentStartView>(), nullptr);
    EXPECT_EQ(mediator->GetViewShownCount(), 1) << "counted against the placement";
    // Taking part begins when the start view is shown, not when it is closed; the view is still
    // open here.
    EXPECT_TRUE(activation->GetParticipating());
    presenter->Last<ST::StarTournamentStartView>()->OnCloseClicked();
    RunToEnd(*fiber);

    // Taking part, no results: nothing. Results in: the end flow.
    fiber = RunPlacement();
    RunToEnd(*fiber);
    // Still the one start view from the first run, so the second run added nothing.
    EXPECT_EQ(presenter->shown.size(), 1u);
    // The end flow needs both: the instance due to end and results for it.
    manager->due.insert(kInstance);
    RanksAt(2);
    fiber = RunPlacement();
    FramesUntil(*fiber, [&] { return Ended() != nullptr; });
    EXPECT_NE(Ended(), nullptr);
    Ended()->OnCloseClicked();
    RunToEnd(*fiber);

    // Changed in the shared config after everything was built, so the placement has to read the
    // setting when it runs. The instance and its results are still there, so the switch alone
    // explains the empty screen.
    config->section->FeatureEnabled = false;
    presenter->shown.clear();
    fiber = RunPlacement();
    RunToEnd(*fiber);
    EXPECT_TRUE(presenter->shown.empty()) << "disabled";
}

// A player who has not joined gets no start view for a tournament that is already over; the
// instance is just ended, which frees the place for the next one.
TEST_F(StarTournamentPlacementTest, ANewcomerToAnInstanceDueToEndIsDeactivatedWithoutAView) {
    RunInstance(false, {});
    manager->due.insert(kInstance);
    auto fiber = RunPlacement();
    RunToEnd(*fiber);
    EXPECT_FALSE(activation->HasActiveFeature());
    EXPECT_TRUE(presenter->shown.empty());
}

TEST(StarTournamentNotificationTest, TheEndNotificationNamesTheHoursInTheInvariantFormat) {
    // Declared before the provider so that the texts are in place for as long as it is used.
    ScopedLocalization localization;
    ST::StarTournamentNotificationProvider provider;
    // A whole number of hours is written without decimals: "12", not "12.0".
    EXPECT_EQ(provider.GetNotificationText(runtime::util::TimeSpan::FromHours(12)), "[There are only 12 hours left of the Star Tournament!]");
    // 90 minutes are 1.5 hours, written with a point whatever the player's language uses.
    EXPECT_EQ(provider.GetNotificationText(runtime::util::TimeSpan::FromMinutes(90)), "[There are only 1.5 hours left of the Star Tournament!]");
}

}  // namespace
}  // namespace startour_flows_test
