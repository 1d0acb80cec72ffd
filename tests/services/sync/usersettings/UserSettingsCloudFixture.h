// One device running the user-settings module against the loopback game web service: its stored
// preferences survive restarts (a new engine and a new module over the same preferences), and the
// account stand-in signs its "User" requests with the secrets the service issued.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/fibers/Fiber.h"
#include "core/fibers/FiberCtrl.h"
#include "core/logging/Log.h"
#include "core/reflection/Registry.h"
#include "engine/scene/Engine.h"
#include "engine/web/WebRequest.h"
#include "peers/GameWebServicePeer.h"
#include "runtime/json/JsonSerializer.h"
#include "runtime/json/MiniJSON.h"
#include "runtime/prefs/SignedPrefString.h"
#include "services/analytics/events/RecordingAnalytics.h"
#include "services/sync/cloud/RegisterSyncCloudTypes.h"
#include "services/sync/cloud/synchronizer/CloudSynchronizableSystem.h"
#include "services/sync/usersettings/RegisterSyncUserSettingsTypes.h"
#include "services/sync/usersettings/UserSettingsSystemBuilder.h"
#include "tests/core/logging/RecordingTransport.h"
#include "tests/peers/CoreOverPeer.h"
#include "tests/services/sync/settings/SettingsFakes.h"
#include "tests/services/sync/usersettings/UserSettingsCloudFakes.h"

namespace usersettings_test {

namespace JSON = VantrelModules::JSON;
namespace CS = VantrelModules::CloudSynchronization;
namespace Api = VantrelModules::VantrelCloud::Api;
using peers::GameWebServicePeer;
using settings_test::TestGates;
using settings_test::TestInventory;
using settings_test::TestLevels;

// Builds one device around a loopback service and rebuilds engine and module whenever a test
// restarts the app. SetUp prepares what lasts for the whole test (registered types, log, service,
// request chain) and leaves the module to Restart. The preferences, service, account, provider and
// log outlive a restart, so recorded requests and log lines add up over the whole test. Sync runs
// one synchronisation to its end, and the other helpers look at the service, the log, the stored
// texts or the live module. Tests that want a fresh device replace prefs and then call Restart.
class UserSettingsCloudTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::JsonSerializer::Reset();
        settings_test::RegisterTestTypes(registry.Get());
        CS::RegisterSyncCloudTypes(registry.Get());
        US::RegisterSyncUserSettingsTypes(registry.Get());
        settings_test::MergeLog().clear();
        eng = std::make_unique<engine::Engine>();
        // Restart below replaces this engine with one over the same preferences that also has an
        // HTTP transport.
        eng->SetPlayerPrefs(prefs);
        VantrelModules::VantrelLogging::Log::AddTransport(log);
        peer.ServeUserSettings();
        // Started before the request chain is made, since port 0 leaves the choice of a free port
        // to the system and the address is known only afterwards.
        peer.Start(0);
        // The same account goes into both places, so the user in the request context and the
        // secret that signs it come from one sign-in.
        fakes.contextDecorator->Register(account);
        fakes.repository->Register(account);
        interceptor = webrequest_test::MakeCoreOverPeer(peer.BaseUrl(), fakes);
        factory = std::make_shared<Api::RequestFactory>(interceptor);
        Restart();
    }
    void TearDown() override {
        // The module goes before the cloud system whose synchronizer it was given, the reverse of
        // the order in which they are built.
        system.reset();
        cloud.reset();
        Fibers::FiberCtrl::TerminateAll();
        // Log transports, the secret source and the serializer are global, so they are put back
        // here to keep one test from reaching into the next.
        VantrelModules::VantrelLogging::Log::RemoveTransport(log);
        VantrelPrefsExtensions::SetGameSecretSource({});
        VantrelPrefStore::ResetForNewRun();
        ::JsonSerializer::Reset();
        eng.reset();
    }

    // A new process on this device: a new engine over the same preferences, the module built anew.
    void Restart() {
        // Dropped first, so that taking the old module down cannot raise the count.
        synced.reset();
        system.reset();
        cloud.reset();
        // A fiber still waiting would otherwise go on in the new run with objects of the old one.
        Fibers::FiberCtrl::TerminateAll();
        eng.reset();
        VantrelPrefStore::ResetForNewRun();
        // The same value at each start, so texts stored before a restart are read back under the
        // same secret.
        VantrelPrefsExtensions::SetGameSecretSource([] { return std::string("01234567-89ab-cdef-0123-456789abcdef"); });
        eng = std::make_unique<engine::Engine>();
        // Passes on whichever store prefs points to now; this is why a test assigns a new store
        // before it restarts.
        eng->SetPlayerPrefs(prefs);
        // Requests really travel over HTTP to the loopback service, so runs need real time as well
        // as fiber steps.
        eng->SetHttpTransport(std::make_shared<engine::CurlTransport>());
        // A new object each time; the boot event is not raised here.
        lifeCycle = std::make_shared<FakeLifeCycle>();
        // Built before the module, which takes its cloudSynchronizer.
        cloud = CS::CloudSynchronizableSystemBuilder(fakes.repository, analytics, application).BuildSystem();
        // SettingsClasses is virtual and is called from SetUp, not from a constructor, so a
        // derived fixture's table is the one used.
        system = US::UserSettingsSystemBuilder(factory, friends, account, lifeCycle, cloud->cloudSynchronizer, {}, provider,
                                               fakes.systemInfo, analytics, SettingsClasses(), application)
                     .BuildSystem();
        // Counts synchronised runs since the last start, not over the whole test.
        syncedCount = 0;
        synced = std::make_unique<engine::Subscription>(system->userSettings->SettingsSynced().Subscribe([this] { ++syncedCount; }));
    }

    // The store's table of settings classes; a module's test puts its own class in.
    virtual Vantrel::SettingsRegistry SettingsClasses() const { return settings_test::TestRegistry(); }

    // The service issues a secret to `userId`; the account signs in as that user.
    void SignIn(const std::string& userId) {
        // Issued first, because signing in raises its events at once and a request started from
        // them must already carry a secret the service knows.
        peer.IssueAuthSecret(userId, "secret-" + userId);
        account->SignIn(userId, "secret-" + userId);
    }

    void Run(Fibers::Coroutine code) { webrequest_test::RunOverPeer(std::move(code)); }
    // False does not mean failure alone: creating the record, having nothing to do and being
    // blocked also report it. Tests therefore check requests or log lines next to the result.
    bool Sync() {
        Fibers::EnumeratorResult<bool> result(false);
        Run(system->userSettingsCloudSynchronizer->Synchronize(result));
        return result.value();
    }
    // Steps the fiber pool (where SyncUserSettings and the delayed quit run) until it is idle.
    void PumpPool() { webrequest_test::PumpPoolUntilIdle(); }

    ::Vantrel::UserSettingsManager& Store() { return *system->store; }
    // Fetched from the current store on each call, since a restart replaces the store.
    std::shared_ptr<TestLevels> Levels() { return Store().GetSettings<TestLevels>(); }
    std::shared_ptr<TestInventory> Inventory() { return Store().GetSettings<TestInventory>(); }

    std::vector<std::string> Paths() const {
        std::vector<std::string> paths;
        // Covers the whole test, restarts included, so tests note RequestCount first and compare
        // against it.
        for (const auto& request : peer.Requests()) paths.push_back(request.path);
        return paths;
    }
    std::size_t RequestCount() const { return peer.Requests().size(); }
    // The bodies of the requests to `path`, in order.
    std::vector<JSON::HashtablePtr> Bodies(const std::string& path) const {
        std::vector<JSON::HashtablePtr> bodies;
        for (const auto& request : peer.Requests()) {
            if (request.path == path) bodies.push_back(JSON::MiniJSON::jsonDecode(request.body).tryHashtable());
        }
        return bodies;
    }
    std::vector<std::string> Messages() const {
        std::vector<std::string> lines;
        for (const auto& line : log->lines) lines.push_back(line.message);
        return lines;
    }
    bool Logged(const std::string& message) const {
        for (const auto& line : log->lines) {
            // The whole message must match, not a part of it.
            if (line.message == message) return true;
        }
        return false;
    }
    // The stored texts as a later start reads them.
    static std::string StoredAttachedUser() {
        // Reads through a new object over the preferences, so it shows what was saved and not what
        // the module holds in memory.
        return VantrelModules::VantrelPrefs::SignedPrefString(US::UserStore::STORAGE_DOMAIN, US::UserStore::STORAGE_KEY).Load();
    }
    static std::string StoredCompatibility() {
        return VantrelModules::VantrelPrefs::SignedPrefString(US::CompatabilityStore::STORAGE_DOMAIN, US::CompatabilityStore::STORAGE_KEY)
            .Load();
    }
    // The live module's view, in contrast to the stored text above.
    std::optional<std::string> Attached() const { return system->userStore->GetAttachedUserId(); }

    // A service record of `userId` with the two tables as JSON text.
    static JSON::HashtablePtr ServiceRecord(const std::string& userId, int version, const char* privateJson,
                                            const char* publicJson = "{}") {
        // Static, so service handlers that have no fixture at hand can build an answer. For user-1
        // the id is settings-user-1, the same id the service gives to a record it creates.
        return JSON::Hashtable::Make({{"_id", "settings-" + userId},
                                      {"userId", userId},
                                      {"version", version},
                                      {"privateSettings", settings_test::Table(privateJson)},
                                      {"publicSettings", settings_test::Table(publicJson)}});
    }

    core::reflection::ScopedRegistry registry;
    std::shared_ptr<engine::PlayerPrefsStore> prefs = std::make_shared<engine::PlayerPrefsStore>();
    std::unique_ptr<engine::Engine> eng;
    GameWebServicePeer peer{webrequest_test::kSharedSecret};
    std::shared_ptr<logging_test::RecordingTransport> log = std::make_shared<logging_test::RecordingTransport>();
    webrequest_test::CoreOverPeerFakes fakes;
    std::shared_ptr<RecordingAccount> account = std::make_shared<RecordingAccount>();
    std::shared_ptr<ScriptedSettingsProvider> provider = std::make_shared<ScriptedSettingsProvider>();
    std::shared_ptr<QuittingApplication> application = std::make_shared<QuittingApplication>();
    std::shared_ptr<VantrelModules::Analytics::RecordingAnalytics> analytics =
        std::make_shared<VantrelModules::Analytics::RecordingAnalytics>();
    std::shared_ptr<settings_test::FakeFriendsCache> friends = std::make_shared<settings_test::FakeFriendsCache>();
    std::shared_ptr<RM::RequestInterception::CloudRequestRunnerInterceptor> interceptor;
    std::shared_ptr<Api::RequestFactory> factory;
    std::shared_ptr<FakeLifeCycle> lifeCycle;
    std::shared_ptr<CS::CloudSynchronizableSystem> cloud;
    std::shared_ptr<US::UserSettingsSystem> system;
    std::unique_ptr<engine::Subscription> synced;
    int syncedCount = 0;
};

}  // namespace usersettings_test
