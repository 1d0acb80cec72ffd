// The synchronizer, the device registration and the friends data composed over the request core and
// the loopback game web service, as start-up composes them, with a steerable clock, device facts,
// push id and a signed-in user whose secret the service issued.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/fibers/FiberCtrl.h"
#include "core/logging/Log.h"
#include "core/reflection/Registry.h"
#include "engine/device/Application.h"
#include "engine/scene/Engine.h"
#include "peers/GameWebServicePeer.h"
#include "runtime/json/JsonSerializer.h"
#include "runtime/json/MiniJSON.h"
#include "runtime/prefs/SignedPrefString.h"
#include "services/analytics/events/RecordingAnalytics.h"
#include "services/sync/cloud/RegisterSyncCloudTypes.h"
#include "services/sync/cloud/device/DeviceSynchronizationSystem.h"
#include "services/sync/cloud/friends/FriendsSynchronization.h"
#include "services/sync/cloud/synchronizer/CloudSynchronizableSystem.h"
#include "services/web/records/RegisterWebRecordsTypes.h"
#include "services/web/request/setup/TargetingParameters.h"
#include "tests/core/logging/RecordingTransport.h"
#include "tests/peers/CoreOverPeer.h"
#include "tests/services/sync/cloud/SyncFakes.h"

namespace synccloud_test {

namespace DS = VantrelModules::DeviceSynchronization;
namespace FS = VantrelModules::FriendsSynchronization;
namespace Api = VantrelModules::VantrelCloud::Api;
namespace RM = VantrelModules::VantrelCloud::RequestManagement;
namespace JSON = VantrelModules::JSON;
using runtime::util::DateTime;

// The service answers the path with HTTP 500.
inline peers::PeerScript Http500() {
    peers::PeerScript script;
    script.httpStatus = 500;
    return script;
}

class SteerableSystemInfo : public webrequest_test::FakeSystemInfo {
public:
    std::string deviceType = "Android";
    std::string store = "google";
    std::string GetDeviceType() override { return deviceType; }
    std::string GetStore() override { return store; }
};

class FakeClock : public RM::IDateTime {
public:
    DateTime now{2026, 12, 1, 12, 0, 0, runtime::util::DateTimeKind::Utc};
    DateTime UtcNow() override { return now; }
};

class FakePush : public DS::IPushNotification {
public:
    std::string playerId;
    std::string GetPlayerId() override { return playerId; }
};

// The accounts' user provider as the tests need it: the secret the service issued to "userId".
class TestUserProvider : public AP::IAuthenticationProvider, public RM::IContextDecorationProvider {
public:
    std::string userId;
    std::string authSecret;
    AuthenticationMode GetAuthorizationMode() override { return AuthenticationMode::User; }
    bool IsAvailable() override { return !authSecret.empty(); }
    std::string GetSecretPart() override { return authSecret; }
    std::string GetKey() override { return "userId"; }
    std::string GetValue() override { return userId; }
};

// Forwards to the real repository and remembers the order of registration.
class RecordingRepository : public AP::IAuthenticationProviderRepository {
public:
    explicit RecordingRepository(std::shared_ptr<AP::IAuthenticationProviderRepository> inner) : inner(std::move(inner)) {}
    std::shared_ptr<AP::IAuthenticationProvider> GetAuthenticationProvider(AuthenticationMode mode) override {
        return inner->GetAuthenticationProvider(mode);
    }
    void Register(std::shared_ptr<AP::IAuthenticationProvider> provider) override {
        registered.push_back(provider->GetAuthorizationMode());
        inner->Register(std::move(provider));
    }
    std::vector<AuthenticationMode> registered;

private:
    std::shared_ptr<AP::IAuthenticationProviderRepository> inner;
};

class CloudOverPeerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::JsonSerializer::Reset();
        Api::RegisterWebRecordsTypes(registry.Get());
        CS::RegisterSyncCloudTypes(registry.Get());
        VantrelModules::VantrelLogging::Log::AddTransport(log);
        eng.SetHttpTransport(std::make_shared<engine::CurlTransport>());
        peer.ServeUsersAndFriends();
        peer.Start(0);
        fakes.systemInfo = systemInfo;
        fakes.fixedDeviceProviders = false;
        fakes.random->answers = {42};
        fakes.contextDecorator->Register(user);
        interceptor = webrequest_test::MakeCoreOverPeer(peer.BaseUrl(), fakes);
        factory = std::make_shared<Api::RequestFactory>(interceptor);
        providers = std::make_shared<RecordingRepository>(fakes.repository);
        providers->Register(user);
        Compose();
    }
    void TearDown() override {
        VantrelModules::VantrelLogging::Log::RemoveTransport(log);
        ::JsonSerializer::Reset();
    }

    // The three modules in start-up order.
    void Compose() {
        cloud = CS::CloudSynchronizableSystemBuilder(providers, analytics, application).BuildSystem();
        device = DS::DeviceSynchronizationSystemBuilder(
                     factory, push, providers, cloud->cloudSynchronizer, targeting, systemInfo,
                     std::make_shared<VantrelModules::VantrelCloud::DeviceRegistratorPropertyInjector>(interceptor),
                     fakes.installId, analytics, interceptor, clock)
                     .BuildSystem();
        friends = FS::FriendsSynchronizationSystemBuilder(factory, cloud->cloudSynchronizer).BuildSystem();
    }

    // What a later start of the app reads of the stored state.
    static std::shared_ptr<DS::PersistedStateHandler> RestartedDeviceState() {
        return std::make_shared<DS::PersistedStateHandler>(std::make_shared<VantrelModules::VantrelPrefs::LocalStorageJSONObject<DS::PersistedState>>(
            std::make_shared<VantrelModules::VantrelPrefs::SignedPrefString>("DeviceSynchronization", "CloudDeviceStorage")));
    }
    static std::shared_ptr<FS::PersistedStateHandler> RestartedFriendsCache() {
        return std::make_shared<FS::PersistedStateHandler>(std::make_shared<VantrelModules::VantrelPrefs::LocalStorageJSONObject<FS::PersistableState>>(
            std::make_shared<VantrelModules::VantrelPrefs::SignedPrefString>("UserSettings", "FriendData")));
    }

    // Steps the fiber pool (where composition starts its registration) until it is idle.
    void PumpPool() { webrequest_test::PumpPoolUntilIdle(); }

    void Run(Fibers::Coroutine code) { webrequest_test::RunOverPeer(std::move(code)); }

    bool Synchronize(bool isNewSession) {
        Fibers::EnumeratorResult<bool> result(false);
        Run(cloud->cloudSynchronizer->Synchronize(result, isNewSession));
        return result.value();
    }

    // The service issues a secret to "user-9"; the provider holds it.
    void SignIn() {
        peer.IssueAuthSecret("user-9", "issued-secret");
        user->userId = "user-9";
        user->authSecret = "issued-secret";
    }

    int CountOf(const std::string& path) const {
        int n = 0;
        for (const auto& request : peer.Requests()) n += request.path == path;
        return n;
    }
    std::vector<std::string> Paths() const {
        std::vector<std::string> paths;
        for (const auto& request : peer.Requests()) paths.push_back(request.path);
        return paths;
    }
    // The "device" member of the last registration the service received.
    JSON::HashtablePtr LastDeviceSent() const {
        const auto requests = peer.Requests();
        for (auto it = requests.rbegin(); it != requests.rend(); ++it) {
            if (it->path != peers::GameWebServicePeer::kDeviceRegistrationPath) continue;
            const JSON::HashtablePtr body = JSON::MiniJSON::jsonDecode(it->body).tryHashtable();
            return body ? body->getHashtable("device") : nullptr;
        }
        return nullptr;
    }

    core::reflection::ScopedRegistry registry;
    engine::Engine eng;
    PrefsScope prefs;
    peers::GameWebServicePeer peer{webrequest_test::kSharedSecret};
    std::shared_ptr<logging_test::RecordingTransport> log = std::make_shared<logging_test::RecordingTransport>();
    std::shared_ptr<SteerableSystemInfo> systemInfo = std::make_shared<SteerableSystemInfo>();
    webrequest_test::CoreOverPeerFakes fakes;
    std::shared_ptr<TestUserProvider> user = std::make_shared<TestUserProvider>();
    std::shared_ptr<RM::RequestInterception::CloudRequestRunnerInterceptor> interceptor;
    std::shared_ptr<Api::RequestFactory> factory;
    std::shared_ptr<RecordingRepository> providers;
    std::shared_ptr<VantrelModules::Analytics::RecordingAnalytics> analytics =
        std::make_shared<VantrelModules::Analytics::RecordingAnalytics>();
    std::shared_ptr<FakeApplication> application = std::make_shared<FakeApplication>();
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    std::shared_ptr<FakePush> push = std::make_shared<FakePush>();
    std::shared_ptr<VantrelModules::VantrelCloud::TargetingParameters::TargetingParametersHandler> targeting =
        std::make_shared<VantrelModules::VantrelCloud::TargetingParameters::TargetingParametersHandler>();
    std::shared_ptr<CS::CloudSynchronizableSystem> cloud;
    std::shared_ptr<DS::DeviceSynchronizationSystem> device;
    std::shared_ptr<FS::FriendsSynchronizationSystem> friends;
};

}  // namespace synccloud_test
