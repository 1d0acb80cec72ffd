// One chain level through a driven core play flow, and the challenge's map flow over the real
// feature manager: the playable dot, what follows a return to the map (the next level, the prize,
// the end of a timed-out run), and the time check on returning to the foreground.
#include "tests/game/sidefeatures/onelifechallenge/OneLifeChallengeFakes.h"

#include "game/map/streaming/dots/MapDot.h"
#include "ui/toolkit/elements/camera/UICamera.h"

namespace olc_flows_test {

using namespace olc_test;

// A dot with a level id only: what the saga map passes on a tap.
class TappedDot final : public VantrelModules::PuzzleGame::MapStreaming::MapDotBase {
public:
    bool IsUnlocked() const override { return true; }
    bool IsCompleted() const override { return false; }
    int LevelId() const override { return id; }
    void SetLevelId(int levelId) override { id = levelId; }
    void Initialize() override {}
    void UpdateUI() override {}
    int id = 0;
};

class OneLifeChallengeFlowsTest : public OneLifeChallengeTest {
public:
    // The camera's state is static and outlives the fixture, so it is reset on both sides of a
    // test. Without that, input disabled in one test would still be disabled in the next.
    OneLifeChallengeFlowsTest() { OmbrelUI::UICamera::ResetStaticState(); }
    ~OneLifeChallengeFlowsTest() override { OmbrelUI::UICamera::ResetStaticState(); }
    // Plays the next level with the given attempts; the play flow, run to its end.
    std::shared_ptr<OLC::OneLifeChallengePlayFlow> Play(std::vector<lp::LevelEndState> attempts) {
        // The factory must hold the attempts before the flow runs, because the flow gets its level
        // play from it. An empty list stands for a player who leaves at the start view.
        factory->next = std::move(attempts);
        auto flow = std::make_shared<OLC::OneLifeChallengePlayFlow>(handler, factory);
        // The fiber is stepped by hand, so the whole flow finishes inside this call. Callers can
        // then read the flow's answers, such as the next dot, with no wait.
        Fibers::Fiber fiber(flow->Run(), Fibers::FiberBucket::Manual);
        RunToEnd(fiber);
        EXPECT_TRUE(fiber.IsTerminated());
        return flow;
    }
};

TEST_F(OneLifeChallengeFlowsTest, AWinMovesTheClimbALossSendsItBackAndLeavingChangesNothing) {
    ASSERT_TRUE(Activate());
    handler->CustomData()->FarthestCompletedLevel = 1;
    struct Case {
        const char* what;
        std::vector<lp::LevelEndState> attempts;
        int progress;
        bool failed;
        int nextDot;
        std::vector<std::string> shown;
    };
    // Each case starts at progress 1, so the level at index 2 is played. A win moves progress to 2
    // and names dot 3 as the next to open. A loss drops progress to -1, and leaving keeps 1; in
    // both of these the flow answers 0 because nothing opens.
    const Case cases[] = {
        {"a win: the next level opens by itself", {lp::LevelEndState::Completed}, 2, false, 3, {"result"}},
        {"a loss: back to the first level, nothing opens", {lp::LevelEndState::Failed}, -1, true, 0, {"result"}},
        {"left at the start view: no change, no result", {}, 1, false, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        handler->CustomData()->FarthestCompletedLevel = 1;
        // A loss leaves its failed level on the handler. Without this reset, the case that leaves
        // at the start view would still report the failure of the case before it.
        handler->SetFailedLevelProxy(levels::LevelProxy::Invalid());
        provider->shown.clear();
        // Read after the direct writes above, so that the difference checked below comes from the
        // flow alone.
        const int revision = handler->CustomData()->Revision;
        auto flow = Play(c.attempts);
        // The factory holds its context weakly, so the flow has to stay alive in `flow` for lock()
        // to give it back.
        EXPECT_EQ(factory->context.lock(), flow);
        EXPECT_EQ(factory->created.back()->proxy.Index(), 2) << "the next level plays";
        EXPECT_EQ(handler->FarthestCompletedLevel(), c.progress);
        EXPECT_EQ(handler->LevelFailed(), c.failed);
        // A played level costs exactly one revision, whether won or lost. Leaving at the start
        // view must not raise it, because the revision decides which copy wins a merge.
        EXPECT_EQ(handler->CustomData()->Revision, revision + (c.attempts.empty() ? 0 : 1));
        EXPECT_EQ(flow->NextDotIndexToOpen(), c.nextDot);
        EXPECT_EQ(provider->shown, c.shown);
    }
    // This flow is never run, so the answers below must hold before any level has been played.
    auto flow = std::make_shared<OLC::OneLifeChallengePlayFlow>(handler, factory);
    EXPECT_TRUE(flow->ConsumesNormalLives());
    EXPECT_FALSE(flow->AllowRetries());
    EXPECT_FALSE(flow->SkipLevelStartView());
    EXPECT_EQ(flow->GetLevelDescriptionForEndUser(), "[Level " + handler->GetNextLevel().DisplayName() + "]");
}

TEST_F(OneLifeChallengeFlowsTest, OnlyTheNextLevelsDotStartsALevel) {
    ASSERT_TRUE(Activate());
    // Levels 0 and 1 are done, so index 2 is the one playable dot. Dots 0 and 1 are refused as
    // completed, 3 and 4 as not reached yet, each with a null flow.
    handler->CustomData()->FarthestCompletedLevel = 1;
    auto map = OpenMap();
    ASSERT_TRUE(map);
    EXPECT_EQ(map->MapIdentifier().ToString(), "OneLifeChallenge");
    EXPECT_EQ(map->GetFarthestUnlockedDotIndex(), 2);
    EXPECT_EQ(map->CreateMeAvatarInfo()->dotIndex, 2);
    EXPECT_TRUE(map->CreateFriendsAvatarInfos().empty());
    for (int dot : {0, 1, 3, 4}) EXPECT_FALSE(map->CreateFlowForDot(dot)) << "dot " << dot;
    EXPECT_TRUE(std::dynamic_pointer_cast<OLC::OneLifeChallengePlayFlow>(map->CreateFlowForDot(2)));
}

TEST_F(OneLifeChallengeFlowsTest, AReturnToTheMapClaimsACompletedChainEndsATimedOutRunOrOpensTheNextLevel) {
    struct Case {
        const char* what;
        int progress;
        bool claimed;
        bool timeUp;
        int nextDot;
        OLC::AfterReturn decision;
    };
    // The rows fix the order of the checks. A claimed prize silences everything, a completed chain
    // (progress 4 of indices 0 to 4) comes before the time, and the time comes before the next
    // dot. In the time-up row dot 3 is waiting, yet the run ends.
    const Case cases[] = {
        {"after a win: the next level", 1, false, false, 2, OLC::AfterReturn::StartNextLevel},
        {"after a loss: nothing by itself", -1, false, false, -1, OLC::AfterReturn::Nothing},
        {"the chain completed: the prize", 4, false, false, -1, OLC::AfterReturn::ClaimPrize},
        {"the chain completed as the time ran out: still the prize", 4, false, true, -1, OLC::AfterReturn::ClaimPrize},
        {"time up: the run ends", 2, false, true, 3, OLC::AfterReturn::TimeOut},
        {"claimed: nothing more", 4, true, true, -1, OLC::AfterReturn::Nothing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        manager->DeactivateFeature(*handler);
        Advance(1);
        // Each case needs a run of its own, so its label goes into the instance id. A length of 50
        // is over after the Advance(100) below, while 7200 leaves plenty of time.
        OfferRun(std::string("olc-") + c.what, c.timeUp ? 50 : 7200);
        ASSERT_TRUE(Activate());
        // Time passes after the activation, which gives a run that is still active although its
        // end has gone by.
        if (c.timeUp) Advance(100);
        // Progress and claim belong to the instance's record, so they are written once the new run
        // is active.
        handler->CustomData()->FarthestCompletedLevel = c.progress;
        handler->CustomData()->RewardClaimed = c.claimed;
        auto map = OpenMap();
        ASSERT_TRUE(map);
        EXPECT_EQ(map->DecideAfterReturn(c.nextDot), c.decision);
    }
}

TEST_F(OneLifeChallengeFlowsTest, ACompletedChainIsClaimedOnReturnAndATimedOutRunEndsWithTheEndedView) {
    ASSERT_TRUE(Activate());
    // Index 4 is the last of five levels, so the chain is complete and the return leads to the
    // prize.
    handler->CustomData()->FarthestCompletedLevel = 4;
    auto map = OpenMap();
    AfterReturn(*map, -1);
    EXPECT_EQ(provider->shown, (std::vector<std::string>{"claim"}));
    EXPECT_TRUE(map->Ended()) << "the map closes after the prize";
    EXPECT_FALSE(manager->HasActiveFeature(*handler));

    OfferRun("olc-2", 50);
    ASSERT_TRUE(Activate("olc-2"));
    Advance(100);
    auto late = OpenMap();
    // Dot 1 is offered as the next level, but the run of 50 is already 50 past its end, so the
    // time-out wins. The list of shown views still holds the first run's claim.
    AfterReturn(*late, 1);
    EXPECT_EQ(provider->shown, (std::vector<std::string>{"claim", "ended"}));
    EXPECT_TRUE(late->Ended());
    EXPECT_FALSE(manager->HasActiveFeature(*handler));
}

TEST_F(OneLifeChallengeFlowsTest, ComingBackToTheForegroundAfterTheEndRunsTheTimeOutOnce) {
    OfferRun("olc-1", 50);
    ASSERT_TRUE(Activate());
    auto map = OpenMap();
    map->OnApplicationWillEnterForeground();
    EXPECT_FALSE(map->IsTimeCheckRunning()) << "time left: nothing to check";
    Advance(100);
    // The clock alone makes this true, before any return to the foreground. That return is what
    // acts on it.
    EXPECT_TRUE(map->HasTimedOut());
    map->OnApplicationWillEnterForeground();
    // The check takes some frames. The limit of ten steps of 0.1 makes a check that never finishes
    // fail below instead of hanging the test.
    for (int i = 0; i < 10 && map->IsTimeCheckRunning(); ++i) Advance(0.1);
    // This return finds the run already ended. If it started a second check, "ended" would be
    // shown twice.
    map->OnApplicationWillEnterForeground();
    EXPECT_FALSE(map->IsTimeCheckRunning());
    EXPECT_EQ(provider->shown, (std::vector<std::string>{"ended"})) << "once: the run has ended";
    EXPECT_FALSE(manager->HasActiveFeature(*handler));
    EXPECT_TRUE(map->Ended());
}

}  // namespace olc_flows_test
