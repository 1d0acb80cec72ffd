// A special offer from its popup to its presented reward: which offer the popup shows, the stamps
// of a showing, buying with its events and its payment, failed purchases, dismissing, deferred
// purchases and what the screen is given to show.
#include <gtest/gtest.h>

#include "tests/game/store/offers/FlowFakes.h"

namespace offers_test {
namespace {

// Follows a showing through the real popup controller and flow, with the view, shop and animator
// replaced by recorders. A popup runs its first step as it is started, so its view can be read
// right after Popup(); the test then invokes the view's accept or dismiss event and lets frames
// pass until the flow has ended. The outcome is read from the closing code, the order of the
// analytics events, the activated ids and the pending purchases. A showing stamps the cooldown, so
// a second popup in the same test needs a later time or a cleared stamp.
OfferMeta CoinOffer(const std::string& price = "250") {
    OfferMeta meta;
    meta.type = "Coins";
    meta.iapNow = "";
    meta.coinNow = price;
    return meta;
}

class PopupTest : public FlowTest {
public:
    PopupTest() { BuildFlows(); }
};

TEST_F(PopupTest, DuringTheCooldownOnlyAPendingPurchaseOpensItsScreenWhichClosesAtOnce) {
    OfferMeta high;
    high.priority = 10;
    // "a" has the higher priority, yet the pending "b" is the one that opens below.
    ScheduleOffers({Scheduled("a", high), Scheduled("b")});
    UpdateOffers();
    ASSERT_EQ(ActivatedIds().size(), 2u);
    // Starts the cooldown at the present time, so that the first popup finds nothing to show.
    system->globalCoolDown->Reset();
    analytics->events.clear();

    Popup();
    EXPECT_TRUE(Done());
    EXPECT_TRUE(views->views.empty());
    EXPECT_TRUE(analytics->events.empty());

    gameItems->GiveItems(OfferOf("b")->GetRewardsAsGameItems(), {});  // delivered after a kill
    Popup();
    ASSERT_EQ(views->views.size(), 1u);
    EXPECT_EQ(views->Last()->closedWith, 1) << "opened and closed in the same step";
    EXPECT_EQ(presenter->shown, std::vector<SO::ISpecialOfferView*>{views->Last()});
    EXPECT_TRUE(Done());
    // No buy start is logged, as the payment was made outside this showing, and the deactivation
    // comes after the purchase.
    EXPECT_EQ(analytics->Names(), (std::vector<std::string>{"specialOfferFlowStarted", "specialOfferBuyPurchased", "specialOfferDeactivated"}));
    EXPECT_EQ(Events("specialOfferBuyPurchased")[0]->Param("DeferredPurchase"), "True");
    EXPECT_EQ(Events("specialOfferDeactivated")[0]->Param("DeactivationReason"), "RewardGiven");
    EXPECT_EQ(Events("specialOfferDeactivated")[0]->Param("FeatureInstanceId"), "b");
    // The animator gets the rewards without the marker item.
    EXPECT_EQ(animator->presented, (std::vector<std::vector<SOC::ItemAmount>>{{{"Coin", 500}, {"BoosterShield", 2}}}));
    EXPECT_EQ(ActivatedIds(), std::vector<std::string>{"a"});
    EXPECT_TRUE(TypeData()->PendingPurchases.empty()) << "the purchase was acknowledged";
}

TEST_F(PopupTest, AShowingIsStampedBeforeItsScreenIsMadeAndWithoutArtworkShowsNothing) {
    ScheduleOffers({Scheduled("plain")});
    UpdateOffers();
    // The offer names no artwork, so it was activated without any; now the loader answers no
    // texture, and the flow ends before a view is made.
    artwork->texture = nullptr;
    analytics->events.clear();
    bool started = false;
    auto token = popup->PopupFlowStarted().Subscribe([&] { started = true; });

    Popup();
    EXPECT_TRUE(Done());
    EXPECT_TRUE(started);
    EXPECT_TRUE(views->views.empty());
    // The showing counts even without a screen: the offer's stamp and the global one are both set,
    // and the cooldown runs.
    EXPECT_EQ(OfferOf("plain")->GetLastShowingTimeStamp(), kNow);
    EXPECT_EQ(system->globalCoolDown->GetCoolDownTimeStamp(), kNow);
    EXPECT_EQ(analytics->Names(), std::vector<std::string>{"specialOfferFlowStarted"});
    EXPECT_EQ(analytics->events[0].Param("FlowStartedReason"), "Automatic");
    EXPECT_TRUE(animator->presented.empty());
    EXPECT_EQ(ActivatedIds(), std::vector<std::string>{"plain"});

    // The side button starts the same flow, also while the cooldown runs, and restarts it.
    manager->ServerTimeUpdated(kNow + 60);
    artwork->texture = std::make_shared<engine::Texture2D>(2, 2);
    ShowByButton("plain");
    ASSERT_EQ(views->views.size(), 1u);
    EXPECT_EQ(Events("specialOfferFlowStarted").back()->Param("FlowStartedReason"), "UserClick");
    // 60 seconds into the cooldown the click still opens the screen and moves the stamp from 10000
    // to 10060.
    EXPECT_EQ(system->globalCoolDown->GetCoolDownTimeStamp(), kNow + 60);
}

class QuietPopupTest : public FlowTest {
public:
    QuietPopupTest() { BuildFlows(false); }
};

TEST_F(QuietPopupTest, ThePopupNeverActivatesAnOffer) {
    ScheduleOffers({Scheduled("waiting")});
    ASSERT_NE(OfferOf("waiting"), nullptr);
    // Makes sure the offer could be activated, so that the empty list at the end is the popup's
    // doing and not a lack of candidates.
    ASSERT_TRUE(OfferOf("waiting")->CanActivate());
    Popup();
    EXPECT_TRUE(Done());
    EXPECT_TRUE(views->views.empty());
    EXPECT_TRUE(ActivatedIds().empty());
}

class BuyingTest : public FlowTest {
public:
    BuyingTest() { BuildFlows(); }
    // Schedules, activates and pops up the offer "offer", clearing the events in between so that
    // the list starts with the showing. The answer is null if no view was ever made; if an earlier
    // one exists, it is that one.
    RecordingView* Showing(const OfferMeta& meta) {
        ScheduleOffers({Scheduled("offer", meta)});
        UpdateOffers();
        analytics->events.clear();
        Popup();
        return views->Last();
    }
};

TEST_F(BuyingTest, ACoinOfferBoughtClosesTheScreenEndsTheOfferAndPresentsItsRewards) {
    RecordingView* view = Showing(CoinOffer());
    ASSERT_NE(view, nullptr);
    view->accept.Invoke();
    EXPECT_FALSE(view->closedWith) << "the purchase takes a frame";
    // The shop yields once before it succeeds; the spare frames let the flow close the screen and
    // finish.
    Frames(3);
    EXPECT_TRUE(Done());
    EXPECT_EQ(view->closedWith, 1);
    EXPECT_EQ(analytics->Names(), (std::vector<std::string>{"specialOfferFlowStarted", "specialOfferBuyStarted", "specialOfferBuyPurchased",
                                                           "specialOfferDeactivated"}));
    EXPECT_EQ(Events("specialOfferBuyPurchased")[0]->Param("DeferredPurchase"), "False");
    EXPECT_EQ(Events("specialOfferBuyPurchased")[0]->Param("CoinPrice"), "250");
    ASSERT_EQ(shop->purchases.size(), 1u);
    EXPECT_EQ(shop->tags, std::vector<std::string>{"SpecialOffer"});
    // The marker travels with the bought rewards, so the delivery itself makes the offer pending.
    // The flow then acknowledges it, which is why the pending list is empty at the end.
    EXPECT_EQ(shop->purchases[0]->Rewards(),
              (std::vector<GI::GameItem>{{"Inventory", "Coin", 500}, {"Inventory", "BoosterShield", 2}, {"special-offer", "offer", 0}}));
    EXPECT_EQ(animator->presented.size(), 1u);
    EXPECT_TRUE(ActivatedIds().empty());
    EXPECT_TRUE(TypeData()->PendingPurchases.empty());
}

TEST_F(BuyingTest, AFailedPurchaseLeavesTheScreenOpenAndASecondTapMeanwhileDoesNothing) {
    RecordingView* view = Showing(CoinOffer());
    ASSERT_NE(view, nullptr);
    shop->succeed = false;
    shop->frames = 5;
    view->accept.Invoke();
    Frames(1);
    // The shop needs five frames and one has passed, so this tap falls into the running purchase
    // and must not start another.
    view->accept.Invoke();
    Frames(6);
    EXPECT_EQ(shop->purchases.size(), 1u);
    EXPECT_FALSE(view->closedWith);
    // One start and one abort: the ignored tap leaves no event either.
    EXPECT_EQ(analytics->Names(), (std::vector<std::string>{"specialOfferFlowStarted", "specialOfferBuyStarted", "specialOfferBuyAborted"}));
    EXPECT_TRUE(TypeData()->PendingPurchases.empty()) << "nothing was delivered";

    shop->succeed = true;
    shop->frames = 1;
    view->accept.Invoke();
    Frames(3);
    EXPECT_EQ(view->closedWith, 1) << "the player may tap again";
}

TEST_F(BuyingTest, DismissingDuringAPurchaseWaitsForItsOutcome) {
    RecordingView* view = Showing(CoinOffer());
    ASSERT_NE(view, nullptr);
    shop->frames = 4;
    view->accept.Invoke();
    // The dismissal comes in the same frame as the tap, while the shop still has four frames to
    // go.
    view->dismiss.Invoke();
    Frames(1);
    EXPECT_FALSE(view->closedWith) << "the payment is under way";
    Frames(5);
    // The purchase decides: the screen closes with 1, not with the 0 of a dismissal, and the
    // rewards are presented.
    EXPECT_EQ(view->closedWith, 1);
    EXPECT_EQ(animator->presented.size(), 1u);
    EXPECT_TRUE(ActivatedIds().empty());
}

TEST_F(BuyingTest, DismissingLogsNoPurchaseKeepsTheOfferAndTheNextPopupWaitsOutTheCooldown) {
    RecordingView* view = Showing({});
    ASSERT_NE(view, nullptr);
    view->dismiss.Invoke();
    Frames(1);
    EXPECT_TRUE(Done());
    EXPECT_EQ(view->closedWith, 0);
    EXPECT_EQ(analytics->Names(), std::vector<std::string>{"specialOfferFlowStarted"});
    EXPECT_EQ(ActivatedIds(), std::vector<std::string>{"offer"});
    EXPECT_TRUE(animator->presented.empty());

    // The showing was stamped at 10000. At 13599 only 3599 seconds have passed and no view is
    // added; at 13601 the cooldown is over.
    manager->ServerTimeUpdated(kNow + 3599);
    Popup();
    EXPECT_EQ(views->views.size(), 1u) << "still cooling down";
    manager->ServerTimeUpdated(kNow + 3601);
    Popup();
    EXPECT_EQ(views->views.size(), 2u);
}

// The payment follows the offer's type, whatever else its metadata names.
TEST_F(BuyingTest, ThePaymentFollowsTheOffersType) {
    struct Case {
        const char* what;
        OfferMeta meta;
        const char* kind;
        int coins;
        const char* product;
    };
    OfferMeta coinsWithProduct = CoinOffer("300");
    coinsWithProduct.iapNow = "offer_small";
    OfferMeta freeWithProduct;
    freeWithProduct.type = "Free";
    freeWithProduct.iapNow = "offer_small";
    // A free offer is bought as a coin purchase at price 0, so it never reaches the store even
    // when a product is named.
    const Case cases[] = {
        {"real money", {}, "IAP", 0, "offer_small"},
        {"coins, though a product is named", coinsWithProduct, "Coin", 300, ""},
        {"free, though a product is named", freeWithProduct, "Coin", 0, ""},
    };
    for (const Case& c : cases) {
        ScheduleOffers({Scheduled("offer", c.meta)});
        // The offer is only scheduled, not activated, as making its purchase does not need more.
        const auto purchase = SO::MakePurchase(*OfferOf("offer"));
        ASSERT_NE(purchase, nullptr) << c.what;
        EXPECT_EQ(purchase->PurchaseTypeName(), c.kind) << c.what;
        if (const auto* coins = dynamic_cast<const P::CoinPurchase*>(purchase.get())) {
            EXPECT_EQ(coins->CoinPrice(), c.coins) << c.what;
        }
        if (const auto* iap = dynamic_cast<const P::IAPPurchase*>(purchase.get())) {
            // The purchase carries the product's short name, while the analytics and
            // GetIAPIdentifierNow give it with the "com.bubbles." prefix.
            EXPECT_EQ(iap->IAPIdentifier(), c.product) << c.what;
        }
    }
}

TEST_F(BuyingTest, TheScreenIsGivenItsLabelsByTheOffersMetadata) {
    struct Case {
        const char* what;
        OfferMeta meta;
        const char* buyNow;
        bool pricesShown;
        bool reductionShown;
        const char* reduction;
        bool dismissVisible;
    };
    auto meta = [](auto edit) {
        OfferMeta s;
        s.extraOverview = R"(,"ShowDismissButton":true)";
        // Runs after the default is set, so a case can take the dismiss button away again, as the
        // free one does.
        edit(s);
        return s;
    };
    const Case cases[] = {
        {"free", meta([](OfferMeta& s) {
             s.type = "Free";
             s.extraOverview = "";
         }),
         "FREE", false, false, "", false},
        {"forty per cent off", meta([](OfferMeta& s) { s.extraTop = R"(,"Discount":{"PriceReduction":"40"})"; }), "Buy Now", true, true, "40%",
         true},
        {"no reduction", meta([](OfferMeta&) {}), "Buy Now", true, false, "", true},
    };
    for (const Case& c : cases) {
        // Destroys the views of the last pass, so that Last() cannot answer an old one. The flow
        // that used them has to be over by then, which the dismissal at the end of each pass sees
        // to.
        views->views.clear();
        // The last pass stamped 10000 and the time has not moved, so the next popup would still be
        // cooling down.
        TypeData()->GlobalCooldownTimestamp = 0;  // each case pops up afresh
        RecordingView* view = Showing(c.meta);
        ASSERT_NE(view, nullptr) << c.what;
        EXPECT_EQ(view->buyNow.text, c.buyNow) << c.what;
        EXPECT_EQ(view->newPrice.showLabel, c.pricesShown) << c.what;
        EXPECT_EQ(view->reduction1.showLabel, c.reductionShown) << c.what;
        EXPECT_EQ(view->reduction2.showLabel, c.reductionShown) << c.what;
        if (c.reductionShown) {
            // "40" in the metadata becomes "40%" on the label.
            EXPECT_EQ(view->reduction1.text, c.reduction) << c.what;
        }
        EXPECT_EQ(view->reduction2.text, "") << c.what;
        EXPECT_EQ(view->dismissVisible, c.dismissVisible) << c.what;
        EXPECT_EQ(view->texture, artwork->texture) << c.what;
        // Ends the flow without a purchase, so nothing is pending when the next case is scheduled.
        view->dismiss.Invoke();
        Frames(1);
    }
}

TEST_F(BuyingTest, TheTimeLeftIsReadEveryTenthOfASecondAndReadsEndedOnceTheTimeIsUp) {
    OfferMeta timed;
    timed.extraTop = R"(,"Timer":{"ShowLabel":true})";
    ScheduleOffers({Scheduled("offer", timed, kNow + 120)});
    UpdateOffers();
    Popup();
    RecordingView* view = views->Last();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->timer.showLabel);
    EXPECT_EQ(view->timeLeft, OfferOf("offer")->GetTimeLeft());
    // Moves the clock and the frame loop apart from each other: the loop steps by 0.1 seconds
    // whatever the clock jumps, so 20000 seconds can pass within one step.
    auto tenth = [this](double seconds) {
        device.clock->AdvanceSeconds(seconds);
        device.running->Step(0.1f);
    };
    const int before = view->timeLeftSets;
    for (int i = 0; i < 10; ++i) tenth(0.1);
    // Ten steps of a tenth should give ten readings; one more or less is allowed for rounding in
    // the sums of 0.1.
    EXPECT_GE(view->timeLeftSets - before, 9);
    EXPECT_LE(view->timeLeftSets - before, 11);
    // The offer had 120 seconds from its start, so this jump goes far past its end. The step after
    // it gives the timer another turn to read the time left.
    tenth(20000);  // the offer's time runs out while the screen is up
    tenth(0.1);
    EXPECT_EQ(view->timeLeft, "Ended");
}

}  // namespace
}  // namespace offers_test
