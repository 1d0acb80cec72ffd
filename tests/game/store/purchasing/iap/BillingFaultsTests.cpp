// Paid purchases are never lost: a run killed after the payment, a return to the game before the
// billing dialog answered, a payment left pending, and a kill in the gaps between consuming a
// purchase and storing its items.
#include "tests/game/store/purchasing/iap/BillingRun.h"

namespace billing_test {
namespace {

// The first run pays and is killed before the answer reaches the game.
void PayAndDie(const Folder& folder) {
    BillingRun run(RunOptions(folder.Path()));
    bool paid = false;
    run.Billing().onPaymentTaken = [&](const platform::billing::BillingPurchase&) { paid = true; };
    run.Start("CoinPack1", "ShopItem1");
    for (int i = 0; i < 50 && !paid; ++i) run.Frames(1);
    ASSERT_TRUE(paid);
    EXPECT_EQ(run.Pending(), (std::vector<std::string>{std::string(kCoins) + " ShopItem1"}));
    EXPECT_TRUE(run.Active(kCoins));
    EXPECT_EQ(run.Coins(), 0);
}

TEST(KillRoad, APaymentTakenByARunThatDiedIsDeliveredOnceAtBootOfTheNextAndConsumedAfterwards) {
    Folder folder("kill");
    PayAndDie(folder);

    BillingRun next(RunOptions(folder.Path(), /*completeBoot=*/false));
    // The inventory answer listed it; it waits for boot, and nothing consumed it yet.
    EXPECT_EQ(next.Billing().Received().queries, 1);
    ASSERT_EQ(next.Billing().Owned().size(), 1u);
    EXPECT_TRUE(next.Billing().Received().consumes.empty());
    EXPECT_EQ(next.Coins(), 0);

    next.life->BootWasCompleted();
    ASSERT_EQ(next.items->deliveries.size(), 1u);
    EXPECT_EQ(next.Coins(), 500);
    EXPECT_EQ(next.items->deliveries[0].info.AnalyticsTag, "ShopItem1");
    EXPECT_EQ(next.items->deliveries[0].info.TransactionDataId, next.Billing().Owned()[0].purchaseToken);
    ASSERT_NE(next.Last("purchaseDeferred"), nullptr);
    EXPECT_EQ(next.Last("purchaseDeferred")->Param("NumObservers"), "1");
    ASSERT_NE(next.Last("shopPurchaseCompleted"), nullptr);
    EXPECT_EQ(next.Last("shopPurchaseCompleted")->Param("DeferredPurchase"), "True");
    EXPECT_EQ(next.Last("shopPurchaseCompleted")->Param("CurrencyType"), "IAP");
    EXPECT_TRUE(next.Pending().empty());
    EXPECT_EQ(next.realMoney->CompletedDeferredPurchases->GetCompletedDeferredIapPurchases().size(), 1u);
    EXPECT_FALSE(next.Active(kCoins));

    next.Frames(5);
    EXPECT_EQ(next.Billing().Received().consumes, (std::vector<std::string>{kCoins}));
    EXPECT_TRUE(next.Billing().Owned().empty());
    EXPECT_EQ(next.Coins(), 500);
}

TEST(KillRoad, AKillInEitherGapBetweenConsumingAndStoringTheItemsStillDeliversExactlyOnce) {
    // Gap 1: the session has ended, the shop is about to store the items.
    {
        Folder folder("gap1"), killed("gap1-killed");
        {
            BillingRun run(RunOptions(folder.Path()));
            run.items->beforeGive = [&] { folder.CopyTo(killed); };
            ASSERT_EQ(run.Buy("CoinPack1"), true);
            EXPECT_EQ(run.Coins(), 500);
        }
        BillingRun next(RunOptions(killed.Path()));
        EXPECT_EQ(next.Coins(), 500) << "the killed run's purchase is delivered at the next start";
        EXPECT_EQ(next.items->deliveries.size(), 1u);
    }
    // Gap 2: the next start's inventory answer listed the purchase, boot has not completed.
    {
        Folder folder("gap2"), killed("gap2-killed");
        PayAndDie(folder);
        {
            BillingRun next(RunOptions(folder.Path(), /*completeBoot=*/false));
            next.Frames(10);
            folder.CopyTo(killed);
        }
        BillingRun third(RunOptions(killed.Path()));
        EXPECT_EQ(third.Coins(), 500);
        EXPECT_EQ(third.items->deliveries.size(), 1u);
        third.Frames(5);
        EXPECT_TRUE(third.Billing().Owned().empty());
    }
}

TEST(KillRoad, AReturnToTheGameBeforeTheDialogAnsweredKeepsThePurchaseForItsLateReport) {
    const struct {
        const char* what;
        BillingScript::Outcome outcome;
    } cases[] = {
        {"the payment is left pending and completes later", BillingScript::Outcome::Pending},
        {"the success answers after the player came back", BillingScript::Outcome::Purchased},
    };
    for (const auto& c : cases) {
        BillingRun run(RunOptions("", true, [&](BillingPlugin& billing) {
                            billing.Script().outcome = c.outcome;
                            billing.Script().purchaseTiming = Timing::AfterFrames(30);
                        }));
        run.Start("CoinPack1");
        run.Frames(12);
        ASSERT_EQ(run.Billing().Received().purchases.size(), 1u) << c.what;
        VantrelModules::DeviceUtils::ActivityManager::onResume();
        EXPECT_EQ(run.Finish(), std::optional<bool>(false)) << c.what;
        EXPECT_EQ(run.Coins(), 0) << c.what;
        EXPECT_EQ(run.Pending().size(), 1u) << c.what;
        EXPECT_TRUE(run.Active(kCoins)) << c.what;

        if (c.outcome == BillingScript::Outcome::Pending) run.Billing().CompletePendingPurchases();
        run.Frames(40);
        EXPECT_EQ(run.Coins(), 500) << c.what;
        EXPECT_EQ(run.items->deliveries.size(), 1u) << c.what;
        EXPECT_TRUE(run.Pending().empty()) << c.what;
        EXPECT_TRUE(run.Billing().Owned().empty()) << c.what << ": consumed once delivered";
    }
}

}  // namespace
}  // namespace billing_test
