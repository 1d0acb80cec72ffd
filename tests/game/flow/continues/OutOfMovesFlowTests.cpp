// The out-of-moves flow over a board session out of moves: what each choice of the offer does to
// the session, its statistics and the play flow's result, and in which order the boosters run.
#include "tests/game/flow/continues/ContinueFakes.h"

#include <gtest/gtest.h>

namespace continues_test {
namespace {

using board::LevelSessionState;

// Runs the flow made by the fixture's factory on a manually stepped fiber and lets a test act once
// on the offer's view. The session, inventory, ads and log live in `w`, while the flow's answer
// comes back through `result`. RunFlow builds the factory when a test has not, so a test that must
// change the setup first calls `w.Build()` itself, sets its state, and then runs the flow.
class OutOfMovesFlowTest : public ::testing::Test {
protected:
    // With these coins a plain buy goes through as "Coins", and with the consequence silent a
    // single dismiss ends the offer.
    OutOfMovesFlowTest() {
        w.inventory->SetAmount(economy::kCoin, 900);
        w.consequence->willShow = false;
    }
    // Runs one flow; `tap` acts on the offer's view once it is open (one frame after it opened).
    bool RunFlow(const std::function<void(RecordingView&)>& tap, int frames = 200) {
        if (!w.factory) w.Build();
        // Read after Build and before the flow starts, so that `ballsBefore + n` measures just
        // what the flow added.
        ballsBefore = w.session->BallQueue()->BallsLeft();
        std::shared_ptr<Fibers::IFiberRunnable> flow = w.factory->CreateOutOfMovesFlow(*w.gameView, *w.session, result);
        Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
        fiber.Start(flow);
        bool tapped = false;
        return w.Run(fiber, frames, [&](int) {
            // The flag goes up before the tap, so the view is tapped once even if it is still the
            // last one on later frames.
            if (tapped || !w.assets->Last()) return;
            tapped = true;
            tap(*w.assets->Last());
        });
    }
    // Filters by prefix, so "ResolveTemplate ..." lines are kept along with "Resolve ..." ones, in
    // call order, while lines such as "WaitForBoardEffects" drop out.
    Log Resolutions() const {
        Log out;
        for (const std::string& line : w.log)
            if (line.rfind("Resolve", 0) == 0) out.push_back(line);
        return out;
    }

    OfferFixture w;
    // Handed to the flow and read here afterwards: copies of the holder share one value, so what
    // the flow sets shows up in this member.
    Fibers::EnumeratorResult<KeepPlayingResult> result;
    int ballsBefore = 0;
};

TEST_F(OutOfMovesFlowTest, AVideoAddsItsMovesAtOnceAndPlaysOnCountingNoStatistic) {
    // Four differs from the ten of a bought continue, so the sums below cannot pass by way of the
    // extra moves booster.
    w.ads->rewardedMoves = 4;
    ASSERT_TRUE(RunFlow([](RecordingView& view) { view.TapWatch(); }));
    EXPECT_EQ(w.session->BallQueue()->BallsLeft(), ballsBefore + 4);
    EXPECT_EQ(w.session->SessionState, LevelSessionState::Playing);
    EXPECT_TRUE(result.value().shouldContinue);
    EXPECT_EQ(result.value().moves, 4);
    EXPECT_EQ(result.value().continueType, "ContinueAds");
    EXPECT_EQ(w.session->Stats()->BoosterContinue, 0);
    EXPECT_EQ(w.session->Stats()->BoosterContinueSpecial, 0);
    EXPECT_TRUE(Resolutions().empty()) << "no booster on this road";
    EXPECT_EQ(w.log.front(), "WaitForBoardEffects") << "the board calms down first";
}

TEST(OutOfMovesFlow, ACoinOrRefillContinueCountsOneAndWritesTheResultBeforeTheMoves) {
    struct Case {
        const char* what;
        int coins;
        bool refill;
        std::string type;
    };
    // Both cases tap the same buy button. 900 coins end as "Coins", and 100 coins with a refill on
    // offer end as "Purchase"; a new fixture per case keeps statistics and coins from carrying
    // over.
    for (const Case& c : {Case{"coins", 900, false, "Coins"}, Case{"quick refill", 100, true, "Purchase"}}) {
        SCOPED_TRACE(c.what);
        OfferFixture fresh;
        Fibers::EnumeratorResult<KeepPlayingResult> out;
        fresh.inventory->SetAmount(economy::kCoin, c.coins);
        fresh.consequence->willShow = false;
        if (c.refill) fresh.AddQuickRefill("$1.99");
        fresh.Build();
        KeepPlayingResult seenAtResolve;
        // Copies the result at the moment a booster is resolved. Had the flow written it only
        // after the moves, the copy would still hold the default and the checks on `seenAtResolve`
        // would fail.
        fresh.gameView->onResolve = [&](const std::string&) { seenAtResolve = out.value(); };
        const int before = fresh.session->BallQueue()->BallsLeft();
        auto flow = fresh.factory->CreateOutOfMovesFlow(*fresh.gameView, *fresh.session, out);
        Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
        fiber.Start(flow);
        bool tapped = false;
        ASSERT_TRUE(fresh.Run(fiber, 200, [&](int) {
            if (tapped || !fresh.assets->Last()) return;
            tapped = true;
            fresh.assets->Last()->TapBuy();
        }));
        EXPECT_EQ(seenAtResolve.continueType, c.type) << "written before the extra moves run";
        EXPECT_EQ(seenAtResolve.moves, 10);
        EXPECT_TRUE(out.value().shouldContinue);
        EXPECT_EQ(out.value().continueType, c.type);
        EXPECT_EQ(fresh.session->Stats()->BoosterContinue, 1);
        EXPECT_EQ(fresh.session->Stats()->BoosterContinueSpecial, 0);
        EXPECT_EQ(fresh.session->BallQueue()->BallsLeft(), before + 10);
        EXPECT_EQ(fresh.session->SessionState, LevelSessionState::Playing);
    }
}

TEST_F(OutOfMovesFlowTest, ASpecialContinueGivesMovesCatsAndTheUnusedBoostersInOrder) {
    w.section->section->Probability = 100;
    for (const char* item : {"BoosterSuperQueue", "BoosterSuperAim", "BoosterShield"}) w.board.inventory->unlockAt[item] = 0;
    w.Build();
    // Starting both at -1 makes the difference 0 if neither booster ran, which fails the 1.5 s
    // check below.
    double resolvedAt = -1.0, boostersAt = -1.0;
    w.gameView->onResolve = [&](const std::string& item) {
        if (item == "BoosterExtraMoves") resolvedAt = w.environment.realtime;
        if (item == "BoosterSuperQueue") boostersAt = w.environment.realtime;
    };
    ASSERT_TRUE(RunFlow([](RecordingView& view) { view.TapBuy(); }));
    // The level has no minus or death pieces: no shield.
    EXPECT_EQ(Resolutions(), (Log{"Resolve BoosterExtraMoves", "ResolveTemplate PindleJarFillUp", "Resolve BoosterSuperQueue",
                                  "Resolve BoosterSuperAim"}));
    // The expected gap is 0.6 + 1.0 = 1.6 s; the bound of 1.5 leaves a tenth of a second for frame
    // steps.
    EXPECT_GE(boostersAt - resolvedAt, 1.5) << "0.6 s of extra moves, then a second";
    EXPECT_EQ(w.session->Stats()->BoosterContinueSpecial, 1);
    EXPECT_EQ(w.session->Stats()->BoosterContinue, 0);
    EXPECT_TRUE(result.value().shouldContinue);
    EXPECT_EQ(result.value().moves, 10);
    // A special continue paid with coins has the same type as a plain one; the two differ in the
    // statistic that is counted.
    EXPECT_EQ(result.value().continueType, "Coins");
    EXPECT_EQ(w.session->BallQueue()->BallsLeft(), ballsBefore + 10);
    EXPECT_EQ(w.session->SessionState, LevelSessionState::Playing);
    EXPECT_TRUE(w.flags->values[SpecialContinueQuerier::kOfferDidShowKey]);
}

TEST_F(OutOfMovesFlowTest, WithTheTripleQueueAndSuperAimRunningOnlyMovesAndTheCatsAreGiven) {
    w.section->section->Probability = 100;
    // The boosters are unlocked just as in the test above, so their absence from the log comes
    // from the running queue and aim set below and not from a lock.
    for (const char* item : {"BoosterSuperQueue", "BoosterSuperAim", "BoosterShield"}) w.board.inventory->unlockAt[item] = 0;
    w.withGameCannon = true;
    w.Build();
    w.session->BallQueue()->HasTripleQueue = true;
    w.aimingCannon.game->ActivateSuperAim();
    ASSERT_TRUE(RunFlow([](RecordingView& view) { view.TapBuy(); }));
    EXPECT_EQ(Resolutions(), (Log{"Resolve BoosterExtraMoves", "ResolveTemplate PindleJarFillUp"}));
    EXPECT_EQ(result.value().continueType, "Coins");
    EXPECT_EQ(w.session->Stats()->BoosterContinueSpecial, 1);
}

TEST_F(OutOfMovesFlowTest, ADeclineFailsTheSessionAndLeavesMovesAndTypeAsTheyWere) {
    // Seeded with `true` so that the `false` below must have been written by the decline, and with
    // 3 and "Earlier" to show that the other two fields are not reset.
    result.Set(KeepPlayingResult(3, true, "Earlier"));
    ASSERT_TRUE(RunFlow([](RecordingView& view) { view.TapDismiss(); }));
    EXPECT_EQ(w.session->SessionState, LevelSessionState::Failed);
    EXPECT_FALSE(result.value().shouldContinue);
    EXPECT_EQ(result.value().moves, 3);
    EXPECT_EQ(result.value().continueType, "Earlier");
    EXPECT_EQ(w.session->Stats()->BoosterContinue, 0);
    EXPECT_TRUE(Resolutions().empty());
}

}  // namespace
}  // namespace continues_test
