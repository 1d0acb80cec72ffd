// The death-triggered flow over a board session whose death piece was cleared: the shield offer's
// texts, what buying and declining do to the session, the play flow's result and the statistics,
// and taps made while a purchase is still running.
#include "tests/game/flow/continues/ContinueFakes.h"

#include "game/board/session/LevelSessionStats.h"
#include "ui/toolkit/elements/camera/UICamera.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace continues_test {
namespace {

using board::LevelSessionState;

// One offer's world over the fixture's board session, death-triggered.
struct DeathWorld {
    // 900 coins against a price of 300 leave 600 after one purchase. The consequence is off by
    // default, so a decline ends the offer at once unless a test turns it on.
    DeathWorld() {
        w.inventory->SetAmount(economy::kCoin, 900);
        w.shop->AddItem(DeathTriggeredViewController::kShopItem, 300);
        w.consequence->willShow = false;
    }
    void Build() {
        // The factory marks a world that is already built. A test can therefore call Build to
        // prepare the session, and RunFlow's own call then leaves that session alone.
        if (w.factory) return;
        w.Build();
        // Follows the fixture's Build, which leaves the session out of moves. The flag and the
        // state replace that with a death.
        w.session->IsDeathTriggered = true;
        w.session->SetState(LevelSessionState::DeathTriggered);
    }
    // Runs one flow; `each` acts on the offer's view every frame once it is open.
    bool RunFlow(const std::function<void(RecordingDeathView&, int)>& each, int frames = 200) {
        Build();
        // The flow writes its outcome into the member `result`, where the test reads it after the
        // run.
        std::shared_ptr<Fibers::IFiberRunnable> flow = w.factory->CreateDeathTriggeredFlow(*w.gameView, *w.session, result);
        Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
        fiber.Start(flow);
        // Counts frames from the first one in which a view exists, so frame 0 in a script means
        // "just opened", however long the flow waited before. The callback goes on after the view
        // closes, because the asset model still returns it.
        int open = 0;
        return w.Run(fiber, frames, [&](int) {
            if (RecordingDeathView* view = w.deathAssets->Last()) each(*view, open++);
        });
    }
    static std::function<void(RecordingDeathView&, int)> At(std::map<int, std::function<void(RecordingDeathView&)>> taps) {
        // The map is copied into the lambda, since the returned function is used after the
        // argument is gone. Frames without an entry do nothing.
        return [taps](RecordingDeathView& view, int frame) {
            const auto found = taps.find(frame);
            if (found != taps.end()) found->second(view);
        };
    }
    // Picks the log lines that start with "Resolve", so booster templates are included and lines
    // about the view or the consequence are left out.
    Log Resolutions() const {
        Log out;
        for (const std::string& line : w.log)
            if (line.rfind("Resolve", 0) == 0) out.push_back(line);
        return out;
    }

    OfferFixture w;
    Fibers::EnumeratorResult<KeepPlayingResult> result;
};

// Each test gets a new world through the base class. A test that needs several builds its own
// DeathWorld.
class DeathTriggeredFlowTest : public ::testing::Test, public DeathWorld {};

TEST_F(DeathTriggeredFlowTest, TheOfferShowsItsTextAndTheShieldPriceAfterTheBoardCalmsDown) {
    // Dismissing on the first open frame ends the flow, and the texts can still be read because
    // the closed view is kept.
    ASSERT_TRUE(RunFlow(At({{0, [](RecordingDeathView& v) { v.TapDismiss(); }}})));
    RecordingDeathView& view = *w.deathAssets->Last();
    EXPECT_EQ(view.description, "Don't give up on the kittens. Get the booster!");
    EXPECT_EQ(view.title, "Play with shield");
    EXPECT_EQ(view.price, 300);
    EXPECT_EQ(view.shopViews, w.shopViews);
    EXPECT_EQ(w.presentation->calls.size(), 1u);
    // As the first line of the log, it shows that the wait for the board came before anything the
    // offer did.
    EXPECT_EQ(w.log.front(), "WaitForBoardEffects");
}

TEST_F(DeathTriggeredFlowTest, BuyingSwitchesTheShieldOnAndAddsBallsOnlyToAnEmptyQueue) {
    struct Case {
        bool emptyQueue;
        int moves;
        Log resolutions;
    };
    for (const Case& c : {Case{true, 10, {"Resolve BoosterShield", "Resolve BoosterExtraMoves"}}, Case{false, 0, {"Resolve BoosterShield"}}}) {
        SCOPED_TRACE(c.emptyQueue ? "empty queue" : "balls left");
        // A world of its own per case, because a purchase spends coins and changes the session for
        // good.
        DeathWorld t;
        t.Build();
        board::GameBallQueue& queue = *t.w.session->BallQueue();
        // Taking away exactly what is there leaves 0, whatever number the level starts with.
        if (c.emptyQueue) queue.ModifyBallsLeft(-queue.BallsLeft(), false);
        if (!c.emptyQueue) {
            ASSERT_GT(queue.BallsLeft(), 0);
        }
        // Read after the queue was emptied, so the expected end is 0 + 10 in the first case and
        // the unchanged count in the second.
        const int ballsBefore = queue.BallsLeft();
        ASSERT_TRUE(t.RunFlow(At({{0, [](RecordingDeathView& v) { v.TapBuy(); }}})));

        board::LevelSession& session = *t.w.session;
        EXPECT_EQ(session.SessionState, LevelSessionState::Playing);
        EXPECT_TRUE(session.ShieldActive);
        EXPECT_FALSE(session.IsDeathTriggered);
        EXPECT_EQ(queue.BallsLeft(), ballsBefore + c.moves);
        // The order matters as well: the shield is resolved before the extra moves.
        EXPECT_EQ(t.Resolutions(), c.resolutions);
        EXPECT_TRUE(t.result.value().shouldContinue);
        EXPECT_EQ(t.result.value().moves, c.moves);
        EXPECT_EQ(t.result.value().continueType, "DeathTriggeredContinue");
        EXPECT_EQ(session.Stats()->BoosterContinueAfterDeathWithBooster, 1);
        // 900 - 300, so the shield was paid for once and the extra balls cost nothing more.
        EXPECT_EQ(t.w.inventory->Coins(), 600);
        EXPECT_EQ(t.w.userCare->stopped, (std::vector<std::string>{"Coin"}));
        EXPECT_FALSE(OmbrelUI::UICamera::InputDisabled()) << "input comes back after the purchase";
        EXPECT_EQ(t.w.deathAssets->Last()->closedWith, (std::vector<int>{0}));
    }
}

TEST_F(DeathTriggeredFlowTest, AFailedPurchaseLeavesTheOfferOpenAndADeclineFails) {
    w.shop->outcome = economy::StandInShop::Outcome::Fail;
    bool openAfterFailure = false;
    // The check at frame 5 has to happen inside the run, because the decline at frame 6 closes the
    // view and the state after the failed purchase could no longer be seen.
    ASSERT_TRUE(RunFlow(At({{0, [](RecordingDeathView& v) { v.TapBuy(); }},
                            {5, [&](RecordingDeathView& v) { openAfterFailure = v.closedWith.empty(); }},
                            {6, [](RecordingDeathView& v) { v.TapDismiss(); }}})));
    EXPECT_TRUE(openAfterFailure);
    EXPECT_EQ(w.session->SessionState, LevelSessionState::Failed);
    EXPECT_FALSE(result.value().shouldContinue);
    EXPECT_TRUE(Resolutions().empty());
    // User care is stopped only by a purchase that went through, so a failed one must leave the
    // list empty.
    EXPECT_TRUE(w.userCare->stopped.empty());
}

TEST_F(DeathTriggeredFlowTest, ADeclineWithoutConsequenceClosesAtOnceAndFails) {
    // The limit of 3 frames is part of the test: a decline that waited for something would run out
    // of frames and give false.
    ASSERT_TRUE(RunFlow(At({{0, [](RecordingDeathView& v) { v.TapDismiss(); }}}), 3));
    EXPECT_EQ(w.session->SessionState, LevelSessionState::Failed);
    EXPECT_EQ(w.deathAssets->Last()->closedWith, (std::vector<int>{0}));
    EXPECT_EQ(std::count(w.log.begin(), w.log.end(), "Consequence shown"), 0);
    EXPECT_EQ(w.shop->Purchases().size(), 0u);
}

TEST_F(DeathTriggeredFlowTest, ADeclineWithAConsequenceKeepsTheOfferOpenAndBuyingThereStillContinues) {
    w.consequence->willShow = true;
    bool openWithConsequence = false;
    // The first tap brings up the consequence instead of closing, frame 5 confirms that the view
    // is still open, and the purchase at frame 6 is made from that state.
    ASSERT_TRUE(RunFlow(At({{0, [](RecordingDeathView& v) { v.TapDismiss(); }},
                            {5, [&](RecordingDeathView& v) { openWithConsequence = v.closedWith.empty(); }},
                            {6, [](RecordingDeathView& v) { v.TapBuy(); }}})));
    EXPECT_TRUE(openWithConsequence);
    EXPECT_EQ(w.session->SessionState, LevelSessionState::Playing);
    EXPECT_TRUE(w.session->ShieldActive);
    EXPECT_TRUE(result.value().shouldContinue);
    // The consequence is hidden with "keep playing" before the view closes, and the shield is
    // resolved only after the close.
    const Log expected{"WaitForBoardEffects", "InfoPanel hidden", "Consequence shown", "InfoPanel shown", "Consequence hidden, keep playing",
                       "View closed 0", "Resolve BoosterShield"};
    // Compares only the start of the log, so later lines do not matter. The minimum keeps the
    // range valid when the log is shorter, and the comparison then fails normally.
    EXPECT_EQ(Log(w.log.begin(), w.log.begin() + std::min(w.log.size(), expected.size())), expected);
}

TEST_F(DeathTriggeredFlowTest, ASecondDeclineWithTheConsequenceShownFails) {
    w.consequence->willShow = true;
    // The same tap has two meanings: at frame 0 it shows the consequence, at frame 5 it accepts it
    // and quits.
    ASSERT_TRUE(RunFlow(At({{0, [](RecordingDeathView& v) { v.TapDismiss(); }}, {5, [](RecordingDeathView& v) { v.TapDismiss(); }}})));
    EXPECT_EQ(w.session->SessionState, LevelSessionState::Failed);
    EXPECT_NE(std::find(w.log.begin(), w.log.end(), "Consequence hidden, quitting"), w.log.end());
}

// A tap during a running purchase used to close the offer (dismiss) or end the purchase half-way
// (buy); the purchase that then went through was paid for and never used.
TEST_F(DeathTriggeredFlowTest, TapsWhileAPurchaseRunsAreIgnoredAndTheShieldIsBoughtOnce) {
    // The purchase stays unfinished until ResolvePending is called at frame 7, which leaves frames
    // 2 and 3 for the taps that must have no effect.
    w.shop->outcome = economy::StandInShop::Outcome::Pending;
    bool openWhilePending = false;
    ASSERT_TRUE(RunFlow(At({{0, [](RecordingDeathView& v) { v.TapBuy(); }},
                            {2, [](RecordingDeathView& v) { v.TapDismiss(); }},
                            {3, [](RecordingDeathView& v) { v.TapBuy(); }},
                            {6, [&](RecordingDeathView& v) { openWhilePending = v.closedWith.empty(); }},
                            {7, [this](RecordingDeathView&) { w.shop->ResolvePending(true); }}})));
    EXPECT_TRUE(openWhilePending) << "the offer stays open until the purchase completes";
    // One entry shows that the second buy tap did not start another purchase.
    EXPECT_EQ(w.shop->Purchases().size(), 1u);
    EXPECT_EQ(w.session->SessionState, LevelSessionState::Playing);
    EXPECT_TRUE(result.value().shouldContinue);
    EXPECT_TRUE(w.session->ShieldActive);
}

}  // namespace
}  // namespace continues_test
