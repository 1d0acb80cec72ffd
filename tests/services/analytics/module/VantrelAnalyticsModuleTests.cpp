// The analytics module over one preferences folder on a fake clock: sessions and their default
// events, and the migration of old stored event lists.
#include "core/fibers/FiberCtrl.h"
#include "core/reflection/AssembliesScanner.h"
#include "engine/scene/Engine.h"
#include "engine/storage/PlayerPrefs.h"
#include "runtime/json/MiniJSON.h"
#include "runtime/prefs/VantrelPrefStore.h"
#include "runtime/prefs/VantrelPrefsExtensions.h"
#include "services/analytics/events/RecordingEventPorts.h"
#include "services/analytics/events/RegisterAnalyticsEventsTypes.h"
#include "services/analytics/module/VantrelAnalyticsModule.h"
#include "services/device/bridges/ActivityManager.h"
#include "services/diagnostics/crash/CrashRepository.h"
#include "tests/services/analytics/counts/CountFakes.h"
#include "tests/services/analytics/events/AnalyticsFakes.h"

#include <gtest/gtest.h>

#include <regex>

namespace {

using namespace VantrelModules::Analytics;
using Module::VantrelAnalytics;
using VantrelModules::DeviceUtils::ActivityManager;
namespace JSON = VantrelModules::JSON;

constexpr std::int64_t kTicks2024 = 638'396'640'000'000'000;  // 2024-01-01 UTC
constexpr double kUnix2024 = 1704067200.0;
constexpr std::int64_t kTicksPerSecond = 10'000'000;

class FakeCrashReporter final : public VantrelModules::CrashReporting::ICrashReporter {
public:
    bool DidCrashInLastSession() override { return crashed; }
    bool crashed = false;
};

class MemorySessionMonitor final : public Module::IUnregisteredDeviceSessionMonitor {
public:
    void AddEventLoggedData(const std::string&, double) override { ++last.totalEvents; }
    std::optional<Events::PersistedUnregisteredDeviceSession> LastSession() override { return last; }
    void StartNew(const std::string& sessionId, double) override {
        last = {};
        last.sessionId = sessionId;
    }
    Events::PersistedUnregisteredDeviceSession last;
};

// What a record says, in the order the stores got them.
struct Logged {
    std::string name;
    std::string sessionId;
    double timestamp = 0;
    JSON::HashtablePtr record;
};

class AnalyticsModuleTest : public ::testing::Test {
protected:
    AnalyticsModuleTest() {
        engine::PlayerPrefs::DeleteAll();
        ::VantrelPrefStore::ResetForNewRun();
        ActivityManager::ResetForNewRun();
        ::VantrelPrefsExtensions::SetGameSecretSource([] { return std::string("test-secret"); });
        scope->UseAssembly("com.vantrel.analytics");
        RegisterAnalyticsEventsTypes(scope.Get());
        auto scanner = VantrelModules::ReflectionUtilities::RuntimeAssembliesScannerFactory::Create();
        definitions = std::make_shared<EventDefinitions>(AnalyticsDatabase::Compute(*scanner), *scanner);
        installId->id = "install-1";
        clock->ticks = kTicks2024;
    }
    ~AnalyticsModuleTest() override {
        ActivityManager::ResetForNewRun();
        ::VantrelPrefsExtensions::SetGameSecretSource({});
    }

    // One start of the app over the same stored preferences.
    std::unique_ptr<VantrelAnalytics> Start(bool realCounts = false) {
        production = std::make_shared<RecordingEventsUploader>();
        unregistered = std::make_shared<RecordingEventsUploader>();
        VantrelAnalytics::Ports ports;
        ports.production = production;
        ports.staging = staging;
        ports.unregisteredDevice = unregistered;
        ports.unregisteredDeviceSession = monitor;
        if (realCounts) {
            ports.productionCountRequests = countRequests;
            ports.stagingCountRequests = std::make_shared<counts_test::FakeRequestFactory>();
        } else {
            ports.productionCounts = counts;
            ports.stagingCounts = std::make_shared<RecordingEventCountLogger>();
        }
        ports.clock = clock;
        ports.newSessionId = [this] { return "session-" + std::to_string(++sessions); };
        ports.deviceFacts = [] { return Events::ClientDeviceFacts{}; };
        ports.fiberPool = &pool;
        return std::make_unique<VantrelAnalytics>(VantrelModules::VantrelAnalyticsModule::ApplicationData{"app-1", "5.1.3", 412},
                                                  systemInfo->deviceId, Module::VantrelAnalyticsConfiguration{}, crash, definitions,
                                                  systemInfo, installId, std::move(ports));
    }
    std::vector<Logged> Records() const {
        std::vector<Logged> out;
        for (const auto* uploader : {unregistered.get(), production.get()}) {
            for (const auto& r : uploader->stored) out.push_back({r->getString("eventName"), r->getString("sessionId"), r->getDouble("eventTimestamp"), r});
        }
        return out;
    }
    std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        for (const Logged& l : Records()) names.push_back(l.name);
        return names;
    }
    void Advance(double seconds) { clock->ticks += static_cast<std::int64_t>(seconds * kTicksPerSecond); }

    engine::Engine eng;
    core::reflection::ScopedRegistry scope;
    Fibers::FiberCtrl::FiberPool pool;
    std::shared_ptr<EventDefinitions> definitions;
    std::shared_ptr<analytics_test::FakeSystemInfo> systemInfo = std::make_shared<analytics_test::FakeSystemInfo>();
    std::shared_ptr<analytics_test::MemoryInstallId> installId = std::make_shared<analytics_test::MemoryInstallId>();
    std::shared_ptr<analytics_test::FakeClock> clock = std::make_shared<analytics_test::FakeClock>();
    std::shared_ptr<FakeCrashReporter> crash = std::make_shared<FakeCrashReporter>();
    std::shared_ptr<MemorySessionMonitor> monitor = std::make_shared<MemorySessionMonitor>();
    std::shared_ptr<RecordingEventsUploader> production, unregistered;
    std::shared_ptr<RecordingEventsUploader> staging = std::make_shared<RecordingEventsUploader>();
    std::shared_ptr<RecordingEventCountLogger> counts = std::make_shared<RecordingEventCountLogger>();
    std::shared_ptr<counts_test::FakeRequestFactory> countRequests = std::make_shared<counts_test::FakeRequestFactory>();
    int sessions = 0;
};

using NameList = std::vector<std::string>;

TEST_F(AnalyticsModuleTest, FirstStartLogsANewPlayerWithoutAnEndedGame) {
    auto module = Start();
    EXPECT_EQ(EventNames(), (NameList{"newPlayer", "gameStarted", "clientDevice"}));
    const JSON::HashtablePtr started = Records()[1].record;
    EXPECT_TRUE(started->getBool("b_param1"));  // cold booted
    EXPECT_TRUE(started->getBool("b_param2"));  // first session
    for (const Logged& l : Records()) EXPECT_EQ(l.sessionId, "session-1") << l.name;
    EXPECT_EQ(module->GetSessionId(), "session-1");
    EXPECT_EQ(counts->counted.size(), 3u);  // every logged event is counted
}

TEST_F(AnalyticsModuleTest, SecondStartEndsTheFirstRunsSession) {
    {
        auto first = Start();
        Advance(90);
        first->HandlePause(true);  // the last-active time of the first run
    }
    Advance(3600);
    auto second = Start();
    ASSERT_EQ(EventNames(), (NameList{"gameEnded", "gameStarted", "clientDevice"}));
    const std::vector<Logged> records = Records();
    EXPECT_EQ(records[0].sessionId, "session-1");
    EXPECT_DOUBLE_EQ(records[0].timestamp, kUnix2024 + 90);
    EXPECT_FALSE(records[1].record->getBool("b_param2", true));  // not the first session
    EXPECT_TRUE(records[1].record->getBool("b_param1"));
    EXPECT_EQ(records[1].sessionId, "session-2");
}

TEST_F(AnalyticsModuleTest, AChangedDeviceIdMakesANewPlayerAndReportsTheOldId) {
    Start();
    systemInfo->deviceId = "device-b";
    Start();
    const NameList names = EventNames();
    ASSERT_GE(names.size(), 3u);
    EXPECT_EQ(NameList(names.begin(), names.begin() + 3), (NameList{"gameEnded", "newPlayer", "userIdChanged"}));
    EXPECT_EQ(Records()[2].record->getString("s_param1"), "device-a");
    EXPECT_EQ(Records()[0].record->getString("userId"), "device-b");
}

TEST_F(AnalyticsModuleTest, AResumeEndsTheSessionAtThePauseAndStartsANewOne) {
    auto module = Start();
    Advance(10);
    module->HandlePause(true);
    Advance(600);
    production->stored.clear();
    ActivityManager::onResume();
    ASSERT_EQ(EventNames(), (NameList{"gameEnded", "gameStarted", "clientDevice"}));
    const std::vector<Logged> records = Records();
    EXPECT_EQ(records[0].sessionId, "session-1");
    EXPECT_DOUBLE_EQ(records[0].timestamp, kUnix2024 + 10);
    EXPECT_FALSE(records[1].record->getBool("b_param1", true));  // not cold booted
    EXPECT_EQ(records[1].sessionId, "session-2");
    EXPECT_EQ(records[2].sessionId, "session-2");
    EXPECT_EQ(module->GetSessionId(), "session-2");
}

// The persistent lifecycle object carries the engine's pause to the one living module: the
// resume's "gameEnded" is stamped with the time of that pause.
TEST_F(AnalyticsModuleTest, TheLifecycleObjectHandsTheEnginesPauseToTheSingleModule) {
    auto module = Start();
    engine::GameObject* object = eng.Find(VantrelAnalytics::VantrelAnalyticsLifecycle::ObjectName);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object, module->LifecycleObject());
    EXPECT_TRUE(object->isPersistent());
    EXPECT_EQ(VantrelAnalytics::Instance(), module.get());

    Advance(25);
    eng.SetApplicationPause(true);  // delivered in the next frame
    eng.Step();
    Advance(300);
    eng.SetApplicationPause(false);
    eng.Step();
    production->stored.clear();
    ActivityManager::onResume();
    ASSERT_EQ(EventNames(), (NameList{"gameEnded", "gameStarted", "clientDevice"}));
    EXPECT_DOUBLE_EQ(Records()[0].timestamp, kUnix2024 + 25);

    EXPECT_THROW(Start(), runtime::util::SingleInstanceAlreadyInitialized);
    module.reset();
    EXPECT_EQ(VantrelAnalytics::Instance(), nullptr);
    EXPECT_EQ(eng.Find(VantrelAnalytics::VantrelAnalyticsLifecycle::ObjectName), nullptr);
    eng.SetApplicationPause(true);  // nothing left to reach
    eng.Step();
}

TEST_F(AnalyticsModuleTest, AnIgnoredResumeLogsNothing) {
    auto module = Start();
    production->stored.clear();
    ActivityManager::PushIgnoreNextOnResumeEventIfNoNewIntent();
    ActivityManager::onResume();
    EXPECT_TRUE(Records().empty());
    EXPECT_EQ(module->GetSessionId(), "session-1");
}

TEST_F(AnalyticsModuleTest, ADeviceWithoutInstallIdStartsWithTheUnregisteredEvent) {
    installId->id.reset();
    monitor->last.sessionId = "old-session";
    monitor->last.totalEvents = 7;
    auto module = Start();
    const NameList names = EventNames();
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names[0], "gameStartedUnregisteredDevice");
    EXPECT_EQ(Records()[0].record->getString("s_param1"), "device-a");
    EXPECT_EQ(Records()[0].record->getString("s_param2"), "old-session");
    EXPECT_EQ(monitor->last.sessionId, "session-1");
}

TEST_F(AnalyticsModuleTest, TheUnregisteredPathUploadsAtEachStartAndWhenTheInstallIdArrives) {
    installId->id.reset();
    auto module = Start();
    pool.Step();
    const int atStart = unregistered->uploads;
    EXPECT_GE(atStart, 1);
    installId->Set("install-late");
    pool.Step();
    EXPECT_EQ(unregistered->uploads, atStart + 1);
    module.reset();

    // A start with the install id set still gives leftover texts their run.
    auto registered = Start();
    pool.Step();
    EXPECT_EQ(unregistered->uploads, 1);
    EXPECT_TRUE(unregistered->stored.empty());
}

TEST_F(AnalyticsModuleTest, ACrashFlagReportsTheStoredSessionId) {
    Start();
    crash->crashed = true;
    Start();
    const std::vector<Logged> records = Records();
    ASSERT_GE(records.size(), 2u);
    EXPECT_EQ(records[1].name, "gameCrashedLastSession");
    EXPECT_EQ(records[1].record->getString("s_param1"), "session-1");
    EXPECT_EQ(records[1].sessionId, "session-2");
}

TEST_F(AnalyticsModuleTest, EveryLoggedEventIsCountedInTheStoredTableAndSent) {
    installId->id.reset();
    {
        auto module = Start(true);  // no install id: the counts wait in the stored tables
    }
    EXPECT_TRUE(countRequests->sent.empty());
    EXPECT_TRUE(::VantrelPrefStore::HasKey("ECVS_PackagesStoreproduction"));
    installId->id = "install-1";
    auto module = Start(true);
    // the package of the first run's first event, then the rest of both runs by day and version
    std::map<std::string, int> totals;
    for (const auto& package : countRequests->sent) {
        EXPECT_EQ(package.EventDate, "2024-01-01");
        EXPECT_EQ(package.VersionName, "5.1.3");
        EXPECT_EQ(package.VersionCode, 412);
        EXPECT_EQ(package.Platform, "ANDROID");
        for (const auto& line : package.EventCounts) totals[line.EventName] += line.Count;
    }
    std::map<std::string, int> logged;
    for (const std::string& name : EventNames()) ++logged[name];
    EXPECT_EQ(totals["gameStartedUnregisteredDevice"], 1);
    EXPECT_EQ(totals["newPlayer"], 1);
    EXPECT_EQ(totals["gameStarted"], 2);
    EXPECT_EQ(totals["clientDevice"], 2);
    EXPECT_EQ(totals["gameEnded"], logged["gameEnded"]);
}

TEST(AnalyticsSessionIds, AreLowerCaseGuids) {
    const std::regex guid("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}");
    const std::string a = VantrelAnalytics::NewSessionId(), b = VantrelAnalytics::NewSessionId();
    EXPECT_TRUE(std::regex_match(a, guid)) << a;
    EXPECT_NE(a, b);
}

TEST_F(AnalyticsModuleTest, OldListNamesMoveInPairs) {
    const std::pair<const char*, const char*> pairs[] = {
        {"VantrelAnalyticsUploadingEvents", "VantrelAnalyticsUploadingEvents_production"},
        {"VantrelAnalyticsUploadingEventsStaging", "VantrelAnalyticsUploadingEvents_staging"},
    };
    for (const auto& [oldName, newName] : pairs) ::VantrelPrefStore::SetSignedString(oldName, std::string("[") + oldName + "]");
    VantrelAnalytics::MigrateLegacyNames();
    for (const auto& [oldName, newName] : pairs) {
        EXPECT_FALSE(::VantrelPrefStore::HasKey(oldName)) << oldName;
        EXPECT_EQ(::VantrelPrefStore::GetSignedString(newName, ""), std::string("[") + oldName + "]") << newName;
    }
}

TEST_F(AnalyticsModuleTest, LegacyRecordsGoIntoThePoolsAndTheirEntryIsDeleted) {
    ::VantrelPrefStore::SetSignedString("VantrelAnalyticsEvents", R"([{"eventName":"old1"},{"eventName":"old2"}])");
    ::VantrelPrefStore::SetSignedString("VantrelAnalyticsEventsStaging", R"([{"eventName":"oldS"}])");
    auto module = Start();
    const NameList names = EventNames();
    ASSERT_GE(names.size(), 2u);
    EXPECT_EQ(NameList(names.begin(), names.begin() + 2), (NameList{"old1", "old2"}));
    ASSERT_FALSE(staging->stored.empty());
    EXPECT_EQ(staging->stored[0]->getString("eventName"), "oldS");
    for (const char* name : {"VantrelAnalyticsEvents", "VantrelAnalyticsEventsStaging", "VantrelAnalyticsEvents_production", "VantrelAnalyticsEvents_staging"})
        EXPECT_FALSE(::VantrelPrefStore::HasKey(name)) << name;
}

TEST_F(AnalyticsModuleTest, AListThatIsNoJsonArrayIsLeftStored) {
    for (const char* text : {R"({"eventName":"x"})", "not json", "[{\"a\":1"}) {
        ::VantrelPrefStore::SetSignedString("VantrelAnalyticsEvents_production", text);
        auto module = Start();
        EXPECT_EQ(::VantrelPrefStore::GetSignedString("VantrelAnalyticsEvents_production", ""), text);
        EXPECT_EQ(EventNames().back(), "clientDevice") << text;  // the start went on
    }
}

}  // namespace
