// Delivery of the purchases the platform reports outside a running session: what waits for boot or
// for the running purchase, what is dropped, and what the observers are told.
#include "game/store/iap/deferred/DeferredPurchases.h"
#include "game/store/iap/store/PurchaseBookkeeping.h"
#include "tests/game/store/purchasing/iap/BillingRun.h"

namespace billing_test {
namespace {

using IAP::PurchaseEventData;
using IAP::PurchaseStatus;

// The doubles below tell transactions apart by this id alone. The other reads answer empty text,
// so nothing a test expects can come from a receipt, a signature or an order.
struct Transaction final : IAP::ITransactionData {
    explicit Transaction(std::string id) : id(std::move(id)) {}
    std::string Id() const override { return id; }
    std::string Receipt() const override { return {}; }
    std::string Signature() const override { return {}; }
    std::string OrderId() const override { return {}; }
    std::string Info() const override { return {}; }
    std::string id;
};

// The session text and the status are the same in the reports built here. Two reports for one
// product therefore differ only in their transaction id, which the session test relies on.
PurchaseEventData Report(std::string product, std::string transaction) {
    return PurchaseEventData(std::move(product), "session", std::make_shared<Transaction>(std::move(transaction)), PurchaseStatus::Succeeded);
}

struct Purchaser final : IAP::IPurchaser {
    // Set by hand to play a purchase that is running. No coroutine has to be kept alive for it,
    // since Purchase ends at once without filling its result.
    bool processing = false;
    bool IsProcessing() const override { return processing; }
    Fibers::Coroutine Purchase(std::shared_ptr<IAP::IPurchaseSession>, IAP::PurchaseResultHolder) override { co_return; }
};

struct Listener final : IAP::IStoreEventListener {
    engine::EventView<const PurchaseEventData&> PurchaseSucceededEvent() override { return reported; }
    engine::Event<const PurchaseEventData&> reported;
};

struct Reporter final : IAP::IAnalyticsReporter {
    void LogPurchaseStarted(const std::string&, const IAP::InAppProduct&) override {}
    void LogPurchaseFailed(const std::string&, const IAP::InAppProduct&, const std::string&) override {}
    void LogPurchaseCancelled(const std::string&, const IAP::InAppProduct&, const std::string&) override {}
    void LogPurchaseSucceeded(const std::string&, const IAP::InAppProduct&, const std::string&) override {}
    void LogUnvalidatedPurchase(const PurchaseEventData& purchase) override { unvalidated.push_back(purchase.TransactionData->Id()); }
    void LogDeferredPurchase(const PurchaseEventData& purchase, int observers) override {
        // The id and the number of observers go into one string, so "t2=0" reads as a delivery
        // that no observer took.
        deferred.push_back(purchase.TransactionData->Id() + "=" + std::to_string(observers));
    }
    std::vector<std::string> unvalidated, deferred;
};

struct Observer final : IAP::IDeferredPurchaseObserver {
    explicit Observer(std::vector<std::string> handles) : handles(std::move(handles)) {}
    bool CanHandlePurchase(const PurchaseEventData& purchase) override {
        // The match is on the whole product identifier. The fixture passes kCoins alone, so a
        // report for kMoreCoins finds no taker even though that product is active.
        return std::find(handles.begin(), handles.end(), purchase.ProductIdentifier) != handles.end();
    }
    void GivePurchaseRewards(const PurchaseEventData& purchase) override { given.push_back(purchase.TransactionData->Id()); }
    std::vector<std::string> handles, given;
};

struct Settled final : IAP::IPurchaseSettlement {
    void Settle(const std::string&, const std::string& transactionId) override { settled.push_back(transactionId); }
    std::vector<std::string> settled;
};

using MemoryActive = MemoryStorage<IAP::CurrentActivePurchases>;

// The deferred path alone, with both products active.
struct Deferred {
    // The members with initializers exist before this body runs, and the body then builds the
    // parts that need them, the scheduler before the notifier that takes it. The stored products
    // are set before ActivePurchases is built over the storage, so it finds both whether it reads
    // at once or later.
    Deferred() {
        storage->stored.Purchases = {kCoins, kMoreCoins};
        active = std::make_shared<IAP::ActivePurchases>(storage);
        scheduler = IAP::DeferredPurchaseScheduler::Create(purchaser, listener, reporter, life, completed, active);
        notifier = std::make_shared<IAP::DeferredPurchaseNotifier>(scheduler, life, active, reporter, settled);
        // Registered before any test completes the boot, because a boot that finds no observer
        // raises an error, as the last test here shows.
        notifier->Register(observer);
    }
    std::shared_ptr<Purchaser> purchaser = std::make_shared<Purchaser>();
    std::shared_ptr<Listener> listener = std::make_shared<Listener>();
    std::shared_ptr<Reporter> reporter = std::make_shared<Reporter>();
    std::shared_ptr<LifeCycle> life = std::make_shared<LifeCycle>();
    std::shared_ptr<IAP::ActivePurchaseCompletedNotifier> completed = std::make_shared<IAP::ActivePurchaseCompletedNotifier>();
    std::shared_ptr<MemoryActive> storage = std::make_shared<MemoryActive>();
    std::shared_ptr<IAP::ActivePurchases> active;
    std::shared_ptr<Settled> settled = std::make_shared<Settled>();
    std::shared_ptr<Observer> observer = std::make_shared<Observer>(std::vector<std::string>{kCoins});
    std::shared_ptr<IAP::DeferredPurchaseScheduler> scheduler;
    std::shared_ptr<IAP::DeferredPurchaseNotifier> notifier;
};

TEST(DeferredDelivery, ReportsBeforeBootWaitAndAreReleasedAtBootInOrder) {
    Deferred d;
    d.listener->reported.Invoke(Report(kCoins, "t1"));
    d.listener->reported.Invoke(Report(kMoreCoins, "t2"));
    // This product is not among the two stored as active, so the report is dropped on arrival: it
    // shows up neither in the unvalidated log below nor in the deliveries after boot.
    d.listener->reported.Invoke(Report(kNoAds, "not active"));
    // Checked before boot, so the log is written when a report arrives and not when it is
    // released.
    EXPECT_EQ(d.reporter->unvalidated, (std::vector<std::string>{"t1", "t2"}));
    EXPECT_TRUE(d.observer->given.empty());
    d.life->BootWasCompleted();
    EXPECT_EQ(d.observer->given, (std::vector<std::string>{"t1"}));
    // Nobody handles the second: it is logged with 0 and still leaves the active purchases.
    EXPECT_EQ(d.reporter->deferred, (std::vector<std::string>{"t1=1", "t2=0"}));
    EXPECT_TRUE(d.storage->stored.Purchases.empty());
    // Settlement does not depend on a taker: t2 was given to no observer and is settled all the
    // same, after t1.
    EXPECT_EQ(d.settled->settled, (std::vector<std::string>{"t1", "t2"}));
}

// Both reports carry the same product and the same session text. What separates them is the
// transaction id in the completed result: the report with that id is dropped and the other one is
// delivered.
TEST(DeferredDelivery, DuringASessionTheSessionsOwnReportIsDroppedAndAnotherIsDeliveredWhenItCompletes) {
    Deferred d;
    d.life->BootWasCompleted();
    d.purchaser->processing = true;
    d.listener->reported.Invoke(Report(kCoins, "session's own"));
    d.listener->reported.Invoke(Report(kCoins, "left by an earlier session"));
    EXPECT_TRUE(d.observer->given.empty());
    // Cleared before the completion is announced, so the scheduler sees no running purchase when
    // it looks at the waiting reports.
    d.purchaser->processing = false;
    d.completed->NotifyAll(*std::make_shared<IAP::InAppProduct>(Product("CoinPack1", 1.99, 500)),
                           IAP::PurchaseResult(PurchaseStatus::Succeeded, "", "session", std::make_shared<Transaction>("session's own")));
    EXPECT_EQ(d.observer->given, (std::vector<std::string>{"left by an earlier session"}));
    // The dropped report must leave the waiting list too, or a later completion could deliver it.
    EXPECT_EQ(d.scheduler->WaitingCount(), 0);
}

TEST(DeferredDelivery, BootWithoutAnObserverRaisesTheCompositionError) {
    Deferred d;
    auto life = std::make_shared<LifeCycle>();
    // This notifier listens to a life cycle of its own. Booting d.life instead would reach the
    // fixture's notifier, which has an observer and would not raise the error.
    IAP::DeferredPurchaseNotifier lonely(d.scheduler, life, d.active, d.reporter, d.settled);
    try {
        life->BootWasCompleted();
        FAIL() << "no error";
    } catch (const std::logic_error& e) {
        // The text is compared character for character, so a change to the notifier's message has
        // to be made here as well.
        EXPECT_STREQ(e.what(), "No Deferred IAP Observer is registered, please add one or more through the IDeferredPurchaseNotifier.Regiser().");
    }
}

}  // namespace
}  // namespace billing_test
