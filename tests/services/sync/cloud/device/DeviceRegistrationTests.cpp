// Device registration against the loopback service: when a registration is sent, what it says, what
// is kept of the answer, and the analytics of an installation's first registration.
#include <gtest/gtest.h>

#include "runtime/prefs/VantrelPrefStore.h"
#include "tests/services/sync/cloud/CloudOverPeer.h"

using namespace synccloud_test;

namespace {

const char* kDevicePath = peers::GameWebServicePeer::kDeviceRegistrationPath;

class DeviceRegistrationTest : public CloudOverPeerTest {
protected:
    void RegisterNow() { Run(device->deviceRegistrator->CreateOrUpdateDevice()); }

    void ComposeThenFirstRun(bool compositionFails);

    int EventCount(const std::string& name) const {
        int n = 0;
        for (const auto& record : analytics->events) n += record.EventName == name;
        return n;
    }
};

class RegistrationFailsAtCompositionTest : public DeviceRegistrationTest {
protected:
    void SetUp() override {
        peer.Script(kDevicePath, Http500());
        DeviceRegistrationTest::SetUp();
    }
};

// Runs the request runner's events by hand, for the observer alone.
class EventOnlyRunner : public RM::ICloudRequestRunner {
public:
    engine::EventView<RM::RequestInfo> OnRequestStarted() override { return engine::EventView<RM::RequestInfo>(started); }
    engine::EventView<RM::ResponseInfo> OnHeadersReceived() override { return engine::EventView<RM::ResponseInfo>(headers); }
    Fibers::Coroutine ExecuteRequest(std::string, JSON::JsonValue, RM::RequestPriority, AuthenticationMode,
                                     RM::ResponseTarget) override {
        co_return;
    }
    engine::Event<RM::RequestInfo> started;
    engine::Event<RM::ResponseInfo> headers;
};

}  // namespace

TEST(DeviceInfoHash, JoinsTheDescriptionWithNothingBetweenAndHashesItWithSha1) {
    Api::LocalDeviceInfoDTO info;
    info.Uid = "a";
    info.Type = "Android";
    info.Store = "google";
    info.SystemLanguage = "English";
    info.PushEnabled = true;
    EXPECT_EQ(DS::DeviceInfoHashBuilder::HashedText(info), "aAndroidgoogleEnglishTrue2");
    EXPECT_EQ(DS::DeviceInfoHashBuilder().BuildHash(info), "3bc6d95b50faef6889b3995c00e52405b396f30f");
    info.PushEnabled = false;
    info.GameThriveId = "p";
    EXPECT_EQ(DS::DeviceInfoHashBuilder::HashedText(info), "aAndroidgoogleEnglishFalsep2");
}

// The registration started at composition, then the first run of the app session.
void DeviceRegistrationTest::ComposeThenFirstRun(bool compositionFails) {
    ASSERT_NO_FATAL_FAILURE(PumpPool());
    EXPECT_EQ(CountOf(kDevicePath), 1);
    EXPECT_EQ(device->deviceCache->HasValidDevice(), !compositionFails);
    EXPECT_EQ(fakes.installId->IsSet(), !compositionFails);
    peer.ClearScript(kDevicePath);

    EXPECT_TRUE(Synchronize(true));
    EXPECT_EQ(CountOf(kDevicePath), compositionFails ? 2 : 1);
    EXPECT_TRUE(device->deviceCache->HasValidDevice());
    EXPECT_EQ(fakes.installId->Get(), "install-1");
    EXPECT_EQ(providers->registered, (std::vector<AuthenticationMode>{AuthenticationMode::User, AuthenticationMode::Device,
                                                                     AuthenticationMode::DeviceRegistration}));
}

TEST_F(DeviceRegistrationTest, AFreshInstallRegistersAtCompositionAndNotAgainAtTheFirstRun) {
    ComposeThenFirstRun(false);
}

TEST_F(RegistrationFailsAtCompositionTest, TheFirstRunRegistersWhenCompositionsRegistrationFailed) {
    ComposeThenFirstRun(true);
}

TEST_F(DeviceRegistrationTest, AChangedDescriptionSendsOnceAndAnUnchangedOneDoesNot) {
    ASSERT_NO_FATAL_FAILURE(PumpPool());
    ASSERT_EQ(CountOf(kDevicePath), 1);
    struct Change {
        const char* what;
        std::function<void()> apply;
        const char* member;
        const char* sent;
    };
    const Change changes[] = {
        {"language", [] { engine::Application::SetSystemLanguage(engine::SystemLanguage::French); }, "systemLanguage", "French"},
        {"push id", [this] { push->playerId = "player-7"; }, "gameThriveId", "player-7"},
        {"store", [this] { systemInfo->store = "amazon"; }, "store", "amazon"},
        {"device type", [this] { systemInfo->deviceType = "FireOS"; }, "type", "FireOS"},
    };
    int expected = 1;
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        RegisterNow();
        EXPECT_EQ(CountOf(kDevicePath), expected);  // nothing changed since the last answer
        change.apply();
        RegisterNow();
        EXPECT_EQ(CountOf(kDevicePath), ++expected);
        ASSERT_NE(LastDeviceSent(), nullptr);
        EXPECT_EQ(LastDeviceSent()->getString(change.member), change.sent);
    }
    engine::Application::SetSystemLanguage(engine::SystemLanguage::English);
}

TEST_F(DeviceRegistrationTest, ARegistrationIsRefreshedAfterThirtyDaysNotTwentyNine) {
    ASSERT_NO_FATAL_FAILURE(PumpPool());
    const DateTime registeredAt = clock->now;
    clock->now = registeredAt.AddDays(29);
    RegisterNow();
    EXPECT_EQ(CountOf(kDevicePath), 1);
    clock->now = registeredAt.AddDays(30);
    RegisterNow();
    EXPECT_EQ(CountOf(kDevicePath), 2);
    EXPECT_EQ(RestartedDeviceState()->GetRefreshedAt(), registeredAt.AddDays(30));
}

TEST_F(DeviceRegistrationTest, ThePushFlagEchoesTheLastAnswerAndIsTrueBeforeAny) {
    // This service turns push off for the device.
    peer.SetHandler(kDevicePath, [](const JSON::Hashtable&, JSON::Hashtable& answer) {
        answer.getHashtable("device")->set("pushEnabled", false);
    });
    ASSERT_NO_FATAL_FAILURE(PumpPool());
    ASSERT_NE(LastDeviceSent(), nullptr);
    EXPECT_TRUE(LastDeviceSent()->getBool("pushEnabled"));
    EXPECT_FALSE(device->deviceCache->GetDevice()->PushEnabled);
    // The description now differs from the one sent, so the next check sends it.
    RegisterNow();
    ASSERT_EQ(CountOf(kDevicePath), 2);
    EXPECT_FALSE(LastDeviceSent()->getBool("pushEnabled"));
    RegisterNow();
    EXPECT_EQ(CountOf(kDevicePath), 2);
}

TEST_F(DeviceRegistrationTest, ResetForgetsTheDeviceAndItsCountryAndTheNextCheckSends) {
    ASSERT_NO_FATAL_FAILURE(PumpPool());
    EXPECT_EQ(targeting->GetTargetingParameters()->getString("countryCode"), "US");
    EXPECT_TRUE(fakes.repository->GetAuthenticationProvider(AuthenticationMode::Device)->IsAvailable());
    EXPECT_EQ(fakes.repository->GetAuthenticationProvider(AuthenticationMode::Device)->GetSecretPart(), systemInfo->deviceId);

    device->deviceState->ResetDevice();
    EXPECT_FALSE(targeting->GetTargetingParameters()->ContainsKey("countryCode"));
    EXPECT_FALSE(fakes.repository->GetAuthenticationProvider(AuthenticationMode::Device)->IsAvailable());
    const auto restarted = RestartedDeviceState();
    EXPECT_FALSE(restarted->GetCachedDevice().has_value());
    EXPECT_FALSE(restarted->GetDeviceHash().has_value());

    RegisterNow();
    EXPECT_EQ(CountOf(kDevicePath), 2);
    EXPECT_EQ(device->deviceCache->GetDevice()->CloudId, "device-install-1");
}

TEST_F(DeviceRegistrationTest, TheStateIsKeptSignedAndATamperedOneReadsAsNeverRegistered) {
    ASSERT_NO_FATAL_FAILURE(PumpPool());
    const std::string name = "DeviceSynchronizationCloudDeviceStorage";
    ASSERT_TRUE(::VantrelPrefStore::HasKey(name));
    const auto restarted = RestartedDeviceState();
    ASSERT_TRUE(restarted->GetCachedDevice().has_value());
    EXPECT_EQ(restarted->GetCachedDevice()->CountryCode, "US");
    EXPECT_TRUE(restarted->GetCachedDevice()->PushEnabled);
    ASSERT_TRUE(restarted->GetDeviceHash().has_value());
    EXPECT_EQ(restarted->GetDeviceHash()->size(), 40u);
    EXPECT_EQ(restarted->GetRefreshedAt(), clock->now);

    ::VantrelPrefStore::SetString(name, "{\"cloudDevice\":{\"_id\":\"x\"}}" + std::string(64, '0'));
    EXPECT_FALSE(RestartedDeviceState()->GetCachedDevice().has_value());
    EXPECT_EQ(RestartedDeviceState()->GetRefreshedAt(), DateTime::MinValue);
}

TEST_F(DeviceRegistrationTest, TheFirstRegistrationsRequestAndAnswerAreLoggedOnce) {
    ASSERT_NO_FATAL_FAILURE(PumpPool());
    EXPECT_EQ(EventCount("createOrUpdateRequest"), 1);
    EXPECT_EQ(EventCount("createOrUpdateResponse"), 1);
    for (const auto& record : analytics->events) {
        if (record.EventName == "createOrUpdateResponse") {
            EXPECT_EQ(record.Params.at("ReturnCode"), "0");
            EXPECT_NE(record.Params.at("ResponseHeaders").find("install-1"), std::string::npos);
        }
        if (record.EventName == "createOrUpdateRequest") {
            EXPECT_NE(record.Params.at("Url").find("/devices/v1/create-or-update"), std::string::npos);
        }
    }
    // With an install id, a new registration is not logged.
    clock->now = clock->now.AddDays(30);
    RegisterNow();
    EXPECT_EQ(CountOf(kDevicePath), 2);
    EXPECT_EQ(EventCount("createOrUpdateRequest"), 1);
    EXPECT_EQ(EventCount("createOrUpdateResponse"), 1);
}

TEST_F(DeviceRegistrationTest, TheObserverLogsOnlyTheRegistrationEndpointWithoutAnInstallId) {
    auto runner = std::make_shared<EventOnlyRunner>();
    auto installId = std::make_shared<webrequest_test::MemoryInstallId>();
    auto recorded = std::make_shared<VantrelModules::Analytics::RecordingAnalytics>();
    DS::CloudRequestsObserver observer(runner, installId, recorded);
    auto body = JSON::Hashtable::Make({{"user", JSON::Hashtable::Make({{"authSecret", "hidden"}})}});
    struct Case {
        bool installIdSet;
        const char* url;
        bool logged;
    };
    const Case cases[] = {
        {false, "http://127.0.0.1/game/v1/ab-tests/get", false},
        {false, "http://127.0.0.1/devices/v1/create-or-update", true},
        {true, "http://127.0.0.1/devices/v1/create-or-update", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        if (c.installIdSet) installId->Set("install-9");
        const std::size_t before = recorded->events.size();
        runner->started.Invoke(RM::RequestInfo(c.url, body));
        EXPECT_EQ(recorded->events.size() - before, c.logged ? 1u : 0u);
    }
    ASSERT_FALSE(recorded->events.empty());
    EXPECT_EQ(recorded->events[0].Params.at("Body").find("hidden"), std::string::npos);
}

TEST_F(DeviceRegistrationTest, ASuccessfulAnswerWithoutADeviceRegistersNothing) {
    peer.SetHandler(kDevicePath, [](const JSON::Hashtable&, JSON::Hashtable& answer) { answer.erase("device"); });
    ASSERT_NO_FATAL_FAILURE(PumpPool());
    EXPECT_EQ(CountOf(kDevicePath), 1);
    EXPECT_FALSE(device->deviceCache->HasValidDevice());
    EXPECT_FALSE(fakes.repository->GetAuthenticationProvider(AuthenticationMode::Device)->IsAvailable());
    EXPECT_FALSE(RestartedDeviceState()->GetDeviceHash().has_value());
}
