// The cloud synchronizer, the device registration and the user synchronisation composed over the
// request core and the loopback game web service, as start-up composes them, with a Google-like
// external account the test signs in and out.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "services/accounts/user/RegisterAccountsUserTypes.h"
#include "services/accounts/user/UserSynchronizationSystem.h"
#include "tests/services/accounts/AccountFakes.h"
#include "tests/services/sync/cloud/CloudOverPeer.h"

namespace user_over_peer_test {

using namespace accounts_test;
namespace US = VantrelModules::UserSynchronization;
namespace UR = VantrelModules::UserSynchronization::UserRegistration;
namespace Api = VantrelModules::VantrelCloud::Api;
namespace RM = VantrelModules::VantrelCloud::RequestManagement;
namespace JSON = VantrelModules::JSON;
using peers::GameWebServicePeer;

// Runs the user registration, the cloud synchroniser and the device system against a game web
// service on the loopback, so tests can check what is sent, stored and raised. SetUp registers the
// serialised types, starts the peer, builds the request core on the peer's address, then composes
// the cloud system, the device system and last the users, which share one cloud synchroniser.
// Tests act through Register, Synchronize and Clear, then read the event strings, the peer's
// recorded requests and the stored user. The small script helpers shape what the peer answers.
inline peers::PeerScript ReturnCode(int code) {
    peers::PeerScript script;
    script.forcedReturnCode = code;
    return script;
}

// Sets the HTTP status and leaves the forced return code at its default, so the failure shows at
// the HTTP level instead of inside a well-formed answer.
inline peers::PeerScript HttpStatus(int status) {
    peers::PeerScript script;
    script.httpStatus = status;
    return script;
}

inline peers::PeerScript Stall() {
    peers::PeerScript script;
    script.stall = true;
    return script;
}

// GoogleTest builds a new fixture for each test, so the peer, the fakes and the event list start
// fresh. A derived fixture can sign accounts in after calling this SetUp, or override
// BeforeComposingUsers when something has to be stored earlier.
class UserOverPeerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::JsonSerializer::Reset();
        Api::RegisterWebRecordsTypes(registry.Get());
        synccloud_test::CS::RegisterSyncCloudTypes(registry.Get());
        US::RegisterAccountsUserTypes(registry.Get());
        VantrelModules::VantrelLogging::Log::AddTransport(log);
        eng.SetHttpTransport(std::make_shared<engine::CurlTransport>());
        peer.ServeUsersAndFriends();
        // Counts the logouts the service accepted (a handler runs only for a valid signature).
        peer.SetHandler(GameWebServicePeer::kUserLogoutFromDevicePath,
                        [this](const JSON::Hashtable&, JSON::Hashtable&) { ++acceptedLogouts; });
        peer.Start(0);
        fakes.systemInfo = systemInfo;
        fakes.fixedDeviceProviders = false;
        fakes.random->answers = {42};
        // The core takes the peer's address and the fakes here, so the peer has to be started and
        // the fakes adjusted above this line.
        interceptor = webrequest_test::MakeCoreOverPeer(peer.BaseUrl(), fakes);
        factory = std::make_shared<Api::RequestFactory>(interceptor);
        repository->RegisterExternalAccount(google);
        cloud = synccloud_test::CS::CloudSynchronizableSystemBuilder(fakes.repository, analytics, application).BuildSystem();
        device = synccloud_test::DS::DeviceSynchronizationSystemBuilder(
                     factory, push, fakes.repository, cloud->cloudSynchronizer, targeting, systemInfo,
                     std::make_shared<VantrelModules::VantrelCloud::DeviceRegistratorPropertyInjector>(interceptor), fakes.installId,
                     analytics, interceptor, clock)
                     .BuildSystem();
        // This runs once the types are registered and the cloud system stands, but before the user
        // builder, so whatever an override stores is what the builder finds.
        BeforeComposingUsers();
        ComposeUsers();
        PumpPool();
    }
    // What a test stores before the user synchronisation starts.
    virtual void BeforeComposingUsers() {}
    void TearDown() override {
        // The log's transports are static state, so this test's transport is taken off again or it
        // would go on receiving the lines of later tests.
        VantrelModules::VantrelLogging::Log::RemoveTransport(log);
        ::JsonSerializer::Reset();
    }

    // The user synchronisation as a start of the app composes it over what is stored (once: the
    // providers take one per mode).
    void ComposeUsers() {
        users = US::UserSynchronizationSystemBuilder(factory, cloud->cloudSynchronizer, fakes.repository, fakes.contextDecorator, repository,
                                                     notification, analytics, protectedStorage)
                    .BuildSystem();
        subscriptions.Clear();
        // Each handler adds one string, a verb and then the user's id, so one comparison of the
        // vector checks which events came, for whom and in what order.
        subscriptions += users->userEvents->UserChanged().Subscribe([this](US::CloudUserPtr user) { events.push_back("changed " + Id(user)); });
        subscriptions += users->userEvents->UserUpdated().Subscribe([this](US::CloudUserPtr user) { events.push_back("updated " + Id(user)); });
        subscriptions += users->userEvents->UserExpired().Subscribe([this](US::CloudUserPtr user) { events.push_back("expired " + Id(user)); });
    }
    // A null user reads as "none" and a user without a cloud id as "?", so an expiry with nobody
    // stored shows up as "expired none".
    static std::string Id(const US::CloudUserPtr& user) { return user ? user->CloudId.value_or("?") : "none"; }

    void PumpPool() { webrequest_test::PumpPoolUntilIdle(); }
    void Run(Fibers::Coroutine code) { webrequest_test::RunOverPeer(std::move(code)); }

    // Calls the registrator directly, past the cloud synchroniser, so an accepted user is stored
    // by the time this returns and no Deliver is needed. A missing result fails the test and then
    // reads as Failed, which keeps the caller from dereferencing null.
    UR::ResultState Register(bool doMigrate = false) {
        Fibers::EnumeratorResult<std::shared_ptr<UR::SynchronizeResult>> result;
        Run(users->userRegistrator->CreateOrUpdateUser(UR::CreateOrUpdateUserOptions{doMigrate}, result));
        EXPECT_NE(result.value(), nullptr);
        return result.value() ? result.value()->ResultState : UR::ResultState::Failed;
    }
    // The result starts as false, so a run that never sets it counts as failed. True speaks for
    // the run as a whole: a received user is stored only after the data distributor's Deliver,
    // which the test calls itself.
    bool Synchronize(bool isNewSession = true) {
        Fibers::EnumeratorResult<bool> result(false);
        Run(cloud->cloudSynchronizer->Synchronize(result, isNewSession));
        return result.value();
    }
    void Clear(bool logoutEverywhere = true) { Run(users->userState->ClearUser(US::LogoutOptions{logoutEverywhere})); }

    // Compares the whole path and adds 1 for each match. Requests that a script answered are
    // counted too.
    int CountOf(const std::string& path) const {
        int n = 0;
        for (const auto& request : peer.Requests()) n += request.path == path;
        return n;
    }
    // The body of the last request of that path, decoded.
    JSON::HashtablePtr LastBody(const std::string& path) const {
        // One local copy is searched from the back, so both iterators belong to the same container
        // and stay valid whatever the peer records meanwhile. The result is null if no request had
        // this path.
        const auto requests = peer.Requests();
        for (auto it = requests.rbegin(); it != requests.rend(); ++it) {
            if (it->path == path) return JSON::MiniJSON::jsonDecode(it->body).tryHashtable();
        }
        return nullptr;
    }

    // Members are built in this order and destroyed in reverse, so the registry exists before the
    // members below and outlives them.
    core::reflection::ScopedRegistry registry;
    engine::Engine eng;
    synccloud_test::PrefsScope prefs;
    GameWebServicePeer peer{webrequest_test::kSharedSecret};
    std::shared_ptr<logging_test::RecordingTransport> log = std::make_shared<logging_test::RecordingTransport>();
    std::shared_ptr<synccloud_test::SteerableSystemInfo> systemInfo = std::make_shared<synccloud_test::SteerableSystemInfo>();
    webrequest_test::CoreOverPeerFakes fakes;
    std::shared_ptr<RM::RequestInterception::CloudRequestRunnerInterceptor> interceptor;
    std::shared_ptr<Api::RequestFactory> factory;
    std::shared_ptr<VantrelModules::Analytics::RecordingAnalytics> analytics = std::make_shared<VantrelModules::Analytics::RecordingAnalytics>();
    std::shared_ptr<synccloud_test::FakeApplication> application = std::make_shared<synccloud_test::FakeApplication>();
    std::shared_ptr<synccloud_test::FakeClock> clock = std::make_shared<synccloud_test::FakeClock>();
    std::shared_ptr<synccloud_test::FakePush> push = std::make_shared<synccloud_test::FakePush>();
    std::shared_ptr<VantrelModules::VantrelCloud::TargetingParameters::TargetingParametersHandler> targeting =
        std::make_shared<VantrelModules::VantrelCloud::TargetingParameters::TargetingParametersHandler>();
    std::shared_ptr<FakeAccountTypes> accountTypes = std::make_shared<FakeAccountTypes>();
    std::shared_ptr<EAS::ExternalAccountRepository> repository =
        std::make_shared<EAS::ExternalAccountRepository>(std::make_shared<EAS::AccountState>(accountTypes), nullptr);
    // Nobody is signed in while SetUp composes the users, because a derived fixture signs this
    // account in only after the base SetUp has returned.
    std::shared_ptr<FakeAccount> google = std::make_shared<FakeAccount>("google");
    std::shared_ptr<EAS::RecordingUserNotification> notification = std::make_shared<EAS::RecordingUserNotification>();
    std::shared_ptr<platform::InMemoryProtectedStorage> protectedStorage = std::make_shared<platform::InMemoryProtectedStorage>();
    // Built in the order cloud, device, users: the latter two builders are both handed this
    // system's cloudSynchronizer.
    std::shared_ptr<synccloud_test::CS::CloudSynchronizableSystem> cloud;
    std::shared_ptr<synccloud_test::DS::DeviceSynchronizationSystem> device;
    std::shared_ptr<US::UserSynchronizationSystem> users;
    engine::Subscriptions subscriptions;
    std::vector<std::string> events;
    std::atomic<int> acceptedLogouts{0};  // written on the service's thread
};

}  // namespace user_over_peer_test
