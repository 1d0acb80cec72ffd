// The real-money side piece by piece: the handler's records and results, the store adapter's
// answers, consumption, deferred delivery, the development store and the price source.
#include "core/fibers/FiberCtrl.h"
#include "game/store/iap/analytics/AnalyticsReporter.h"
#include "game/store/iap/development/DevelopmentStore.h"
#include "game/store/iap/playstore/PlayStoreRequests.h"
#include "game/store/iap/playstore/StorePieces.h"
#include "runtime/prefs/VantrelPrefStore.h"
#include "tests/game/store/purchasing/iap/BillingRun.h"

namespace billing_test {
namespace {

using IAP::PurchaseStatus;

// Each case goes through one purchase and looks at the record at two moments: when billing is
// asked, where it must already exist, and after the end, where it must be gone. A product that is
// not found stops earlier, so billing is not asked and the record check in the middle is skipped.
TEST(RealMoneyHandler, StoresItsRecordBeforeThePaymentAndKeepsItOnlyWhileThePurchaseIsOwed) {
    const struct {
        const char* what;
        std::string product;
        std::function<void(BillingScript&)> script;
        bool success;
        int purchasesAsked;
        const char* logged;
    } cases[] = {
        {"no such product", "Unknown", [](BillingScript&) {}, false, 0, nullptr},
        {"the player cancels", "CoinPack1", [](BillingScript& s) { s.outcome = BillingScript::Outcome::Failed; }, false, 1, "purchaseCancelled"},
        {"the service fails",
         "CoinPack1",
         [](BillingScript& s) {
             s.outcome = BillingScript::Outcome::Failed;
             // With the outcome Failed and the script's own error text, the case before this one
             // counts as a cancel. The replaced text is what turns the same outcome into a failure
             // with its own log event.
             s.purchaseError = "response: 6:Error";
         },
         false, 1, "purchaseFailed"},
        {"the purchase goes through", "CoinPack1", [](BillingScript&) {}, true, 1, "purchaseSucceeded"},
    };
    for (const auto& c : cases) {
        BillingRun run(RunOptions("", true, [&](BillingPlugin& billing) { c.script(billing.Script()); }));
        std::vector<std::string> pendingWhenAsked;
        run.Start(c.product);
        // Steps a single frame at a time so the records can be read at the moment billing has
        // received the purchase. The loop also stops when the run ends by itself, as for the
        // unknown product, and gives up after 30 frames.
        for (int i = 0; i < 30 && run.Billing().Received().purchases.empty() && run.Running(); ++i) run.Frames(1);
        pendingWhenAsked = run.Pending();
        EXPECT_EQ(run.Finish(), std::optional<bool>(c.success)) << c.what;
        EXPECT_EQ(static_cast<int>(run.Billing().Received().purchases.size()), c.purchasesAsked) << c.what;
        if (c.purchasesAsked) {
            // A record reads as the store identifier, a space and the tag of the purchase. Finding
            // it here shows that it was stored before the payment had an outcome.
            EXPECT_EQ(pendingWhenAsked, (std::vector<std::string>{std::string(kCoins) + " ShopItem1"})) << c.what;
        }
        // Holds for success as well as failure: a delivered purchase is no longer owed, and a
        // failed one never will be.
        EXPECT_TRUE(run.Pending().empty()) << c.what;
        EXPECT_FALSE(run.Active(kCoins)) << c.what;
        EXPECT_EQ(run.Coins(), c.success ? 500 : 0) << c.what;
        if (c.logged) {
            EXPECT_EQ(run.Logged(c.logged), 1) << c.what;
        }
        // The consumption runs after the purchase has answered, so it needs some frames of its own
        // before the owned list is checked.
        run.Frames(5);
        EXPECT_TRUE(run.Billing().Owned().empty()) << c.what << ": a delivered purchase is consumed";
    }
}

// The silent outcome leaves the first purchase without an answer for the whole test. The second
// one must end in a single step, so it is refused and does not queue behind the first.
TEST(RealMoneyHandler, ASecondPurchaseWhileOneRunsFailsAndRemovesOnlyItsOwnRecord) {
    BillingRun run(RunOptions("", true, [](BillingPlugin& billing) { billing.Script().outcome = BillingScript::Outcome::Silent; }));
    run.Start("CoinPack1", "First");
    run.Frames(10);
    Fibers::EnumeratorResult<P::PurchaseResult> second;
    EXPECT_EQ(purchasing_test::StepsToEnd(run.pipeline->shop->Purchase(std::make_shared<P::IAPPurchase>(std::vector{Item("Coin", 1500)}, "CoinPack2"),
                                                                       "Second", second)),
              1);
    EXPECT_FALSE(second.value().Success);
    // The first record has to survive the clean-up of the second purchase. The products and tags
    // differ, so removing the wrong record would show here.
    EXPECT_EQ(run.Pending(), (std::vector<std::string>{std::string(kCoins) + " First"}));
}

using MemoryPurchases = MemoryStorage<P::SerializablePurchases>;

// Two records wait for the same product, and each report moves one of them from the pending list
// to the completed one: Interrupted1 first, then Interrupted2. The third question is answered with
// false because no record is left.
TEST(RealMoneyHandler, EachLaterReportDeliversTheFirstRemainingRecordOfItsProduct) {
    BillingRun run;
    auto pendingStore = std::make_shared<MemoryPurchases>(), completedStore = std::make_shared<MemoryPurchases>();
    auto pending = std::make_shared<P::PersistedPendingDeferredIapPurchases>(pendingStore);
    auto completed = std::make_shared<P::PersistedCompletedDeferredPurchases>(completedStore);
    for (const char* tag : {"Interrupted1", "Interrupted2"}) pending->Add(std::make_shared<P::SerializablePurchase>(P::SerializablePurchase{tag, kCoins, {Item("Coin", 500)}}));
    P::DeferredIapPurchases observer(pending, completed, run.items, run.pipeline->analyticsReporter);
    // The same report is used twice and its transaction data is empty. The record is therefore
    // found by product, and it is the shrinking pending list that stops a third delivery.
    const IAP::PurchaseEventData report(kCoins, "session", IAP::EmptyTransactionData::Instance(), PurchaseStatus::Succeeded);
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(observer.CanHandlePurchase(report));
        observer.GivePurchaseRewards(report);
    }
    EXPECT_FALSE(observer.CanHandlePurchase(report));
    ASSERT_EQ(run.items->deliveries.size(), 2u);
    EXPECT_EQ(run.items->deliveries[0].info.AnalyticsTag, "Interrupted1");
    EXPECT_EQ(run.items->deliveries[1].info.AnalyticsTag, "Interrupted2");
    EXPECT_TRUE(pendingStore->stored.IapPurchases.empty());
    EXPECT_EQ(completed->GetCompletedDeferredIapPurchases().size(), 2u);
}

// The delivered list has a storage name of its own, but its JSON still holds the entries under
// "pendingIapPurchases". The whole text is compared, so a renamed key or field, or a changed field
// order, fails here.
TEST(RealMoneyHandler, TheDeliveredListIsStoredUnderItsOwnNameWithThePendingListsKey) {
    BillingRun run;
    auto completed = std::make_shared<P::PersistedCompletedDeferredPurchases>(P::SignedPurchasesStorage(P::SerializablePurchases::kCompletedKey));
    completed->Add(std::make_shared<P::SerializablePurchase>(P::SerializablePurchase{"Tag", kCoins, {Item("Coin", 5)}}));
    // Read back by the literal name and not by kCompletedKey, so a change to the constant is
    // noticed too.
    const std::string stored = VantrelPrefStore::GetSecuredString("VantrelModules.PurchasingCompletedIAPPurchases", "");
    EXPECT_EQ(stored, R"({"pendingIapPurchases":[{"tag":"Tag","iapIdentifier":"x.y.game.iap.CoinPack1","gameItems":[{"itemType":"Inventory","itemId":"Coin","amount":5}]}]})");
}

TEST(RealMoneyHandler, ThePriceSourceAnswersTheStoresPriceTextOrADash) {
    BillingRun run(RunOptions("", true, [](BillingPlugin& billing) {
        platform::billing::BillingProduct coins;
        coins.productId = kCoins;
        coins.title = "Coins";
        coins.price = "1.49";
        coins.formattedPrice = "1,49 EUR";
        coins.priceCurrencyCode = "EUR";
        // Only kCoins is listed by the plug-in. That makes CoinPack2 a product without a store
        // price, for which the expected answers are a dash and 0.
        billing.SetProducts({coins});
    }));
    const P::IAPPurchase known({Item("Coin", 100), Item("Shield", 2)}, "CoinPack1"), unknown({Item("Coin", 100)}, "CoinPack2");
    const P::IPurchasePriceFormatter& prices = *run.pipeline->purchasePriceFormatter;
    EXPECT_EQ(prices.GetFormattedPrice(&known), "1,49 EUR");
    EXPECT_FLOAT_EQ(prices.GetPrice(&known), 1.49f);
    // The divisor is the sum of the amounts of all items, not the number of entries: 100 coins and
    // 2 shields make 102, so one item costs about 0.0146.
    EXPECT_FLOAT_EQ(prices.GetPricePerItem(&known), 1.49f / 102);
    EXPECT_EQ(prices.GetFormattedPrice(&unknown), "-");
    EXPECT_FLOAT_EQ(prices.GetPrice(&unknown), 0.0f);
}

// Covers three ways in which billing does not start. The first two give the store's own error
// text, while the silent one can only run out of time and so fails with an empty text.
TEST(StoreAdapter, BillingThatIsNotThereFailsEveryWaitWithItsTextOrAfterTheWaitWithNone) {
    const struct {
        const char* what;
        std::function<void(BillingPlugin&)> script;
        std::string error;
    } cases[] = {
        {"not supported", [](BillingPlugin& b) { b.Script().start = BillingScript::Start::NotSupported; },
         BillingScript().notSupportedError},
        {"another key", [](BillingPlugin& b) { b.SetExpectedPublicKey(std::string(BillingPlugin::kPublicKeyLength, 'Q')); }, BillingPlugin::kBadPublicKey},
        {"silent", [](BillingPlugin& b) { b.Script().start = BillingScript::Start::Silent; }, ""},
    };
    for (const auto& c : cases) {
        BillingRun run(RunOptions("", true, c.script));
        // The second attempt checks that the failure is kept: a later purchase gets the same
        // status and text as the first and does not hang or slip through.
        for (int attempt = 0; attempt < 2; ++attempt) {
            const auto result = run.StorePurchase(kCoins);
            ASSERT_NE(result, nullptr) << c.what;
            EXPECT_EQ(result->Status(), PurchaseStatus::Failed) << c.what;
            EXPECT_EQ(result->Error(), c.error) << c.what;
        }
        // Both attempts must fail before the plug-in is asked for a payment, so that no charge can
        // be started on a connection that is not there.
        EXPECT_TRUE(run.Billing().Received().purchases.empty()) << c.what;
    }
}

// A cancel can arrive in two ways: as an error whose text contains one of the two cancel
// responses, even in the middle of a longer text, or as a successful answer whose record says
// Canceled. In the second way there is no error text, so the status alone tells the caller.
TEST(StoreAdapter, ThePurchaseAnswerBecomesTheStatus) {
    const struct {
        const char* what;
        BillingScript::Outcome outcome;
        std::string error;
        PurchaseStatus status;
    } cases[] = {
        {"the billing dialog's cancel", BillingScript::Outcome::Failed, "response: 1:User Canceled", PurchaseStatus::Cancelled},
        {"the helper's cancel, inside a longer text", BillingScript::Outcome::Failed, "IabResult: response: -1005:User cancelled (x)",
         PurchaseStatus::Cancelled},
        {"any other error", BillingScript::Outcome::Failed, "response: 6:Error", PurchaseStatus::Failed},
        {"a success whose record is Canceled", BillingScript::Outcome::Canceled, "", PurchaseStatus::Cancelled},
        {"a success", BillingScript::Outcome::Purchased, "", PurchaseStatus::Succeeded},
    };
    for (const auto& c : cases) {
        BillingRun run(RunOptions("", true, [&](BillingPlugin& b) {
            b.Script().outcome = c.outcome;
            b.Script().purchaseError = c.error;
        }));
        const auto result = run.StorePurchase(kCoins);
        ASSERT_NE(result, nullptr) << c.what;
        EXPECT_EQ(result->Status(), c.status) << c.what;
        EXPECT_EQ(result->Error(), c.error) << c.what;
        // Checked for every outcome, since a purchase still held after its answer would be left
        // over for a later one.
        EXPECT_EQ(run.store->consumeOnPurchaseCompleted->HeldCount(), 0) << c.what;
        // Only a success waits to be consumed, and only once settled.
        run.Frames(5);
        EXPECT_TRUE(run.Billing().Received().consumes.empty()) << c.what;
        if (c.status == PurchaseStatus::Succeeded) {
            // Settling with the transaction's own id is what releases the purchase for
            // consumption. The frames stepped before this line show that time alone does not do
            // it.
            run.store->Settlement->Settle(kCoins, result->TransactionData()->Id());
            run.Frames(5);
            EXPECT_EQ(run.Billing().Received().consumes, (std::vector<std::string>{kCoins})) << c.what;
        }
    }
}

// The plug-in does answer here, but with a payload that belongs to another session. The null
// result and the session that is still active show that the adapter goes on waiting and does not
// take a foreign answer as its own.
TEST(StoreAdapter, AnAnswerWithAnotherSessionsPayloadDoesNotEndThePurchase) {
    BillingRun run(RunOptions("", true, [](BillingPlugin& b) { b.Script().answerPayload = "an earlier session"; }));
    const auto result = run.StorePurchase(kCoins, 60);
    EXPECT_EQ(result, nullptr);
    EXPECT_TRUE(run.store->Store->IsSessionActive());
}

// Settling this product consumes nothing, unlike kCoins in the status test above. The refresh
// afterwards finds the purchase among the owned ones, and that path queues it for consumption
// whatever was decided at the purchase.
TEST(StoreAdapter, ANonConsumableIsNotHeldButTheNextInventoryAnswerQueuesIt) {
    BillingRun run;
    const auto result = run.StorePurchase(kNoAds);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->Status(), PurchaseStatus::Succeeded);
    run.store->Settlement->Settle(kNoAds, result->TransactionData()->Id());
    run.Frames(5);
    EXPECT_TRUE(run.Billing().Received().consumes.empty());
    IAP::ResultHolder refreshed;
    // The refresh runs in the pool, so it moves forward with the frames stepped below, which have
    // to cover the inventory answer as well as the consume that follows it.
    Fibers::FiberCtrl::Pool().Run(run.store->Store->UpdateStoreProducts(refreshed), true);
    run.Frames(10);
    EXPECT_EQ(run.Billing().Received().consumes, (std::vector<std::string>{kNoAds}));
}

// The purchase is put into the plug-in before the run starts, and no record or active entry exists
// for it. It is cleared from the store, but no items are given and no deferred purchase is logged.
TEST(StoreAdapter, AnOwnedPurchaseOfAProductNotActiveIsConsumedAndNotDelivered) {
    BillingRun run(RunOptions("", true, [](BillingPlugin& b) { b.CompletePurchaseOutsideSession(kMoreCoins, "elsewhere"); }));
    run.Frames(5);
    EXPECT_EQ(run.Billing().Received().consumes, (std::vector<std::string>{kMoreCoins}));
    EXPECT_TRUE(run.items->deliveries.empty());
    EXPECT_EQ(run.Logged("purchaseDeferred"), 0);
}

// With no order id in the record, each read calls the generator again: the first gives guid-1, the
// second guid-2. Code that needs one stable value has to read it once and keep it; Id stays the
// same because it is the purchase token.
TEST(StoreAdapter, APurchaseWithoutOrderIdReadsASandboxOrderMadeAnewOnEachRead) {
    int made = 0;
    platform::billing::BillingPurchase record;
    record.purchaseToken = "token-1";
    const IAP::PlayStoreTransactionData sandbox(record, [&] { return "guid-" + std::to_string(++made); });
    EXPECT_EQ(sandbox.OrderId(), "SandboxOrder.guid-1");
    EXPECT_EQ(sandbox.OrderId(), "SandboxOrder.guid-2");
    EXPECT_EQ(sandbox.Id(), "token-1");
    record.orderId = "GPA.1";
    // A new object is built from the changed record. A real order id is passed through without the
    // sandbox prefix, and a missing record gives an empty text.
    EXPECT_EQ(IAP::PlayStoreTransactionData(record).OrderId(), "GPA.1");
    EXPECT_EQ(IAP::PlayStoreTransactionData(std::nullopt).OrderId(), "");
}

// Input that cannot be used gives an empty signature and no exception: a missing key, text that is
// not JSON, and an array where an object is expected.
TEST(StoreAdapter, TheSignatureOfAStoredPurchaseIsReadFromItsJson) {
    const struct {
        const char* json;
        const char* signature;
    } cases[] = {
        {R"({"signature":"sig-1","receipt":"r"})", "sig-1"},
        {R"({"receipt":"r"})", ""},
        {"not json", ""},
        {R"(["signature"])", ""},
    };
    for (const auto& c : cases) {
        IAP::StorePurchaseSignature signature;
        signature.Initialize(c.json);
        EXPECT_EQ(signature.GetSignature(), c.signature) << c.json;
    }
    // Reading before Initialize is allowed and also answers with empty text.
    EXPECT_EQ(IAP::StorePurchaseSignature().GetValue("signature"), "");
    // Both arguments are JSON already and are nested as objects, not as quoted strings. The
    // receipt is passed first but written last.
    EXPECT_EQ(IAP::AmazonTransactionReceiptConverter::Convert(R"({"r":1})", R"({"u":2})"), R"({"userData":{"u":2},"receipt":{"r":1}})");
}

// Consumes as scripted, one frame after it was asked.
struct ScriptedConsumable final : IAP::IConsumable {
    // The log is held by reference, so the vector must outlive the consumable. The tests declare
    // it first for that reason.
    ScriptedConsumable(std::string name, std::vector<std::string>& log, bool succeeds) : name(std::move(name)), log(log), succeeds(succeeds) {}
    Fibers::Coroutine Consume(IAP::ResultHolder result) override {
        // Written before the yield, so the log lists attempts in the order they started and
        // includes those that fail.
        log.push_back(name);
        co_yield nullptr;
        result.Set(std::make_shared<IAP::Result>(succeeds, succeeds ? "" : "failed"));
    }
    std::string name;
    std::vector<std::string>& log;
    bool succeeds;
};

// Follows the queue through two runs. In the first, A fails, trades places with C and ends the
// run, leaving C, B, A. In the second, C and B succeed and leave, then A fails again and stays
// alone. The swap keeps one failing entry from blocking the others.
TEST(Consumption, AFailedConsumableStopsTheRunAndSwapsPlacesWithTheLast) {
    BillingRun run;
    std::vector<std::string> log;
    auto a = std::make_shared<ScriptedConsumable>("A", log, false), b = std::make_shared<ScriptedConsumable>("B", log, true),
         c = std::make_shared<ScriptedConsumable>("C", log, true);
    auto queue = std::make_shared<IAP::ConsumableQueue>();
    IAP::ConsumableQueueProcessor processor(queue);
    // A is added twice, but the entries checked below hold it once: the queue ignores an entry it
    // already has.
    for (const auto& consumable : {a, b, c, a}) queue->Add(consumable);
    processor.ProcessQueue();
    run.Frames(5);
    EXPECT_EQ(log, (std::vector<std::string>{"A"}));
    EXPECT_EQ(queue->Entries(), (std::vector<std::shared_ptr<IAP::IConsumable>>{c, b, a}));
    // The processor must be idle again after a failure, or the second ProcessQueue call would have
    // nothing to start.
    EXPECT_FALSE(processor.IsProcessing());
    processor.ProcessQueue();
    run.Frames(10);
    EXPECT_EQ(log, (std::vector<std::string>{"A", "C", "B", "A"}));
    EXPECT_EQ(queue->Entries(), (std::vector<std::shared_ptr<IAP::IConsumable>>{a}));
}

// The limit belongs to the consumable and not to one run of the queue. After the third attempt it
// fails without asking the plug-in, so it stays queued and costs later purchases no waiting time.
TEST(Consumption, AConsumableMakesThreeAttemptsInItsLifeAndThenAnswersAtOnce) {
    BillingRun run(RunOptions("", true, [](BillingPlugin& b) {
        b.CompletePurchaseOutsideSession(kMoreCoins, "elsewhere");
        // Five scripted failures are more than the three attempts allowed, so it is the
        // consumable's limit that stops the requests and not a success.
        b.Script().failNextConsumes = 5;
    }));
    run.Frames(10);
    EXPECT_EQ(run.Billing().Received().consumes.size(), 3u);
    EXPECT_EQ(run.store->consumableQueue->Count(), 1);
    // The next purchase runs the queue first: the spent consumable answers without the plug-in.
    ASSERT_NE(run.StorePurchase(kCoins), nullptr);
    // Still three: the spent consumable asked for nothing, and the kCoins purchase has not been
    // settled, so it adds no consume of its own.
    EXPECT_EQ(run.Billing().Received().consumes.size(), 3u);
    EXPECT_EQ(run.store->consumableQueue->Count(), 1);
}

TEST(Consumption, AConsumeAnswerWithAnotherPayloadIsIgnored) {
    BillingRun run;
    run.Billing().CompletePurchaseOutsideSession(kNoAds, "the owned one");
    platform::billing::BillingPurchase stale = run.Billing().Owned().back();
    // Only the copy changes. The plug-in still owns the purchase with its first payload and
    // answers with that one, which no longer matches what the consumable waits for.
    stale.developerPayload = "an older purchase";
    auto consumable = std::make_shared<IAP::PlayStoreConsumable>(stale, std::make_shared<IAP::GoogleIABWrapper>(), std::make_shared<IAP::IAPLogger>());
    IAP::ResultHolder consumed;
    Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
    fiber.Start(consumable->Consume(consumed));
    // The fiber is in the manual bucket, so the engine's frames do not advance it. Each turn first
    // lets the plug-in work for a frame and then lets the consumable look at the answer.
    for (int i = 0; i < 10; ++i) run.Frames(1), fiber.Step();
    EXPECT_EQ(run.Billing().Received().consumes, (std::vector<std::string>{kNoAds}));
    EXPECT_FALSE(fiber.IsTerminated()) << "the answer was another purchase's";
    EXPECT_EQ(consumed.value(), nullptr);
}

// The delays open two windows: six frames in which a second listing can be asked before the first
// is answered, and twenty in which a consume is still running when the purchase starts.
TEST(Consumption, ThePurchaseWaitsForARunningConsumptionAndTwoListingsMakeTwoConsumables) {
    BillingRun run(RunOptions("", true, [](BillingPlugin& b) {
        b.CompletePurchaseOutsideSession(kMoreCoins, "elsewhere");
        b.Script().inventoryTiming = Timing::AfterFrames(6);
        b.Script().consumeTiming = Timing::AfterFrames(20);
    }));
    // A second listing of the same purchase, asked before the first answer came.
    ASSERT_EQ(run.Billing().Received().queries, 1);
    ASSERT_TRUE(run.Billing().Received().consumes.empty());
    IAP::RequestProductsHolder listed;
    Fibers::FiberCtrl::Pool().Run(run.store->specifics->StoreRequestFactory()->CreateProductsRequest()->Execute({kMoreCoins}, listed), true);
    run.Frames(8);
    ASSERT_NE(listed.value(), nullptr);
    // The same owned purchase came back in both answers, and each answer made its own consumable.
    // The queue recognises the same object, as the test with A, B and C shows, but not two objects
    // for one purchase.
    EXPECT_EQ(run.store->consumableQueue->Count(), 2);
    Fibers::Fiber buying(Fibers::FiberBucket::Manual);
    IAP::PurchaseResultHolder bought;
    buying.Start(run.store->Store->Purchase(run.ProductOf(kCoins), bought));
    int framesBeforeThePurchase = 0;
    while (run.Billing().Received().purchases.empty() && framesBeforeThePurchase < 300) {
        // The engine steps first, which moves the queue and the plug-in, and then the buying fiber
        // checks whether it may go on. The cap of 300 frames ends the loop if the purchase is
        // never asked.
        run.Frames(1), buying.Step(), ++framesBeforeThePurchase;
        if (!run.Billing().Received().purchases.empty()) {
            // Looked at in the very frame the purchase arrives, because the state could have
            // changed again by the end of the loop.
            EXPECT_FALSE(run.store->consumableQueueProcessor->IsProcessing());
        }
    }
    // A consume answer is scripted to take 20 frames, so a purchase that did not wait for the
    // queue would show up as a smaller count.
    EXPECT_GE(framesBeforeThePurchase, 20);
    // The second consumable found the purchase gone: it stays queued.
    EXPECT_EQ(run.store->consumableQueue->Count(), 1);
    EXPECT_TRUE(std::none_of(run.Billing().Owned().begin(), run.Billing().Owned().end(),
                             [](const auto& p) { return p.productId == kMoreCoins; }));
}

// Answers nothing now for the statuses that are not final: the pipeline fails the purchase, gives
// nothing, and the record and the active purchase wait for the store's later report.
TEST(DevelopmentStore, AStatusThatIsNotFinalFailsThePurchaseAndKeepsItsRecord) {
    // Neither status says whether the player paid. The pipeline reports a failure for now but
    // keeps the record and the active entry, unlike a real failure, which clears both.
    for (const PurchaseStatus status : {PurchaseStatus::Initiated, PurchaseStatus::Deferred}) {
        std::shared_ptr<IAP::DevelopmentPurchaseRequest> purchases;
        RunOptions options;
        options.specifics = [&](const std::shared_ptr<IAP::IProducts>& products, const std::shared_ptr<IAP::IIAPLogger>& logger) {
            // Stored through the reference capture so that the request stays reachable from the
            // test. The status is set before the request is handed to the factory, so no purchase
            // can run with another one.
            purchases = std::make_shared<IAP::DevelopmentPurchaseRequest>(logger);
            purchases->SetReturnPurchaseStatus(status);
            auto requests = std::make_shared<IAP::DevelopmentRequestFactory>(std::make_shared<IAP::DevelopmentProductsRequest>(products), purchases);
            return std::make_shared<IAP::PlatformSpecifics>("development", requests, std::make_shared<IAP::DevelopmentStoreEventListener>(),
                                                           std::make_shared<IAP::DevelopmentStoreInitializer>());
        };
        BillingRun run(std::move(options));
        EXPECT_EQ(run.Buy("CoinPack1"), std::optional<bool>(false)) << static_cast<int>(status);
        EXPECT_EQ(run.Coins(), 0);
        // This record is what a later report from the store is matched against. Without it the
        // player would have paid and the items could not be found.
        EXPECT_EQ(run.Pending().size(), 1u);
        EXPECT_TRUE(run.Active(kCoins));
    }
}

TEST(DevelopmentStore, SucceedsAtOnceUnderItsOwnIdUntilToldOtherwiseAndIgnoresReportsOfInactiveProducts) {
    std::shared_ptr<IAP::DevelopmentPurchaseRequest> purchases;
    std::shared_ptr<IAP::DevelopmentStoreEventListener> listener;
    RunOptions options;
    // The two outer pointers are filled through reference captures while BillingRun sets up its
    // store, so they can be used only after the run has been built.
    options.specifics = [&](const std::shared_ptr<IAP::IProducts>& products, const std::shared_ptr<IAP::IIAPLogger>& logger) {
        int made = 0;
        // The counter is copied into the lambda, and mutable lets the copy count up. A reference
        // would point at a local that is gone when the first id is made.
        purchases = std::make_shared<IAP::DevelopmentPurchaseRequest>(logger, [made]() mutable { return "dev-" + std::to_string(++made); });
        listener = std::make_shared<IAP::DevelopmentStoreEventListener>();
        auto requests = std::make_shared<IAP::DevelopmentRequestFactory>(std::make_shared<IAP::DevelopmentProductsRequest>(products), purchases);
        return std::make_shared<IAP::PlatformSpecifics>("development", requests, listener, std::make_shared<IAP::DevelopmentStoreInitializer>());
    };
    BillingRun run(std::move(options));
    IAP::SucceededPurchase heard;
    auto subscription = run.store->Store->PurchaseSucceededEvent().Subscribe([&](const IAP::SucceededPurchase& p) { heard = p; });
    const auto bought = run.StorePurchase(kCoins);
    ASSERT_NE(bought, nullptr);
    EXPECT_EQ(bought->Status(), PurchaseStatus::Succeeded);
    EXPECT_EQ(bought->SessionId(), "dev-1");
    // The event and the result must name the same session, so that a listener can link what it
    // heard to the purchase that was started.
    EXPECT_EQ(heard.SessionId, "dev-1");
    EXPECT_TRUE(run.store->User->IsPayingUser());

    // Changes the request object the running store already uses, so the next purchase is cancelled
    // without a new run being built.
    purchases->SetReturnPurchaseStatus(PurchaseStatus::Cancelled);
    const auto cancelled = run.StorePurchase(kCoins);
    ASSERT_NE(cancelled, nullptr);
    EXPECT_EQ(cancelled->Status(), PurchaseStatus::Cancelled);
    // No error text comes with this cancel. The status decides the log event below, not the text.
    EXPECT_EQ(cancelled->Error(), "");
    EXPECT_EQ(run.Logged("purchaseCancelled"), 1);

    run.store->Settlement->Settle(kCoins, "");
    // Reported while kCoins is not an active purchase. Both counts stay at 0, so the report is
    // dropped before the unvalidated log, like the kNoAds report in the deferred tests.
    listener->TriggerPurchaseSucceededEvent(*run.ProductOf(kCoins));
    run.Frames(3);
    EXPECT_EQ(run.Logged("unvalidatedTransaction"), 0);
    EXPECT_EQ(run.Logged("purchaseDeferred"), 0);
}

}  // namespace
}  // namespace billing_test
