// The analytics module as the system builder composes it, headless, against three loopback
// collectors (main, EU and staging) on a fake clock: a fresh install without install id, its
// events held until the id arrives, the pools sent oldest first, the staging copies of a selected
// device, a second start that resends nothing, and the daily counts that match what arrived.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "core/fibers/FiberCtrl.h"
#include "core/reflection/AssembliesScanner.h"
#include "core/reflection/ConstantsProvider.h"
#include "engine/scene/Engine.h"
#include "engine/storage/PlayerPrefs.h"
#include "peers/AnalyticsCollectorPeer.h"
#include "runtime/config/configuration/ConfigGetter.h"
#include "runtime/json/MiniJSON.h"
#include "runtime/prefs/VantrelPrefStore.h"
#include "runtime/prefs/VantrelPrefsExtensions.h"
#include "services/analytics/counts/EventCountStore.h"
#include "services/analytics/events/AnalyticsEventLogger.h"
#include "services/analytics/events/ClientErrorEvent.h"
#include "services/analytics/events/RegisterAnalyticsEventsTypes.h"
#include "services/analytics/module/PersonalDataAnalytics.h"
#include "services/analytics/module/VantrelAnalyticsSystemBuilder.h"
#include "services/device/bridges/ActivityManager.h"
#include "services/diagnostics/crash/CrashRepository.h"
#include "tests/services/analytics/events/AnalyticsFakes.h"
#include "tests/services/analytics/module/SystemFakes.h"
#include "tests/services/analytics/upload/UploadFixtures.h"

namespace {

namespace A = VantrelModules::Analytics;
namespace JSON = VantrelModules::JSON;
namespace fs = std::filesystem;
using peers::AnalyticsCollectorPeer;
using VantrelModules::DeviceUtils::ActivityManager;
using namespace analytics_system_test;

constexpr int kNumbered = 500;
const runtime::util::DateTime kNoon(2024, 3, 31, 12, 0, 0, runtime::util::DateTimeKind::Utc);

// The first device id of the form "device-N" that the staging split selects (or passes over).
std::string DeviceId(bool selectedForStaging) {
    for (int n = 0;; ++n) {
        std::string id = "device-" + std::to_string(n);
        if (A::SelectsForStaging(id, kStagingModulo) == selectedForStaging) return id;
    }
}

std::string HeaderOf(const AnalyticsCollectorPeer::Post& post, const std::string& name) {
    for (const auto& [key, value] : post.headers)
        if (key == name) return value;
    return {};
}

std::string NumberedName(int n) { return "numbered-" + std::to_string(n); }

// Each accepted record decoded, in the order the peer took them.
std::vector<JSON::HashtablePtr> Events(const AnalyticsCollectorPeer& peer) {
    std::vector<JSON::HashtablePtr> records;
    for (const std::string& text : peer.AcceptedEvents()) records.push_back(JSON::MiniJSON::jsonDecode(text).tryHashtable());
    return records;
}

// The numbered event a record carries, or -1; its error name (the seventh text column) is its number.
int NumberOf(const JSON::HashtablePtr& record) {
    const std::string text = record->getString("eventName") == "clientError" ? record->getString("s_param7") : "";
    return text.rfind("numbered-", 0) == 0 ? std::stoi(text.substr(9)) : -1;
}

using CountKey = std::tuple<std::string, std::string, int, std::string>;  // date, version name, version code, event name

// The totals of the count packages the peers accepted.
std::map<CountKey, int> CountTotals(const std::vector<const AnalyticsCollectorPeer*>& peers) {
    std::map<CountKey, int> totals;
    for (const AnalyticsCollectorPeer* peer : peers) {
        for (const std::string& text : peer->AcceptedCountPackages()) {
            const JSON::HashtablePtr package = JSON::MiniJSON::jsonDecode(text).tryHashtable();
            const auto lines = package->getArrayList("eventCounts");
            for (const JSON::JsonValue& line : *lines) {
                const JSON::HashtablePtr count = line.tryHashtable();
                totals[{package->getString("eventDate"), package->getString("versionName"), package->getInt("versionCode"),
                        count->getString("eventName")}] += count->getInt("eventCount");
            }
        }
    }
    return totals;
}

// The events the peers accepted, by the day of their time stamp and this build's version.
std::map<CountKey, int> EventTotals(const std::vector<const AnalyticsCollectorPeer*>& peers, const std::set<std::string>& skipped = {}) {
    std::map<CountKey, int> totals;
    for (const AnalyticsCollectorPeer* peer : peers) {
        for (const JSON::HashtablePtr& record : Events(*peer)) {
            const std::string name = record->getString("eventName");
            if (skipped.count(name)) continue;
            const std::string date = A::EventVerification::StorageDate::FromUnixTimeStamp(static_cast<std::int64_t>(record->getDouble("eventTimestamp")));
            totals[{date, "5.1.3", 412, name}] += 1;
        }
    }
    return totals;
}

class AnalyticsEndToEnd : public ::testing::TestWithParam<bool> {
protected:
    AnalyticsEndToEnd() {
        for (AnalyticsCollectorPeer* peer : {&main, &eu, &staging}) peer->Start(0);
        engine::PlayerPrefs::DeleteAll();
        ::VantrelPrefStore::ResetForNewRun();
        ActivityManager::ResetForNewRun();
        ::VantrelPrefsExtensions::SetGameSecretSource([] { return std::string("e2e-secret"); });
        scope->UseAssembly("com.vantrel.analytics");
        A::RegisterAnalyticsEventsTypes(scope.Get());
        A::Module::RegisterAnalyticsModuleTypes(scope.Get());
        A::RegisterAnalyticsSystemTypes(scope.Get());
        systemInfo->deviceId = DeviceId(GetParam());
        clock->ticks = kNoon.Ticks();

        A::VantrelAnalyticsSettings& settings = A::VantrelAnalyticsSettings::Current();
        settings.endpoints.productionCollectUrls = {main.CollectUrl(), eu.CollectUrl()};
        settings.endpoints.stagingCollectUrls = {staging.CollectUrl()};
        settings.endpoints.productionCountUrls = {main.CountUrl(), eu.CountUrl()};
        settings.endpoints.stagingCountUrls = {staging.CountUrl()};
        settings.requestTimeoutSeconds = 10.0;
        settings.clock = clock;
        settings.fileSystem = upload_test::FileSystemOver(folder.path);
        settings.deviceFacts = [] { return A::Events::ClientDeviceFacts{}; };
    }
    ~AnalyticsEndToEnd() override {
        system.reset();
        ActivityManager::ResetForNewRun();
        ::VantrelPrefsExtensions::SetGameSecretSource({});
    }

    // One start of the app over the same preferences and folder.
    void Start() {
        system.reset();
        ::VantrelPrefStore::ResetForNewRun();
        ActivityManager::ResetForNewRun();
        A::VantrelAnalyticsSystemBuilder builder(systemInfo, std::make_shared<Sections>(), std::make_shared<NoCrash>(),
                                                 std::make_shared<FixedConstants>(), installId);
        system = std::dynamic_pointer_cast<A::VantrelAnalyticsSystem>(builder.Build());
        ASSERT_NE(system, nullptr);
    }

    // Frames until `done` holds (at most 30 s), then on until no peer took a post for 150 ms, so
    // that anything sent besides shows. The peers answer on their own threads.
    void Settle(const std::function<bool()>& done) {
        using Clock = std::chrono::steady_clock;
        const auto deadline = Clock::now() + std::chrono::seconds(30);
        auto step = [&] {
            eng.Step();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        };
        while (!done() && Clock::now() < deadline) step();
        std::size_t seen = TotalPosts();
        for (auto quietSince = Clock::now(); Clock::now() - quietSince < std::chrono::milliseconds(150) && Clock::now() < deadline;) {
            step();
            if (const std::size_t posts = TotalPosts(); posts != seen) seen = posts, quietSince = Clock::now();
        }
    }
    // Staging counts the unregistered-device event too, which only production's path sends.
    bool StagingCountsMatch() const {
        std::map<CountKey, int> counts = CountTotals({&staging});
        counts.erase(CountKey("2024-03-31", "5.1.3", 412, "gameStartedUnregisteredDevice"));
        return counts == EventTotals({&staging});
    }
    std::size_t TotalPosts() const { return main.Posts().size() + eu.Posts().size() + staging.Posts().size(); }

    std::vector<AnalyticsCollectorPeer::Post> CollectPosts(const AnalyticsCollectorPeer& peer) const {
        std::vector<AnalyticsCollectorPeer::Post> posts;
        for (const auto& post : peer.Posts())
            if (post.path == "/collect/v4/" + kAppId) posts.push_back(post);
        return posts;
    }
    std::size_t PoolFiles(const std::string& environment) const {
        const fs::path pools = folder.path / "VantrelAnalytics" / environment / "PersistedEvents";
        if (!fs::exists(pools)) return 0;
        std::size_t files = 0;
        for (const auto& entry : fs::directory_iterator(pools)) files += entry.path().extension() == ".rawevents" && fs::file_size(entry.path()) > 0;
        return files;
    }
    // How often each numbered event arrived, over the peers given.
    static std::map<int, int> Numbered(const std::vector<const AnalyticsCollectorPeer*>& peers) {
        std::map<int, int> seen;
        for (const AnalyticsCollectorPeer* peer : peers)
            for (const JSON::HashtablePtr& record : Events(*peer))
                if (const int n = NumberOf(record); n >= 0) ++seen[n];
        return seen;
    }

    engine::Engine eng;
    core::reflection::ScopedRegistry scope;
    upload_test::TempFolder folder;
    AnalyticsCollectorPeer main{{kAppId, "vantrel", kSecret, "AppSig"}};
    AnalyticsCollectorPeer eu{{kAppId, "vantrel", kSecret, "AppSig"}};
    AnalyticsCollectorPeer staging{{kAppId, "vantrel", kSecret, "AppSig"}};
    std::shared_ptr<analytics_test::FakeSystemInfo> systemInfo = std::make_shared<analytics_test::FakeSystemInfo>();
    std::shared_ptr<analytics_test::MemoryInstallId> installId = std::make_shared<analytics_test::MemoryInstallId>();
    std::shared_ptr<analytics_test::FakeClock> clock = std::make_shared<analytics_test::FakeClock>();
    std::shared_ptr<A::VantrelAnalyticsSystem> system;
};

TEST_P(AnalyticsEndToEnd, AFreshInstallSendsEachEventOnceAndItsCountsMatchWhatArrived) {
    const bool selected = GetParam();
    const std::vector<const AnalyticsCollectorPeer*> production{&main, &eu};

    // 1. A fresh install without install id: its default events, then the numbered ones.
    Start();
    for (int n = 0; n < kNumbered; ++n) {
        system->analytics->LogEvent(A::ClientErrorEvent(NumberedName(n), std::string("e2e")));
        clock->ticks += runtime::util::TimeSpan::TicksPerSecond;
    }
    Settle([&] { return TotalPosts() >= 1; });

    // 2. Only "gameStartedUnregisteredDevice" went, at once and with the unknown install id.
    std::vector<AnalyticsCollectorPeer::Post> posts;
    for (const AnalyticsCollectorPeer* peer : {&main, &eu, &staging})
        for (const auto& post : peer->Posts()) posts.push_back(post);
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].path, "/collect/v4/" + kAppId);
    EXPECT_EQ(posts[0].rc, 0);
    EXPECT_EQ(main.CountOfEvent("gameStartedUnregisteredDevice") + eu.CountOfEvent("gameStartedUnregisteredDevice"), 1);
    EXPECT_EQ(main.CountOfInstallId("UNKNOWN") + eu.CountOfInstallId("UNKNOWN"), 1);
    const std::size_t productionPools = PoolFiles("production");
    EXPECT_GE(productionPools, 2u);  // a pool takes about 16 kB, a hundred events

    // 3. The install id arrives: the pools go oldest first, one a request, every numbered event once.
    installId->Set("install-e2e");
    Settle([&] { return Numbered(production).size() == std::size_t{kNumbered} && (!selected || Numbered({&staging}).size() == std::size_t{kNumbered}); });
    EXPECT_EQ(PoolFiles("production"), 0u);
    std::vector<int> order;
    std::size_t poolPosts = 0;
    for (const AnalyticsCollectorPeer* peer : production) {
        for (const auto& post : CollectPosts(*peer)) {
            if (HeaderOf(post, "x-vantrel-install-id") != "install-e2e") continue;
            ++poolPosts;
            // Held in locals: a range over a temporary's member would dangle.
            const JSON::HashtablePtr body = JSON::MiniJSON::jsonDecode(post.body).tryHashtable();
            const auto list = body->getArrayList("eventList");
            for (const JSON::JsonValue& record : *list)
                if (const int n = NumberOf(record.tryHashtable()); n >= 0) order.push_back(n);
        }
    }
    EXPECT_EQ(poolPosts, productionPools);
    ASSERT_EQ(order.size(), static_cast<std::size_t>(kNumbered));
    for (int n = 0; n < kNumbered; ++n) EXPECT_EQ(order[n], n) << "oldest first";
    EXPECT_NE(main.CountOfInstallId("install-e2e") > 0, eu.CountOfInstallId("install-e2e") > 0) << "one collector takes the user's events";

    // 4. Staging holds a copy of each only for a device the split selects.
    const std::map<int, int> stagingSeen = Numbered({&staging});
    if (selected) {
        ASSERT_EQ(stagingSeen.size(), static_cast<std::size_t>(kNumbered));
        for (const auto& [n, times] : stagingSeen) EXPECT_EQ(times, 1) << n;
    } else {
        EXPECT_TRUE(staging.Posts().empty());
    }

    // 5. A second start sends its own default events and no numbered event again.
    const std::size_t acceptedBefore = main.AcceptedEvents().size() + eu.AcceptedEvents().size();
    clock->ticks += 60 * runtime::util::TimeSpan::TicksPerSecond;
    Start();
    Settle([&] {
        return main.AcceptedEvents().size() + eu.AcceptedEvents().size() == acceptedBefore + 3u &&
               CountTotals(production) == EventTotals(production) && (!selected || StagingCountsMatch());
    });
    const std::map<int, int> seen = Numbered(production);
    ASSERT_EQ(seen.size(), static_cast<std::size_t>(kNumbered));
    for (const auto& [n, times] : seen) EXPECT_EQ(times, 1) << n;
    EXPECT_EQ(main.AcceptedEvents().size() + eu.AcceptedEvents().size(), acceptedBefore + 3u);  // gameEnded, gameStarted, clientDevice
    EXPECT_EQ(main.CountOfEvent("gameStartedUnregisteredDevice") + eu.CountOfEvent("gameStartedUnregisteredDevice"), 1);

    // 6. Nothing was dropped, so the counts per day, version and name equal what arrived.
    EXPECT_EQ(CountTotals(production), EventTotals(production));
    EXPECT_EQ(CountTotals(production)[CountKey("2024-03-31", "5.1.3", 412, "clientError")], kNumbered);
    if (selected) {
        EXPECT_EQ(CountTotals({&staging})[CountKey("2024-03-31", "5.1.3", 412, "gameStartedUnregisteredDevice")], 1);
        EXPECT_TRUE(StagingCountsMatch());
    } else {
        EXPECT_TRUE(staging.AcceptedCountPackages().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(StagingSplit, AnalyticsEndToEnd, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "SelectedDevice" : "UnselectedDevice"; });

}  // namespace
