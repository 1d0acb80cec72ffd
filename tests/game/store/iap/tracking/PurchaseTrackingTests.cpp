// Purchase tracking: the highest purchases and the last purchase's time, as the targeting
// parameters give them and as the game web service receives them.
#include "engine/scene/Engine.h"
#include "runtime/util/time/DeviceClock.h"
#include "engine/web/WebRequest.h"
#include "game/store/iap/store/StoreInterfaces.h"
#include "game/store/iap/tracking/PurchaseTracking.h"
#include "peers/GameWebServicePeer.h"
#include "runtime/json/MiniJSON.h"
#include "runtime/prefs/VantrelPrefStore.h"
#include "services/web/api/RequestFactory.h"
#include "services/web/records/RegisterWebRecordsTypes.h"
#include "runtime/json/JsonSerializer.h"
#include "core/reflection/Registry.h"
#include "tests/peers/CoreOverPeer.h"
#include "tests/services/sync/settings/OneObjectUserSettings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

namespace {

namespace IAP = VantrelModules::InAppPurchase;
namespace Tracking = VantrelModules::PurchaseTracking;
namespace JSON = VantrelModules::JSON;
using runtime::util::DateTime;

// Runs purchases through a fake store into the tracking system and reads back what the targeting
// parameters report. The fixture builds the system from the store, a settings object whose state
// the tests can edit, and a handler; a purchase raised on the store shows up in the next table
// asked of the handler. Time comes from a clock that moves when a test moves it, so elapsed
// seconds are exact. Further tests merge two states directly, send the same table through an HTTP
// request to a local peer, and ask the paying-user provider about a store with and without a user.
class SucceedingStore final : public IAP::IStore {
public:
    engine::EventView<const IAP::SucceededPurchase&> PurchaseSucceededEvent() override { return succeeded; }
    bool IsSessionActive() const override { return false; }
    std::shared_ptr<IAP::IUser> User() const override { return user; }
    Fibers::Coroutine Purchase(std::shared_ptr<IAP::InAppProduct>, IAP::PurchaseResultHolder) override { return {}; }
    Fibers::Coroutine UpdateStoreProducts(IAP::ResultHolder) override { return {}; }
    // Raises the success event directly with a fixed product and session, so a test needs no
    // purchase coroutine and varies just the price.
    void Bought(float price) { succeeded.Invoke(IAP::SucceededPurchase{"x.y.game.iap.CoinPack1", price, "session"}); }
    engine::Event<const IAP::SucceededPurchase&> succeeded;
    // Null until a test assigns it, which is how the store plays the time before a user exists.
    std::shared_ptr<IAP::IUser> user;
};

class FlagUser final : public IAP::IUser {
public:
    bool IsPayingUser() override { return paying; }
    void MarkAsPayingUser() override { paying = true; }
    bool paying = false;
};

// The tracking system is built against the Tracking handler interface, so this adapter passes both
// calls on to a real handler held by value. Reading through the same object therefore gives what
// the registered provider puts in.
class RecordingHandler final : public Tracking::TargetingParametersHandler {
public:
    void RegisterTargetingParametersProvider(std::shared_ptr<VantrelModules::VantrelCloud::TargetingParameters::ITargetingParametersProvider> provider) override {
        inner.RegisterTargetingParametersProvider(std::move(provider));
    }
    JSON::HashtablePtr GetTargetingParameters() override { return inner.GetTargetingParameters(); }
    VantrelModules::VantrelCloud::TargetingParameters::TargetingParametersHandler inner;
};

class PurchaseTrackingTest : public ::testing::Test {
protected:
    PurchaseTrackingTest() {
        // The members are all initialised before this body runs, so the builder gets a finished
        // store, settings object and handler. The result is swapped into the member, which keeps
        // the system for the whole test.
        Tracking::PurchaseTrackingSystemBuilder(store, std::make_shared<Vantrel::UserSettingsGetterFactory>(settings), handler).Build().swap(system);
    }
    // The table gives doubles, while prices travel as floats; narrowing here lets the checks
    // compare like with like.
    float Synced() { return static_cast<float>(handler->GetTargetingParameters()->getDouble("highestTransactionUserSyncedDevices")); }
    float Device() { return static_cast<float>(handler->GetTargetingParameters()->getDouble("highestTransactionOneDevice")); }
    int Seconds() { return handler->GetTargetingParameters()->getInt("secondsSinceLastTransaction"); }

    engine::Engine engine;
    std::shared_ptr<engine::ManualDeviceClock> clock = std::make_shared<engine::ManualDeviceClock>();
    // Must stay below the clock, because members are initialised in declaration order. It also
    // stands above the system, so the manual clock is in place before the system is built and is
    // still installed when the system is destroyed.
    runtime::util::ScopedDeviceClock installed{clock};
    std::shared_ptr<SucceedingStore> store = std::make_shared<SucceedingStore>();
    std::shared_ptr<settings_test::OneObjectUserSettings<Tracking::PurchaseTrackingPersistableState>> settings =
        std::make_shared<settings_test::OneObjectUserSettings<Tracking::PurchaseTrackingPersistableState>>("the purchase tracking");
    std::shared_ptr<RecordingHandler> handler = std::make_shared<RecordingHandler>();
    // Declared last and so destroyed first, while the store, settings, handler and clock it works
    // with still exist.
    std::shared_ptr<VantrelModules::Foundation::ISystem> system;
};

TEST_F(PurchaseTrackingTest, TheParametersFollowTheHighestPurchasesAndTheLastOne) {
    EXPECT_EQ(Synced(), 0.0f);
    EXPECT_EQ(Device(), 0.0f);
    // Without a purchase the age is the largest 32-bit integer, so a player who has not bought
    // reads as one who bought very long ago; 0 would mean just now.
    EXPECT_EQ(Seconds(), 2147483647);

    store->Bought(4.99f);
    // The clock moves after the purchase, so the 30 below proves that the stamp is taken when the
    // event arrives and the age is worked out when the table is asked for.
    clock->AdvanceSeconds(30);
    EXPECT_FLOAT_EQ(Synced(), 4.99f);
    EXPECT_FLOAT_EQ(Device(), 4.99f);
    EXPECT_EQ(Seconds(), 30);

    // A cheaper purchase changes neither highest value, but it is the last one.
    store->Bought(0.99f);
    EXPECT_FLOAT_EQ(Synced(), 4.99f);
    EXPECT_FLOAT_EQ(Device(), 4.99f);
    // The clock has stood still since the second purchase, so 0 shows that the stamp moved
    // although the price was lower.
    EXPECT_EQ(Seconds(), 0);

    // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. Rounding halves up would turn
    // 2.5 into 3, and cutting off would turn 3.5 into 3, so the two ties together rule out both;
    // 2.4 and 2.6 check the plain cases.
    const struct {
        double elapsed;
        int seconds;
    } rounding[] = {{2.5, 2}, {3.5, 4}, {2.4, 2}, {2.6, 3}};
    for (const auto& c : rounding) {
        // The stamp is moved back instead of the clock forward, so each case is measured from the
        // same present and does not depend on the case before it.
        settings->state->LatestTransactionTimeStamp = DateTime::UtcNow().AddSeconds(-c.elapsed);
        EXPECT_EQ(Seconds(), c.seconds) << c.elapsed;
    }
}

TEST_F(PurchaseTrackingTest, AnAccountThatBoughtElsewhereSendsItsValueAndNoneForThisDevice) {
    Tracking::PurchaseTrackingPersistableState cloud;
    cloud.HighestSpentValueOnAllUserDevices = 4.99f;
    cloud.LatestTransactionTimeStamp = DateTime::UtcNow().AddSeconds(-100);
    // Merging into the live state stands in for a sync. No purchase is raised on this store, so
    // the synced value becomes 4.99 while the one-device value stays 0.
    settings->state->MergeFromOther(cloud, nullptr);
    EXPECT_FLOAT_EQ(Synced(), 4.99f);
    EXPECT_EQ(Device(), 0.0f);
    EXPECT_EQ(Seconds(), 100);
}

TEST(PurchaseTrackingMergeTest, TakesTheLargerValueAndTheLaterStamp) {
    const DateTime early(2026, 1, 1), late(2026, 2, 1);
    // Value and stamp are chosen independently: in the first case 4.99 comes from the cloud and
    // the late stamp from the local side. In the third, the local stamp is a default DateTime and
    // loses to any real date.
    const struct {
        float local, cloud, merged;
        DateTime localStamp, cloudStamp, mergedStamp;
    } cases[] = {{1.99f, 4.99f, 4.99f, late, early, late}, {9.99f, 4.99f, 9.99f, early, late, late}, {0, 0, 0, DateTime(), early, early}};
    for (const auto& c : cases) {
        Tracking::PurchaseTrackingPersistableState local, cloud;
        local.HighestSpentValueOnAllUserDevices = c.local;
        local.LatestTransactionTimeStamp = c.localStamp;
        cloud.HighestSpentValueOnAllUserDevices = c.cloud;
        cloud.LatestTransactionTimeStamp = c.cloudStamp;
        // The last cloud copy plays no part, however high it was.
        Tracking::PurchaseTrackingPersistableState last;
        // 100 is above every value in the table, so it would show in the merged result if it were
        // used.
        last.HighestSpentValueOnAllUserDevices = 100;
        local.MergeFromOther(cloud, &last);
        EXPECT_FLOAT_EQ(local.HighestSpentValueOnAllUserDevices, c.merged);
        EXPECT_EQ(local.LatestTransactionTimeStamp, c.mergedStamp);
    }
}

TEST_F(PurchaseTrackingTest, AScheduledFeaturesRequestCarriesTheThreeKeys) {
    core::reflection::ScopedRegistry registry;
    JsonSerializer::Reset();
    VantrelModules::VantrelCloud::Api::RegisterWebRecordsTypes(registry.Get());
    store->Bought(1.99f);
    // Replaces the engine's transport with curl, so the request really crosses HTTP and the peer
    // sees the serialized body.
    engine::Engine::Current().SetHttpTransport(std::make_shared<engine::CurlTransport>());
    peers::GameWebServicePeer peer{webrequest_test::kSharedSecret};
    const std::string path = "/game/v3/scheduled-features/get";
    peer.SetMode(path, peers::PeerAuthMode::Device);
    // The request body is ignored here, since it is read from the peer's record afterwards; four
    // empty lists are enough of an answer for the request to end with a response.
    peer.SetHandler(path, [](const JSON::Hashtable&, JSON::Hashtable& answer) {
        for (const char* list : {"upcoming", "available", "unavailable", "unsupported"}) answer.set(list, JSON::JsonValue::NewArrayList());
    });
    // Port 0 by convention asks the system for a free port, so the base address is read after the
    // start.
    peer.Start(0);
    webrequest_test::CoreOverPeerFakes fakes;
    fakes.installId->Set("install-0");
    auto factory = std::make_shared<VantrelModules::VantrelCloud::Api::RequestFactory>(webrequest_test::MakeCoreOverPeer(peer.BaseUrl(), fakes));
    auto parameters = std::make_shared<VantrelModules::VantrelCloud::Api::ScheduledFeaturesGetParameters>();
    parameters->TargetingParameters = handler->GetTargetingParameters();
    auto request = factory->CreateScheduledFeaturesGetRequest(parameters, VantrelModules::VantrelCloud::RequestManagement::RequestPriority::Default);
    webrequest_test::RunOverPeer(request->Execute());
    peer.Stop();
    ASSERT_TRUE(request->GetResponse());

    const auto requests = peer.Requests();
    ASSERT_EQ(requests.size(), 1u);
    // Decodes the raw text that was sent, so the key names are checked as the service receives
    // them and not as the table held them.
    const JSON::HashtablePtr body = JSON::MiniJSON::jsonDecode(requests[0].body).tryHashtable();
    ASSERT_TRUE(body);
    const JSON::HashtablePtr targeting = body->getHashtable("targetingParameters");
    JsonSerializer::Reset();
    ASSERT_TRUE(targeting) << requests[0].body;
    // The price passes through a float, which can move 1.99 by up to about 6e-8; the tolerance
    // allows for that and still catches a wrong value.
    EXPECT_NEAR(targeting->getDouble("highestTransactionUserSyncedDevices"), 1.99, 1e-6);
    EXPECT_NEAR(targeting->getDouble("highestTransactionOneDevice"), 1.99, 1e-6);
    EXPECT_EQ(targeting->getInt("secondsSinceLastTransaction"), 0);
}

// The ads ask at every interstitial: a player who pays during the run is left without them from
// then on, and a store that has no user yet answers not paying.
TEST(PayingUserProviderTest, AnswersTheStoreUsersFlagAsItIsWhenAsked) {
    auto store = std::make_shared<SucceedingStore>();
    // The provider is made while the store has no user, and the user is assigned afterwards. It
    // therefore has to ask the store at each call; a user remembered at construction would fail
    // the last check.
    Tracking::PayingUserProvider provider(store);
    EXPECT_FALSE(provider.IsPayingUser()) << "no user yet";
    auto user = std::make_shared<FlagUser>();
    store->user = user;
    EXPECT_FALSE(provider.IsPayingUser());
    user->MarkAsPayingUser();
    EXPECT_TRUE(provider.IsPayingUser());
    // A missing store is refused at construction, not at the first question.
    EXPECT_THROW(Tracking::PayingUserProvider(nullptr), std::invalid_argument);
}

}  // namespace
