// The catalogue between the configuration and the store's answers, the product updater and its
// limits, the configuration's retries and the shared time-out.
#include "game/store/iap/catalogue/ConfigProductUpdater.h"
#include "runtime/config/configuration/ConfigurationRepository.h"
#include "runtime/config/configuration/ConfigurationTypeMap.h"
#include "tests/game/store/iap/IapFixture.h"

namespace iap_test {
namespace {

// Only the identifier and the title vary. The price text 1.49 and the formatted 1,49 EUR are
// fixed, so store text is easy to tell from the dollar prices of the configuration.
std::shared_ptr<const IAP::IProductStoreInfo> Described(const std::string& id, std::string title = "Store title") {
    return std::make_shared<IAP::ProductStoreInfo>(id, std::move(title), "", "1.49", "$", "EUR", "1,49 EUR");
}

// Keeps the order of the list, so a comparison with the result checks the order as well as the
// membership.
std::vector<std::string> Ids(const std::vector<std::shared_ptr<IAP::InAppProduct>>& list) {
    std::vector<std::string> ids;
    for (const auto& p : list) ids.push_back(p->Identifier());
    return ids;
}

TEST_F(IapTest, TheCatalogueFollowsTheConfigurationAndTheStore) {
    int updates = 0;
    auto heardUpdate = products->StoreProductsUpdated().Subscribe([&] { ++updates; });
    // The fixture's constructor has already configured both products, so both names match and this
    // answer raises the first counted update.
    products->UpdateFromStoreInfo({Described("x.y.game.iap.CoinPack1"), Described("x.y.game.iap.CoinPack2")});
    // Held to check later that a new configuration alters this very object and does not replace
    // it.
    const auto first = products->GetProductFromIdentifier("x.y.game.iap.CoinPack1");
    ASSERT_NE(first, nullptr);

    // An empty configuration keeps what is there.
    products->UpdateFromConfig(Config({}));
    EXPECT_EQ(Ids(products->GetConfigDefinedProducts()), (std::vector<std::string>{"x.y.game.iap.CoinPack1", "x.y.game.iap.CoinPack2"}));
    // A new price shows on the same object, with the store's title and price text kept; a removed
    // product leaves the configuration's list at once but stays store-ready.
    products->UpdateFromConfig(Config({Record("CoinPack1", 2.99)}));
    EXPECT_EQ(Ids(products->GetConfigDefinedProducts()), (std::vector<std::string>{"x.y.game.iap.CoinPack1"}));
    EXPECT_EQ(products->GetProductFromIdentifier("x.y.game.iap.CoinPack1"), first);
    EXPECT_EQ(first->GetIntConvertedVantrelInfoPrice(), 299);
    EXPECT_EQ(first->Title(), "Store title");
    EXPECT_EQ(first->FormattedPrice(), "1,49 EUR");
    EXPECT_NE(products->GetProductFromIdentifier("x.y.game.iap.CoinPack2"), nullptr);
    // An answer naming only unknown products changes nothing and raises nothing.
    products->UpdateFromStoreInfo({Described("x.y.game.iap.Unknown")});
    EXPECT_NE(products->GetProductFromIdentifier("x.y.game.iap.CoinPack2"), nullptr);
    // Neither configuration update raised the event, and the unknown product raised none, so the
    // count still comes from the first answer alone.
    EXPECT_EQ(updates, 1);
    // The next matching answer drops what it does not name.
    products->UpdateFromStoreInfo({Described("x.y.game.iap.CoinPack1")});
    // CoinPack2 now has neither a configuration entry nor a place in the latest matching answer,
    // so the lookup finds nothing.
    EXPECT_EQ(products->GetProductFromIdentifier("x.y.game.iap.CoinPack2"), nullptr);
    EXPECT_EQ(updates, 2);
}

TEST_F(IapTest, OneUpdateAtATimeAndASilentPlatformDoesNotBlockTheNext) {
    // Without identifiers the scripted query loops for good, so the first update can end only
    // through the updater's own time-out.
    platform->storeIdentifiers.reset();
    IAP::ResultHolder first, second;
    Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
    fiber.Start(updater->UpdateProducts(first));
    // One step takes the first update far enough to be in progress. Nothing steps this fiber
    // during the second update, so the two are sure to overlap.
    fiber.Step();
    Run(updater->UpdateProducts(second));
    EXPECT_FALSE(second.value()->Succeeded());
    EXPECT_EQ(second.value()->Error(), IAP::ProductUpdater::kAlreadyUpdating);

    // The bound of 16 seconds, about 160 frames, keeps the loop finite. The assertion after it
    // tells an update that ended by itself from a loop that merely ran out.
    for (float t = 0; t < 16.0f && !fiber.IsTerminated(); t += kFrame) engine.Step(kFrame), fiber.Step();
    ASSERT_TRUE(fiber.IsTerminated());
    EXPECT_FALSE(first.value()->Succeeded());
    EXPECT_FALSE(updater->InProgress());

    // The same updater is used again, which shows that the timed-out update left nothing behind
    // that would refuse the next one.
    platform->storeIdentifiers = std::vector<std::string>{"x.y.game.iap.CoinPack2"};
    IAP::ResultHolder later;
    Run(updater->UpdateProducts(later));
    EXPECT_TRUE(later.value()->Succeeded());
    EXPECT_NE(products->GetProductFromIdentifier("x.y.game.iap.CoinPack2"), nullptr);
    // The query names both configured products, although this store knows only the second. The
    // earlier unanswered query is recorded too, hence the look at the last entry.
    EXPECT_EQ(platform->queriedIdentifiers.back(), (std::vector<std::string>{"x.y.game.iap.CoinPack1", "x.y.game.iap.CoinPack2"}));
}

TEST_F(IapTest, APurchaseWithoutStoreProductsAsksTheStoreFirst) {
    // The fixture fills the catalogue from the configuration alone, so the first purchase has to
    // query the store before it can go on.
    EXPECT_FALSE(products->HasStoreReadyProducts());
    EXPECT_EQ(Buy()->Status(), IAP::PurchaseStatus::Succeeded);
    EXPECT_EQ(platform->productQueries, 1);
    Buy();
    // The first query left products store-ready, so the second purchase goes ahead without asking
    // again.
    EXPECT_EQ(platform->productQueries, 1);
}

// Time stands still until the test assigns a new value, which lets a limit be checked to the
// millisecond.
class TickingClock final : public VantrelModules::RuntimeTools::IVantrelDateTime {
public:
    runtime::util::DateTime UtcNow() const override { return now; }
    runtime::util::DateTime now = runtime::util::DateTime(2026, 1, 1);
};

TEST(TimeoutTest, PassesOnlyAfterItsWholeLimit) {
    auto clock = std::make_shared<TickingClock>();
    IAP::Timeout timeout(clock);
    // A time-out whose countdown was never started counts as passed.
    EXPECT_TRUE(timeout.TimedOut());
    timeout.CountDownSeconds(2);
    const runtime::util::DateTime start = clock->now;
    clock->now = start.AddMilliseconds(2000);
    // The limit itself still belongs to the allowed time: 2000 ms after the start is not yet late,
    // 2001 ms is.
    EXPECT_FALSE(timeout.TimedOut());
    clock->now = start.AddMilliseconds(2001);
    EXPECT_TRUE(timeout.TimedOut());
}

TEST_F(IapTest, ConfigurationUpdatesRetryThreeTimesTwoSecondsApartInOneRoutine) {
    // Comes before the first publish, which wraps the configuration as a reflected value of this
    // type.
    IAP::IAPConfig::Describe(registry.Get());
    // Failing billing makes each try fail, which gives the follower its reason to retry.
    platform->billing = ScriptedPlatform::Billing::Fails;
    auto configuration = std::make_shared<VantrelModules::Configuration::ConfigurationRepository>();
    IAP::ConfigProductUpdater follower(configuration, store, products, NewTimeout());
    auto publish = [&](std::vector<IAP::InAppProductVantrelInfo> records) {
        auto map = std::make_shared<VantrelModules::Configuration::ConfigurationTypeMap>();
        map->Add(core::reflection::TypeOf<IAP::IAPConfig>(),
                 core::reflection::Value::From(std::make_shared<IAP::IAPConfig>(Config(std::move(records)))));
        configuration->Set({1}, map);
    };
    std::vector<float> tries;
    float now = 0;
    // Stamps each initialisation of the store with the frame time, which the two loops below
    // advance.
    platform->onInitialise = [&] { tries.push_back(now); };
    publish({Record("CoinPack3", 9.99)});
    for (; now < 1.0f; now += kFrame) engine.Step(kFrame);
    // Arrives about a second after the first publish, while the follower is between its first and
    // second try. The catalogue must take the new list at once, without an engine step, while the
    // running routine carries on. A second routine would show as extra tries or as tries less than
    // two seconds apart.
    publish({Record("CoinPack3", 9.99), Record("CoinPack4", 19.99)});
    EXPECT_EQ(Ids(products->GetConfigDefinedProducts()), (std::vector<std::string>{"x.y.game.iap.CoinPack3", "x.y.game.iap.CoinPack4"}));
    // Runs far beyond the third try, so a fourth would be caught by the count.
    for (; now < 20.0f; now += kFrame) engine.Step(kFrame);
    EXPECT_FALSE(follower.IsRetrying());
    ASSERT_EQ(tries.size(), 3u);
    for (std::size_t i = 1; i < tries.size(); ++i) {
        EXPECT_GE(tries[i] - tries[i - 1], 2.0f);
        // The upper bound leaves a little over three frames of 0.1 seconds for the wait to be
        // noticed and the next try to start.
        EXPECT_LT(tries[i] - tries[i - 1], 2.35f);
    }
}

}  // namespace
}  // namespace iap_test
