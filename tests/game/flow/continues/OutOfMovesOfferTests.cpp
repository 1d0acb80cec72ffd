// The out-of-moves offer through its real controllers over recording views and stand-in
// services: the choice of continue and its price, coin changes, the quit consequence step, ad
// videos, the end of the offer, purchases that must not be cut off, and the ad button.
#include "tests/game/flow/continues/ContinueFakes.h"

#include <gtest/gtest.h>

namespace continues_test {
namespace {

using Closing = OutOfMovesViewController::ClosingResult;
using economy::StandInShop;

// Plays each test as a script against one opened offer. Open builds the fixture when needed,
// starts the controller's ShowView on a hand-stepped fiber and advances it past its opening steps.
// The test then taps the recording view or changes coins, ads or shop, and steps frame by frame to
// let the controller react. Results come back through the closing holder, the shared log, the
// shop's purchase list and the last values the view recorded. Scripted services have to be set
// before Open, because the first price, description and ad labels are chosen there.
class OutOfMovesOfferTest : public ::testing::Test {
protected:
    // Builds only when the test has not called Build itself, and returns with the offer still
    // running, two steps in.
    void Open() {
        if (!w.factory) w.Build();
        controller = w.factory->CreateOutOfMovesViewController(*w.session);
        fiber.Start(controller->ShowView(closing));
        // The first step shows the view; the ad placement's run starts on the next.
        for (int i = 0; i < 2; ++i) {
            w.Frame();
            fiber.Step();
        }
    }
    // Steps until the offer closed; false when it did not within the frames.
    bool RunToClose(int frames = 100, const std::function<void(int)>& each = nullptr) { return w.Run(fiber, frames, each); }
    // Stops early once the fiber has ended, so a test that needs the offer open checks
    // IsTerminated afterwards.
    void Frames(int n) {
        for (int i = 0; i < n && !fiber.IsTerminated(); ++i) {
            w.Frame();
            fiber.Step();
        }
    }
    RecordingView& View() { return w.View(); }

    OfferFixture w;
    std::shared_ptr<OutOfMovesViewController> controller;
    Fibers::EnumeratorResult<Closing> closing;
    // Declared last so that it is destroyed first, while the holder, the controller and the
    // fixture its coroutine works with are still alive.
    Fibers::Fiber fiber{Fibers::FiberBucket::Manual};
};

// One offer on a fixture of its own, for the tables.
struct OfferRun {
    // Builds each time, unlike the fixture above, so a run is opened once and its services are set
    // through w beforehand.
    void Open() {
        w.Build();
        controller = w.factory->CreateOutOfMovesViewController(*w.session);
        fiber.Start(controller->ShowView(closing));
        // The first step shows the view; the ad placement's run starts on the next.
        for (int i = 0; i < 2; ++i) {
            w.Frame();
            fiber.Step();
        }
    }
    OfferFixture w;
    std::shared_ptr<OutOfMovesViewController> controller;
    Fibers::EnumeratorResult<Closing> closing;
    Fibers::Fiber fiber{Fibers::FiberBucket::Manual};
};

TEST(OutOfMovesOffer, ChoosesTheContinueAndItsPriceByCoinsStoreAndTheSpecialOffer) {
    struct Case {
        const char* what;
        int coins;
        bool refill, refillPriced, specialOn;
        std::string description, price;
        bool specialPivot;
        // An empty name marks a row where tapping buy must leave the offer open.
        std::string bought;
        bool iap, special;
    };
    const std::string regular = "Get 10 more bubbles to finish the level!";
    const std::string special = "Get Special Rewards to finish the level!";
    const Case cases[] = {
        {"enough coins", 900, true, true, false, regular, "Keep Playing 900[C]", false, "ShopItemContinue", false, false},
        {"short of coins, the refill listed", 100, true, true, false, regular, "Keep Playing $0.99", false, "ShopItemQuickRefill", true, false},
        {"short of coins, the refill without a store price", 100, true, false, false, regular, "Keep Playing 900[C]", false, "", false, false},
        {"short of coins, no refill product", 100, false, false, false, regular, "Keep Playing 900[C]", false, "", false, false},
        {"the special continue with enough coins", 1000, false, false, true, special, "Keep Playing 900[C]", true, "ShopItemContinueSpecial",
         false, true},
        {"never special while the refill is available", 100, true, true, true, regular, "Keep Playing $0.99", false, "ShopItemQuickRefill",
         true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new run for each row keeps coins, purchases and flags from leaking into the next one.
        OfferRun run;
        run.w.inventory->SetAmount(economy::kCoin, c.coins);
        if (c.refill) run.w.AddQuickRefill(c.refillPriced ? std::optional<std::string>("$0.99") : std::nullopt);
        if (c.specialOn) run.w.section->section->Probability = 50;
        run.Open();
        RecordingView& view = run.w.View();
        EXPECT_EQ(view.description, c.description);
        EXPECT_EQ(view.price, c.price);
        // A pivot that was never set falls back to the opposite of the expected value, so the
        // check also fails when the controller made no call: expecting false, an unset pivot reads
        // as true.
        EXPECT_EQ(view.specialPivot.value_or(!c.specialPivot), c.specialPivot);
        EXPECT_EQ(view.goals, std::to_string(run.w.session->GoalPiecesCollected()) + "/" + std::to_string(run.w.session->TotalGoalPieces));
        // The flag is written by showing the special continue, so the other rows must leave the
        // key out altogether.
        EXPECT_EQ(run.w.flags->values.count(SpecialContinueQuerier::kOfferDidShowKey), c.special ? 1u : 0u);
        view.TapBuy();
        const bool closes = !c.bought.empty();
        // With 100 coins against a price of 900 and no priced refill, the tap still reaches the
        // shop as ShopItemContinue, but the offer has to survive all 20 frames. The attempt is
        // recorded either way, which is why the purchase list is never empty here.
        EXPECT_EQ(run.w.Run(run.fiber, 20), closes);
        ASSERT_FALSE(run.w.shop->Purchases().empty());
        EXPECT_EQ(run.w.shop->Purchases().back().item, closes ? c.bought : "ShopItemContinue");
        EXPECT_EQ(run.w.shop->Purchases().back().analyticsTag, "OutOfMoves");
        // The remaining checks read the result of a closed offer, so rows that stay open stop
        // here.
        if (!closes) continue;
        EXPECT_TRUE(run.closing.value().shouldContinue);
        EXPECT_EQ(run.closing.value().isIAPContinue, c.iap);
        EXPECT_EQ(run.closing.value().isSpecialContinue, c.special);
        EXPECT_EQ(view.closedWith, std::vector<int>{0});
    }
}

TEST_F(OutOfMovesOfferTest, ACoinGainSwitchesTheRefillToTheCoinPriceAndALossChangesNothing) {
    w.inventory->SetAmount(economy::kCoin, 100);
    w.AddQuickRefill("$0.99");
    Open();
    EXPECT_EQ(View().price, "Keep Playing $0.99");
    // 100 + 500 = 600, which does not reach 900, so the store price stays.
    w.inventory->Add(economy::kCoin, 500);
    EXPECT_EQ(View().price, "Keep Playing $0.99") << "still short of 900";
    // 600 + 400 = 1000 covers the 900, so the offer changes from the refill to the coin continue
    // while it is open.
    w.inventory->Add(economy::kCoin, 400);
    EXPECT_EQ(View().price, "Keep Playing 900[C]");
    // A marker instead of a real price: writing the same coin price again would otherwise go
    // unnoticed. The loss leaves 950 coins, still enough to buy.
    View().price = "untouched";
    w.inventory->Add(economy::kCoin, -50);
    EXPECT_EQ(View().price, "untouched") << "a loss changes nothing";
    View().TapBuy();
    ASSERT_TRUE(RunToClose(10));
    EXPECT_EQ(w.shop->Purchases().back().item, "ShopItemContinue");
    EXPECT_FALSE(closing.value().isIAPContinue);
}

TEST_F(OutOfMovesOfferTest, ADeclineWithAConsequenceShowsItAndASecondDeclineEndsTheOffer) {
    Open();
    View().TapDismiss();
    Frames(5);
    EXPECT_FALSE(fiber.IsTerminated()) << "the offer stays open with the consequence";
    // The first dismiss is spent on the consequence, and the level information makes room before
    // it appears.
    EXPECT_EQ(w.log, (Log{"LevelInfo hidden", "Consequence shown"}));
    View().TapDismiss();
    ASSERT_TRUE(RunToClose(5));
    EXPECT_FALSE(closing.value().shouldContinue);
    // Comparing the whole log fixes the order: the level information returns before the
    // consequence goes, and the view closes last.
    EXPECT_EQ(w.log, (Log{"LevelInfo hidden", "Consequence shown", "LevelInfo shown", "Consequence hidden, quitting", "View closed 0"}));
}

TEST_F(OutOfMovesOfferTest, BuyingWhileTheConsequenceShowsTellsItPlayGoesOn) {
    w.inventory->SetAmount(economy::kCoin, 900);
    Open();
    View().TapDismiss();
    Frames(2);
    View().TapBuy();
    ASSERT_TRUE(RunToClose(5));
    EXPECT_TRUE(closing.value().shouldContinue);
    // Entries 0 to 2 are the level information hidden, the consequence shown and the level
    // information shown again, so the consequence's own farewell is entry 3.
    EXPECT_EQ(w.log.at(3), "Consequence hidden, keep playing");
}

TEST_F(OutOfMovesOfferTest, ADeclineWithoutConsequenceClosesAtOnce) {
    w.consequence->willShow = false;
    Open();
    View().TapDismiss();
    ASSERT_TRUE(RunToClose(2));
    EXPECT_FALSE(closing.value().shouldContinue);
    EXPECT_EQ(w.log, (Log{"View closed 0"}));
}

TEST_F(OutOfMovesOfferTest, AVideoClosesTheOfferWithItsMovesAndAVideoOfNoMovesDoesNot) {
    w.ads->rewardedMoves = 0;
    Open();
    // The completion is handed straight to the controller, without a tap, to show that 0 moves do
    // not count as a continue.
    controller->HandleOnVideoCompleted(0);
    Frames(3);
    EXPECT_FALSE(fiber.IsTerminated());
    w.ads->rewardedMoves = 7;
    View().TapWatch();
    ASSERT_TRUE(RunToClose(5));
    EXPECT_TRUE(closing.value().shouldContinue);
    EXPECT_EQ(closing.value().movesAddedByAd, 7);
    // One and not two: the earlier completion with 0 moves was not counted as a used continue.
    EXPECT_EQ(w.ads->levelData.AdContinuesUsed, 1);
    EXPECT_EQ(w.ads->levelData.MovesAddedByAdsContinue, 7);
}

TEST_F(OutOfMovesOfferTest, TheEndMarksTheAdsClosedClosesTheViewEndsBothFibersAndStopsListening) {
    w.inventory->SetAmount(economy::kCoin, 100);
    w.AddQuickRefill("$0.99");
    w.consequence->willShow = false;
    Open();
    // Fetched while the offer is open so its closed flag can be read after the end; the fixture
    // keeps the controller alive until then.
    OutOfMovesAdPlacementController* ads = controller->AdPlacement();
    ASSERT_NE(ads, nullptr);
    View().TapDismiss();
    ASSERT_TRUE(RunToClose(3));
    EXPECT_TRUE(ads->closed);
    EXPECT_EQ(View().closedWith, std::vector<int>{0});
    EXPECT_FALSE(controller->IsPurchasing());
    EXPECT_FALSE(View().HasListeners()) << "no button reaches the ended offer";
    View().price = "after";
    // 100 + 1000 coins would pass the price of 900 and rewrite the label if the controller still
    // listened, so the marker has to survive.
    w.inventory->Add(economy::kCoin, 1000);
    EXPECT_EQ(View().price, "after") << "the inventory subscription is dropped";
    EXPECT_EQ(w.presentation->calls.size(), 1u);
    EXPECT_EQ(View().shopViews, w.shopViews) << "the overlay's coin button leads to the shop";
}

// A real-money purchase may be charged before it is delivered: it is never restarted or cut off.
TEST_F(OutOfMovesOfferTest, APendingPurchaseIsMadeOnceAndKeepsTheOfferOpenUntilItEnds) {
    w.inventory->SetAmount(economy::kCoin, 100);
    w.AddQuickRefill("$0.99");
    w.shop->outcome = StandInShop::Outcome::Pending;
    Open();
    View().TapBuy();
    Frames(2);
    // All three taps arrive while the purchase is in flight. The second buy and the video must be
    // dropped, and the dismiss must not end the offer ahead of the shop's answer.
    View().TapBuy();
    View().TapDismiss();
    View().TapWatch();
    Frames(5);
    EXPECT_EQ(w.shop->Purchases().size(), 1u) << "two taps, one purchase";
    EXPECT_EQ(w.ads->claims, 0) << "no video during a purchase";
    EXPECT_FALSE(fiber.IsTerminated()) << "the dismiss waits for the purchase";
    EXPECT_TRUE(controller->IsPurchasing());
    w.shop->ResolvePending(true);
    ASSERT_TRUE(RunToClose(5));
    // The delivered purchase decides the result, even though the player tapped dismiss before it
    // resolved.
    EXPECT_TRUE(closing.value().shouldContinue);
    EXPECT_TRUE(closing.value().isIAPContinue);
    EXPECT_EQ(w.shop->Purchases().size(), 1u);
}

TEST_F(OutOfMovesOfferTest, AFailedPurchaseLeavesTheOfferOpenAndABuyDuringAVideoIsIgnored) {
    w.inventory->SetAmount(economy::kCoin, 900);
    w.shop->outcome = StandInShop::Outcome::Fail;
    Open();
    View().TapBuy();
    Frames(3);
    EXPECT_FALSE(fiber.IsTerminated());
    w.shop->outcome = StandInShop::Outcome::Succeed;
    w.ads->outcome = ScriptedAds::Outcome::Pending;
    View().TapWatch();
    View().TapWatch();
    View().TapBuy();
    Frames(3);
    EXPECT_EQ(w.ads->claims, 1) << "a second tap during a claim starts no second video";
    // The one entry is the failed purchase from before, so the buy tapped during the video added
    // nothing.
    EXPECT_EQ(w.shop->Purchases().size(), 1u) << "no purchase while the video plays";
    w.ads->pendingResolution = 0;
    Frames(3);
    EXPECT_FALSE(fiber.IsTerminated()) << "a skipped video grants nothing";
    // Neither the failed purchase nor the skipped video may leave the offer blocked, so this buy
    // has to go through.
    View().TapBuy();
    ASSERT_TRUE(RunToClose(5));
    EXPECT_EQ(closing.value().movesAddedByAd, 0);
    EXPECT_TRUE(closing.value().shouldContinue);
}

TEST(OutOfMovesOffer, TheAdButtonShowsByPlacementAndFailsAndItsLabels) {
    struct Case {
        const char* what;
        bool enabled;
        // The current attempt counts as well as the past fails: 1 fail means attempt 2, short of
        // the required 3, while 0 fails is attempt 1 and meets a requirement of 1.
        int attemptsRequired, fails;
        bool visible;
    };
    const Case cases[] = {
        {"disabled placement", false, 0, 5, false},
        {"not failed often enough", true, 3, 1, false},
        {"attempts required 1 shows on the first attempt", true, 1, 0, true},
        {"no entry: attempts required 0", true, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OfferRun run;
        run.w.ads->enabled = c.enabled;
        run.w.ads->attemptsRequired = c.attemptsRequired;
        // The fail count belongs to one level, so the level's id is stored along with it before
        // the offer opens.
        run.w.board.prefs->SetInt(board::LevelSession::PREFS_GAMESESSION_LAST_FAILED_LEVEL_ID, run.w.board.proxy->index);
        run.w.board.prefs->SetInt(board::LevelSession::PREFS_GAMESESSION_FAILS_FOR_SAME_LEVEL, c.fails);
        run.Open();
        RecordingView& view = run.w.View();
        EXPECT_EQ(view.adsVisible.value_or(!c.visible), c.visible);
        EXPECT_EQ(view.adMoves, "+5");
        EXPECT_EQ(view.adTitle, "Free Bubbles [A]");
        // The display is reported for a visible button only, although the labels above are set in
        // both cases.
        EXPECT_EQ(run.w.ads->displayed, c.visible ? Log{"OutOfMoves Continue 5"} : Log{});
        if (!c.visible) {
            EXPECT_FALSE(view.adEnabled);
            EXPECT_EQ(view.adLoadingTitle, "No Video available");
        }
    }
}

TEST_F(OutOfMovesOfferTest, TheAdButtonFollowsCooldownRequestAndVideoEveryTenthOfASecond) {
    // Three frames of 0.05 s make 0.15 s, so each wait in expect passes the 0.1 s refresh once.
    w.environment.deltaTime = 0.05f;
    Open();
    // The state is changed first, then expect lets a refresh pass before it reads the view. Flags
    // carry over between calls, so each one is put back before the next state is tried.
    auto expect = [&](bool enabled, bool spinning, const std::string& title) {
        Frames(3);  // more than 0.1 s
        EXPECT_EQ(View().adEnabled, enabled);
        EXPECT_EQ(View().adSpinning, spinning);
        EXPECT_EQ(View().adLoadingTitle, title);
    };
    expect(true, false, "No Video available");
    w.ads->cooldown = true;
    expect(false, false, "01:30 [NW]");
    w.ads->cooldown = false;
    w.ads->requesting = true;
    expect(false, true, "Loading...");
    w.ads->requesting = false;
    w.ads->videoReady = false;
    expect(false, false, "No Video available");
    w.ads->videoReady = true;
    // A video is ready here, but one that would grant 0 moves must not be offered.
    w.ads->rewardedMoves = 0;
    expect(false, false, "No Video available");
    EXPECT_EQ(View().adMoves, "+5") << "the label is set once, when the offer opens";
}

}  // namespace
}  // namespace continues_test
