// A bought opening survives a run killed between the payment and the delivery: the shop's pending
// record brings it back at the next start, once.
#include "tests/game/store/purchasing/iap/BillingRun.h"
#include "tests/game/store/piggybank/PiggyFakes.h"

namespace piggy_test::kill {

using billing_test::BillingRun;
using billing_test::Folder;
using billing_test::RunOptions;

// The piggy bank of one run over the run's shop, selling the catalogue's first coin pack as its
// opening; its "pb" object is the device's, kept across runs by the test.
struct PiggyOnRun {
    PiggyOnRun(BillingRun& run, std::shared_ptr<PB::PiggyBankPersistableState> kept) {
        PB::RegisterPiggyBankTypes(run.registry.Get());
        DefaultSection(*section->config);
        settings->state = std::move(kept);
        provider->open = run.ProductOf(billing_test::kCoins);
        progression->farthestUnlockedHumanNumber = 14;
        PB::PiggyBankManager::Services services;
        services.mainProgression = progression;
        services.provider = provider;
        services.config = section;
        services.userSettings = settings;
        services.inventory = inventory;
        services.shop = run.pipeline->shop;
        manager = std::make_shared<PB::PiggyBankManager>(std::move(services));
        auto registry = std::make_shared<GI::SupportedGameItemsRegistry>(nullptr);
        registry->RegisterSupportedGameItems(std::make_shared<PB::PiggyBankSupportedGameItems>(manager));
        run.items->forwardTo = registry;
    }
    std::shared_ptr<progression_test::FixedMainProgression> progression = std::make_shared<progression_test::FixedMainProgression>();
    std::shared_ptr<ScriptedProvider> provider = std::make_shared<ScriptedProvider>();
    std::shared_ptr<HeldConfig> section = std::make_shared<HeldConfig>();
    std::shared_ptr<settings_test::OneObjectUserSettings<PB::PiggyBankPersistableState>> settings =
        std::make_shared<settings_test::OneObjectUserSettings<PB::PiggyBankPersistableState>>("the piggy bank");
    std::shared_ptr<economy::InMemoryInventory> inventory = std::make_shared<economy::InMemoryInventory>();
    std::shared_ptr<PB::PiggyBankManager> manager;
};

TEST(PiggyBankKill, AnOpeningPaidByARunThatDiedIsDeliveredOnceAtTheNextStart) {
    Folder folder("piggy-kill");
    auto kept = std::make_shared<PB::PiggyBankPersistableState>();
    kept->StartingLevel = 12;
    kept->TutorialShown = true;
    kept->Capacity = 300;
    kept->CollectedCoins = 120;
    {
        BillingRun run(RunOptions(folder.Path()));
        PiggyOnRun piggy(run, kept);
        bool paid = false;
        run.Billing().onPaymentTaken = [&](const platform::billing::BillingPurchase&) { paid = true; };
        Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
        Fibers::EnumeratorResult<economy::PurchaseResult> result;
        fiber.Start(piggy.manager->Buy(piggy.manager->GetBuyOpenInAppProduct(), result));
        for (int i = 0; i < 50 && !paid; ++i) {
            run.Frames(1);
            fiber.Step();
        }
        ASSERT_FALSE(fiber.IsTerminated());
        ASSERT_TRUE(paid);
        EXPECT_EQ(run.Pending().size(), 1u);
        EXPECT_EQ(kept->CollectedCoins, 120);
        // Dropped here without an answer: the process is killed.
    }

    BillingRun next(RunOptions(folder.Path(), /*completeBoot=*/false));
    PiggyOnRun piggy(next, kept);
    next.life->BootWasCompleted();
    next.Frames(10);
    EXPECT_EQ(kept->CollectedCoins, 0);
    EXPECT_EQ(kept->Capacity, 400);
    EXPECT_EQ(piggy.inventory->Coins(), 120);
    EXPECT_TRUE(next.Pending().empty());

    // Nothing is owed any more: a third start gives nothing again.
    BillingRun third(RunOptions(folder.Path()));
    PiggyOnRun again(third, kept);
    third.Frames(10);
    EXPECT_EQ(again.inventory->Coins(), 0);
    EXPECT_EQ(kept->Capacity, 400);
}

}  // namespace piggy_test::kill
