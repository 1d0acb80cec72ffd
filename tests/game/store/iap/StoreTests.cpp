// The store's purchase session and its bookkeeping, the identifier rule, and the "iap" merge.
#include "tests/game/store/iap/IapFixture.h"

namespace iap_test {
namespace {

using IAP::PurchaseStatus;

TEST(InAppProductTest, IdentifiersAndPrices) {
    // In these rows a bundle that ends in the store's name loses its whole last segment before the
    // iap part is added, with or without a dot in front of that name: x.y.gamegoogle gives
    // x.y.iap., while x.y.game keeps all its segments.
    const struct {
        const char* bundle;
        const char* prefix;
    } bundles[] = {{"x.y.game.google", "x.y.game.iap."}, {"x.y.game", "x.y.game.iap."}, {"x.y.gamegoogle", "x.y.iap."}};
    for (const auto& c : bundles) EXPECT_EQ(IAP::InAppProductVantrelInfo::GetIdentifierPrefix(c.bundle, "google"), c.prefix) << c.bundle;

    // The fraction of a hundredth is cut off, not rounded. In binary floating point 19.99 times
    // 100 falls just below 1999, hence 1998, while the other prices come out whole. Rounding would
    // change the last row.
    const struct {
        double price;
        int hundredths;
    } prices[] = {{0.99, 99}, {1.99, 199}, {4.99, 499}, {19.99, 1998}};
    for (const auto& c : prices) EXPECT_EQ(IAP::InAppProduct(Record("P", c.price)).GetIntConvertedVantrelInfoPrice(), c.hundredths) << c.price;

    IAP::InAppProductVantrelInfo::SetIdentifierPrefix("x.y.game.iap.");
    IAP::InAppProduct product(Record("CoinPack1", 1.99));
    // Empty store fields do not hide the configuration's identifier and title, and a price text
    // that is not a number parses to 0.
    product.AddStoreInfo(std::make_shared<IAP::ProductStoreInfo>("", "", "", "oops", "", "EUR", ""));
    EXPECT_EQ(product.Identifier(), "x.y.game.iap.CoinPack1");
    EXPECT_EQ(product.Title(), "Coins");
    EXPECT_EQ(product.GetParsedLocalPrice(), 0);
}

TEST(PayingUserMergeTest, NeverTurnsBackToFalse) {
    const struct {
        bool local, incoming;
        std::optional<bool> last;
        bool merged;
    } cases[] = {{false, true, std::nullopt, true}, {true, false, false, true}, {false, false, true, true}, {false, false, std::nullopt, false}};
    // One true value among the three states is enough. In the third row only the last state has
    // it, and the result is still true. The fourth row, with no true value and no last state, is
    // the one that stays false.
    for (const auto& c : cases) {
        IAP::Data::PersistableState local, incoming, last;
        local.IsPayingUser = c.local;
        incoming.IsPayingUser = c.incoming;
        if (c.last) last.IsPayingUser = *c.last;
        // A row without a last value passes null, which differs from passing a last state that
        // holds false.
        local.MergeFromOther(incoming, c.last ? &last : nullptr);
        EXPECT_EQ(local.IsPayingUser, c.merged) << c.local << c.incoming;
    }
}

TEST_F(IapTest, TheIdentifierIsStoredFromBeforeThePlatformPurchaseUntilAFailureOrTheSettlementOfASuccess) {
    // Success goes first and leaves its identifier stored. The cancelled pass then buys the same
    // product again, so it also shows that the identifier is not added twice and that a cancelled
    // purchase removes it.
    for (PurchaseStatus status : {PurchaseStatus::Succeeded, PurchaseStatus::Cancelled, PurchaseStatus::Failed}) {
        platform->purchaseStatus = status;
        bool storedWhilePurchasing = false;
        // Runs when the platform's purchase starts, by which time the identifier must already be
        // saved. The flag belongs to one pass of the loop, so each pass installs its own callback.
        platform->onPurchaseStarted = [&] {
            storedWhilePurchasing = storage->stored.Purchases == std::vector<std::string>{"x.y.game.iap.CoinPack1"};
        };
        const auto result = Buy();
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->Status(), status);
        EXPECT_TRUE(storedWhilePurchasing) << static_cast<int>(status);
        // A success waits for its items to be stored (nobody settles it here).
        EXPECT_EQ(storage->stored.Purchases.empty(), status != PurchaseStatus::Succeeded) << static_cast<int>(status);
        // The session ends the same way for all three outcomes, even while a success still waits
        // for its settlement.
        EXPECT_FALSE(store->IsSessionActive());
        EXPECT_EQ(sessionId->SessionId(), "");
    }
    // The fixture is not rebuilt between the passes, so the statuses and the analytics events pile
    // up in the order of the loop.
    EXPECT_EQ(heard->statuses, (std::vector<PurchaseStatus>{PurchaseStatus::Succeeded, PurchaseStatus::Cancelled, PurchaseStatus::Failed}));
    // Only the success is a purchase of the store's event.
    ASSERT_EQ(successes.size(), 1u);
    EXPECT_EQ(successes[0].FullIdentifer, "x.y.game.iap.CoinPack1");
    EXPECT_FLOAT_EQ(successes[0].Price, 1.99f);
    // Each attempt logs a start followed by its own outcome, which makes six events for three
    // purchases.
    EXPECT_EQ(analytics->Names(), (std::vector<std::string>{"purchaseStarted", "purchaseSucceeded", "purchaseStarted", "purchaseCancelled",
                                                            "purchaseStarted", "purchaseFailed"}));
}

TEST_F(IapTest, TheFirstSuccessMarksAPayingUserAndSavesOnce) {
    platform->purchaseStatus = PurchaseStatus::Cancelled;
    Buy();
    EXPECT_FALSE(settings->state->IsPayingUser);
    // A cancelled purchase neither sets the flag nor writes the settings.
    EXPECT_EQ(settings->saves, 0);
    platform->purchaseStatus = PurchaseStatus::Succeeded;
    Buy();
    Buy("x.y.game.iap.CoinPack2");
    EXPECT_TRUE(settings->state->IsPayingUser);
    // The second success finds the flag already set, so it has nothing to save.
    EXPECT_EQ(settings->saves, 1);
}

TEST_F(IapTest, FailuresBeforeThePurchaserTouchNeitherTheActivePurchasesNorTheObservers) {
    const struct {
        const char* name;
        std::function<void()> script;
        std::string error;
    } cases[] = {
        {"billing fails", [this] { platform->billing = ScriptedPlatform::Billing::Fails; }, "Billing is not supported."},
        {"billing never answers", [this] { platform->billing = ScriptedPlatform::Billing::Silent; }, ""},
        {"no store products", [this] { platform->storeIdentifiers = std::vector<std::string>{"elsewhere"}; },
         std::string(IAP::ProductUpdater::kNoStoreProducts)},
    };
    for (const auto& c : cases) {
        // Only billing is put back for each case. The store's identifiers need no reset because
        // the case that changes them is the last. The two cases before it fail ahead of the
        // products query, so that case still starts without store-ready products.
        platform->billing = ScriptedPlatform::Billing::Ready;
        c.script();
        analytics->events.clear();
        const auto result = Buy();
        ASSERT_NE(result, nullptr) << c.name;
        EXPECT_EQ(result->Status(), PurchaseStatus::Failed) << c.name;
        // The silent case expects an empty text, because the platform's failure after its wait
        // carries none.
        EXPECT_EQ(result->Error(), c.error) << c.name;
        // These failures happen inside a session, so they carry its identifier, unlike a purchase
        // refused because another one is running.
        EXPECT_FALSE(result->SessionId().empty()) << c.name;
        EXPECT_EQ(analytics->Names(), (std::vector<std::string>{"purchaseStarted", "purchaseFailed"})) << c.name;
        // The saves and the heard statuses are not cleared between cases, so the checks cover all
        // the cases run so far.
        EXPECT_EQ(storage->saves, 0) << c.name;
        EXPECT_TRUE(heard->statuses.empty()) << c.name;
        EXPECT_FALSE(store->IsSessionActive()) << c.name;
    }
}

TEST_F(IapTest, AStoreThatNeverInitialisesFailsAfterFifteenSeconds) {
    platform->billing = ScriptedPlatform::Billing::Silent;
    IAP::PurchaseResultHolder result;
    Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
    fiber.Start(store->Purchase(products->GetConfigDefinedProducts()[0], result));
    fiber.Step();
    // Brackets the limit: after about 14.5 seconds the session must still be open, and within one
    // more second it must be over.
    for (float t = 0; t < 14.5f; t += kFrame) engine.Step(kFrame), fiber.Step();
    EXPECT_TRUE(store->IsSessionActive());
    for (float t = 0; t < 1.0f && !fiber.IsTerminated(); t += kFrame) engine.Step(kFrame), fiber.Step();
    EXPECT_TRUE(fiber.IsTerminated());
    EXPECT_FALSE(store->IsSessionActive());
}

TEST_F(IapTest, OneSessionAtATimeAndOnePlatformPurchase) {
    platform->purchaseFrames = 5;
    IAP::PurchaseResultHolder first, second, third;
    const auto product = products->GetConfigDefinedProducts()[0];
    Fibers::Fiber running(Fibers::FiberBucket::Manual);
    running.Start(store->Purchase(product, first));
    // This single step has to carry the session through initialisation and the products query into
    // the platform's purchase, since the purchaser is expected to be busy below. Nothing steps
    // this fiber again, so it stays there until it is terminated.
    running.Step();
    EXPECT_TRUE(store->IsSessionActive());
    Run(store->Purchase(product, second));
    EXPECT_EQ(second.value()->Status(), PurchaseStatus::AnotherPurchaseInProgress);
    EXPECT_EQ(second.value()->Error(), IAP::kAnotherPurchaseInProgress);
    // The refusal comes without a session of its own, so there is no identifier to report.
    EXPECT_EQ(second.value()->SessionId(), "");

    // The purchaser, asked directly while it runs, refuses without logging.
    const auto logged = analytics->events.size();
    Run(purchaser->Purchase(std::make_shared<IAP::PurchaseSession>(product), third));
    EXPECT_EQ(third.value()->Status(), PurchaseStatus::Failed);
    EXPECT_EQ(third.value()->Error(), IAP::Purchaser::kAlreadyPurchasing);
    EXPECT_EQ(analytics->events.size(), logged);

    // A terminated session clears the session and the purchaser.
    running.Terminate();
    EXPECT_FALSE(store->IsSessionActive());
    EXPECT_FALSE(purchaser->IsProcessing());
    EXPECT_EQ(sessionId->SessionId(), "");
    // A complete purchase on the same store shows that the terminated one blocks nothing.
    EXPECT_EQ(Buy()->Status(), PurchaseStatus::Succeeded);
}

TEST_F(IapTest, SessionIdsAreFreshGuids) {
    const auto product = products->GetConfigDefinedProducts()[0];
    const IAP::PurchaseSession a(product), b(product);
    EXPECT_NE(a.Id(), b.Id());
    ASSERT_EQ(a.Id().size(), 36u);
    // The 36 characters are 32 hexadecimal digits and four dashes in groups of 8, 4, 4, 4 and 12,
    // which puts the dashes at 8, 13, 18 and 23. The next check accepts lower-case letters only.
    for (std::size_t i : {8u, 13u, 18u, 23u}) EXPECT_EQ(a.Id()[i], '-');
    for (char c : a.Id()) EXPECT_TRUE(c == '-' || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')) << a.Id();
}

TEST_F(IapTest, StoredActivePurchasesOutliveTheObject) {
    // Put straight into the storage, as an earlier object would have left it, so the count of
    // saves stays at zero.
    storage->stored.Purchases = {"x.y.game.iap.CoinPack2"};
    IAP::ActivePurchases reloaded(storage);
    EXPECT_TRUE(reloaded.HasActivePurchase("x.y.game.iap.CoinPack2"));
    reloaded.Add("x.y.game.iap.CoinPack2");
    reloaded.Remove("unknown");
    // Adding an identifier that is already there and removing one that is not both leave the list
    // as it was, so neither may write to the storage.
    EXPECT_EQ(storage->saves, 0);
}

}  // namespace
}  // namespace iap_test
