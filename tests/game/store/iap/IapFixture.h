// The store's parts over the scripted platform, the catalogue filled from two products, a
// recording analytics and a one-object settings store, on an engine stepped frame by frame.
#pragma once

#include "core/fibers/Fiber.h"
#include "core/reflection/Registry.h"
#include "engine/scene/Engine.h"
#include "game/store/iap/InAppPurchaseSystemBuilder.h"
#include "game/store/iap/analytics/AnalyticsReporter.h"
#include "game/store/iap/catalogue/IAPConfig.h"
#include "game/store/iap/catalogue/ProductUpdater.h"
#include "game/store/iap/catalogue/Products.h"
#include "game/store/iap/catalogue/Timeout.h"
#include "game/store/iap/store/PersistableState.h"
#include "game/store/iap/store/PurchaseBookkeeping.h"
#include "game/store/iap/store/Store.h"
#include "game/store/iap/store/User.h"
#include "runtime/json/JsonSerializer.h"
#include "runtime/util/tools/RuntimeTools.h"
#include "services/analytics/events/RecordingAnalytics.h"
#include "tests/game/store/iap/IapFakes.h"
#include "tests/services/sync/settings/OneObjectUserSettings.h"

#include <gtest/gtest.h>

namespace iap_test {

// Length of a frame in seconds, so ten steps make about one second.
constexpr float kFrame = 0.1f;

// Takes the short identifier. The product adds the prefix set by the fixture, so CoinPack1 is
// looked up as x.y.game.iap.CoinPack1.
inline IAP::InAppProductVantrelInfo Record(std::string id, double price, std::string title = "Coins") {
    IAP::InAppProductVantrelInfo record;
    record.Identifier = std::move(id);
    record.Price = price;
    record.Title = std::move(title);
    record.CurrencyCode = "USD";
    // std::to_string writes six decimals, so 1.99 becomes $1.990000, which cannot be mistaken for
    // the scripted store's price text.
    record.FormattedPrice = "$" + std::to_string(price);
    return record;
}

inline IAP::IAPConfig Config(std::vector<IAP::InAppProductVantrelInfo> records) {
    IAP::IAPConfig config;
    config.InAppProducts = std::move(records);
    return config;
}

// Holds the last saved data in memory and counts the saves, so a test can check both what was
// stored and that nothing was written. Tests may also fill the data directly, which leaves the
// count alone.
struct MemoryActivePurchases final : IAP::ActivePurchasesStorage {
    IAP::CurrentActivePurchases stored;
    int saves = 0;
    void Save(const IAP::CurrentActivePurchases& data) override { stored = data, ++saves; }
    // Loading always has an answer: before the first save it is default-constructed data.
    bool Exists() override { return true; }
    IAP::CurrentActivePurchases Load() override { return stored; }
    void Delete() override {}
};

// Keeps the statuses in the order in which they were heard, with repeats.
struct HeardCompletion final : IAP::IActivePurchaseCompletedObserver {
    std::vector<IAP::PurchaseStatus> statuses;
    void OnActivePurchaseCompleted(const IAP::PurchaseEventData& purchase) override { statuses.push_back(purchase.Status); }
};

// The member initialisers build the whole store before the constructor's body runs, so the body
// can fill the catalogue and subscribe. A test then changes the platform's script and lets time
// pass by stepping the engine.
class IapTest : public ::testing::Test {
protected:
    IapTest() {
        // The serializer's state is shared by the whole process, so it is reset here and again in
        // the destructor to keep tests apart.
        JsonSerializer::Reset();
        // The prefix is static as well, and is set before the first products are made from
        // records.
        IAP::InAppProductVantrelInfo::SetIdentifierPrefix("x.y.game.iap.");
        // Only the configuration is known at this point. The products become store-ready once a
        // query has been answered.
        products->UpdateFromConfig(Config({Record("CoinPack1", 1.99), Record("CoinPack2", 4.99)}));
        platform->storeIdentifiers = std::vector<std::string>{"x.y.game.iap.CoinPack1", "x.y.game.iap.CoinPack2"};
        completed->Register(heard);
        succeeded = store->PurchaseSucceededEvent().Subscribe([this](const IAP::SucceededPurchase& purchase) { successes.push_back(purchase); });
    }
    ~IapTest() override { JsonSerializer::Reset(); }

    // Steps the engine and the routine until it ends, at most `seconds` of frame time.
    void Run(Fibers::Coroutine routine, float seconds = 60.0f) {
        Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
        fiber.Start(std::move(routine));
        for (float t = 0; t < seconds && !fiber.IsTerminated(); t += kFrame) {
            // The engine goes first, so the frame's time has already moved on when the routine
            // looks at it.
            engine.Step(kFrame);
            fiber.Step();
        }
        // A fatal assertion leaves only this helper, not the test that called it, so the caller
        // may go on with a result holder that was never set.
        ASSERT_TRUE(fiber.IsTerminated()) << "still running after " << seconds << " s";
    }
    void StepFor(float seconds) {
        for (float t = 0; t < seconds; t += kFrame) engine.Step(kFrame);
    }
    IAP::PurchaseResultPtr Buy(const std::string& id = "x.y.game.iap.CoinPack1") {
        IAP::PurchaseResultHolder result;
        // Picks by position: the first configured product for CoinPack1, the second for whatever
        // else is passed. The configured list must therefore still hold its two products in the
        // constructor's order.
        Run(store->Purchase(products->GetConfigDefinedProducts()[id == "x.y.game.iap.CoinPack1" ? 0 : 1], result));
        return result.value();
    }
    // Each call gives a separate countdown over the shared clock, so the updater's two time-outs
    // do not restart each other.
    std::shared_ptr<IAP::ITimeout> NewTimeout() { return std::make_shared<IAP::Timeout>(clock); }

    // Declared first, so it is in place before the other members are built and is destroyed after
    // them.
    core::reflection::ScopedRegistry registry;
    engine::Engine engine;
    // Has to be owned by a shared pointer, because the platform hands itself out through
    // shared_from_this.
    std::shared_ptr<ScriptedPlatform> platform = std::make_shared<ScriptedPlatform>();
    std::shared_ptr<VantrelModules::RuntimeTools::VantrelDateTime> clock = std::make_shared<VantrelModules::RuntimeTools::VantrelDateTime>();
    std::shared_ptr<VantrelModules::Analytics::RecordingAnalytics> analytics = std::make_shared<VantrelModules::Analytics::RecordingAnalytics>();
    std::shared_ptr<TrackedExternal> external = std::make_shared<TrackedExternal>();
    std::shared_ptr<settings_test::OneObjectUserSettings<IAP::Data::PersistableState>> settings =
        std::make_shared<settings_test::OneObjectUserSettings<IAP::Data::PersistableState>>("the in-app store");
    std::shared_ptr<IAP::Products> products = std::make_shared<IAP::Products>();
    std::shared_ptr<IAP::AnalyticsReporter> reporter =
        std::make_shared<IAP::AnalyticsReporter>("google", analytics, products, external, std::make_shared<BundleInfo>());
    // NewTimeout reads the clock member, so the clock must stay declared above this line.
    std::shared_ptr<IAP::ProductUpdater> updater =
        std::make_shared<IAP::ProductUpdater>(platform, products, NewTimeout(), std::make_shared<IAP::IAPLogger>(), NewTimeout());
    // The store uses this same object, so a test can ask it directly while a session of the store
    // is running.
    std::shared_ptr<IAP::Purchaser> purchaser = std::make_shared<IAP::Purchaser>(platform, reporter);
    std::shared_ptr<MemoryActivePurchases> storage = std::make_shared<MemoryActivePurchases>();
    std::shared_ptr<IAP::ActivePurchases> active = std::make_shared<IAP::ActivePurchases>(storage);
    std::shared_ptr<IAP::ActivePurchaseCompletedNotifier> completed = std::make_shared<IAP::ActivePurchaseCompletedNotifier>();
    std::shared_ptr<HeardCompletion> heard = std::make_shared<HeardCompletion>();
    std::shared_ptr<IAP::ActiveSessionId> sessionId = std::make_shared<IAP::ActiveSessionId>();
    // Members are built in the order of their declaration, so the store has to stay below the
    // parts it is given.
    std::shared_ptr<IAP::Store> store = std::make_shared<IAP::Store>(platform, purchaser, updater, std::make_shared<IAP::User>(settings), reporter,
                                                                     active, completed, sessionId);
    std::vector<IAP::SucceededPurchase> successes;
    // Declared last, so it is destroyed first, while the store and the list its handler fills
    // still exist.
    engine::Subscription succeeded;
};

}  // namespace iap_test
