// The scheduled-features request and its cloud synchronizable spoken to the loopback game web
// service over real HTTP, with a feature manager on fake device time.
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "engine/web/WebRequest.h"
#include "peers/GameWebServicePeer.h"
#include "runtime/json/MiniJSON.h"
#include "services/liveops/features/sync/FeaturesCloud.h"
#include "services/sync/cloud/RegisterSyncCloudTypes.h"
#include "services/sync/cloud/synchronizer/CloudSynchronizableSystem.h"
#include "services/web/records/RegisterWebRecordsTypes.h"
#include "tests/peers/CoreOverPeer.h"
#include "tests/services/liveops/features/manager/ManagerFakes.h"
#include "tests/services/sync/cloud/SyncFakes.h"

using namespace features_test;

namespace {

namespace Api = VantrelModules::VantrelCloud::Api;
namespace CS = VantrelModules::CloudSynchronization;
namespace TP = VantrelModules::VantrelCloud::TargetingParameters;
using Path = peers::GameWebServicePeer;

// Runs the whole path of a schedule request: FeaturesCloud builds it from the manager, the core
// sends it over HTTP to a service in the same process, and the service records the body for
// LastBody. A test sets the answer on the peer, calls Refresh and reads the filled record.
class FeatureScheduleOverPeerTest : public ManagerTest {
public:
    FeatureScheduleOverPeerTest() {
        Api::RegisterWebRecordsTypes(types.registry.Get());
        CS::RegisterSyncCloudTypes(types.registry.Get());
        device.running->SetHttpTransport(std::make_shared<engine::CurlTransport>());
        peer = std::make_unique<peers::GameWebServicePeer>(webrequest_test::kSharedSecret);
        // The schedule is set up before Start, and the base URL is read after it, so the core is
        // given the address of a service that is already running.
        peer->ServeScheduledFeatures();
        peer->Start(0);
        fakes.installId->Set("install-1");
        core = webrequest_test::MakeCoreOverPeer(peer->BaseUrl(), fakes);
        cloud = std::make_shared<FeaturesCloud>(std::make_shared<Api::RequestFactory>(core), targeting);
    }
    // The last test has already stopped the peer by this point, so Stop has to accept a second
    // call.
    ~FeatureScheduleOverPeerTest() override { peer->Stop(); }

    // One request; the record it filled.
    SynchronizationDataPtr Refresh() {
        // A new record for each request, so a list or an error seen afterwards must come from this
        // request. The callback has to run exactly once, also when the request fails, because a
        // caller waiting for it has no other sign of the end.
        auto data = std::make_shared<SynchronizationData>();
        int calls = 0;
        webrequest_test::RunOverPeer(cloud->RefreshFeatures(*manager, data, [&calls](const SynchronizationDataPtr&) { ++calls; }));
        EXPECT_EQ(calls, 1);
        return data;
    }
    // Walks the whole request log and lets later matches overwrite earlier ones, so the newest
    // schedule request wins. The result is null when no such request was made, which a test below
    // uses to show that nothing was sent.
    JSON::HashtablePtr LastBody() const {
        JSON::HashtablePtr body;
        for (const auto& request : peer->Requests())
            if (request.path == Path::kScheduledFeaturesGetPath) body = JSON::MiniJSON::jsonDecode(request.body).tryHashtable();
        return body;
    }
    // One schedule entry in the service's own field names. The title in the metadata repeats the
    // id, so a test can see that the metadata arrived with its own entry.
    static JSON::HashtablePtr Scheduled(const std::string& id, const std::string& type, std::int64_t start, std::int64_t end) {
        return JSON::Hashtable::Make({{"id", id}, {"type", type}, {"name", id + " name"}, {"startAt", start}, {"endAt", end},
                                      {"maxDuration", 600}, {"minDuration", 60}, {"meta", JSON::Hashtable::Make({{"title", id}})},
                                      {"metaVersion", 2}});
    }

    std::unique_ptr<peers::GameWebServicePeer> peer;
    webrequest_test::CoreOverPeerFakes fakes;
    std::shared_ptr<VantrelModules::VantrelCloud::RequestManagement::RequestInterception::CloudRequestRunnerInterceptor> core;
    std::shared_ptr<TP::TargetingParametersHandler> targeting = std::make_shared<TP::TargetingParametersHandler>();
    std::shared_ptr<FeaturesCloud> cloud;
};

// The first request is sent before any handler is registered. Both fields must still be present,
// as an empty object and an empty array.
TEST_F(FeatureScheduleOverPeerTest, TheRequestNamesHandlersVersionsAndRunningInstances) {
    Refresh();
    JSON::HashtablePtr body = LastBody();
    ASSERT_TRUE(body);
    EXPECT_EQ(JSON::MiniJSON::jsonEncode(body->get("acceptedVersions")), "{}");
    EXPECT_EQ(JSON::MiniJSON::jsonEncode(body->get("running")), "[]");
    EXPECT_TRUE(body->getHashtable("targetingParameters"));

    // The bulk registration puts the built-in "dummy" handler (version 0) first.
    auto pass = std::make_shared<ShopHandler>("season-pass", true, 7);
    manager->RegisterFeatureHandlers({pass});
    Store(Feature("sp-1", "season-pass"));
    Store(Feature("local-1700000000", "dummy"));
    Refresh();
    body = LastBody();
    EXPECT_EQ(JSON::MiniJSON::jsonEncode(body->get("acceptedVersions")), R"({"dummy":0,"season-pass":7})");
    // sp-1 was stored first but is listed second, so the order of the list is not the order of
    // storing.
    EXPECT_EQ(JSON::MiniJSON::jsonEncode(body->get("running")), R"(["local-1700000000","sp-1"])");
}

// An empty list and a null list mean different things: empty says the service answered and had
// nothing, while null is what a failed request leaves. Arrays missing from a good answer therefore
// have to become empty lists.
TEST_F(FeatureScheduleOverPeerTest, AnAnswerBecomesFourListsAndAMissingArrayReadsAsEmpty) {
    peer->SetSchedule(JSON::Hashtable::Make({{"available", JSON::ArrayList::Make({Scheduled("a1", "dummy", 100, 5000)})},
                                             {"upcoming", JSON::ArrayList::Make({Scheduled("p1", "dummy", 9000, 0)})}}));
    SynchronizationDataPtr data = Refresh();
    EXPECT_FALSE(data->cloudError);
    ASSERT_TRUE(data->cloudAvailableFeatures && data->cloudUpcomingFeatures && data->cloudUnavailableFeatures &&
                data->cloudUnsupportedFeatures);
    ASSERT_EQ(data->cloudAvailableFeatures->size(), 1u);
    const FeatureData& a1 = *data->cloudAvailableFeatures->front();
    EXPECT_EQ(a1.Id, "a1");
    EXPECT_EQ(a1.Type, "dummy");
    EXPECT_EQ(a1.StartUnixTime, 100);
    EXPECT_EQ(a1.EndUnixTime, 5000);
    EXPECT_EQ(a1.MaxDuration, 600);
    EXPECT_EQ(a1.MinDuration, 60);
    EXPECT_EQ(a1.MetaVersion, 2);
    ASSERT_TRUE(a1.MetaData);
    EXPECT_EQ(a1.MetaData->getString("title"), "a1");
    EXPECT_EQ(data->cloudUpcomingFeatures->size(), 1u);
    EXPECT_TRUE(data->cloudUnavailableFeatures->empty());
    EXPECT_TRUE(data->cloudUnsupportedFeatures->empty());

    // An answer that leaves out arrays altogether.
    peer->SetHandler(Path::kScheduledFeaturesGetPath, [](const JSON::Hashtable&, JSON::Hashtable& answer) {
        answer.set("available", JSON::ArrayList::Make());
    });
    data = Refresh();
    EXPECT_FALSE(data->cloudError);
    ASSERT_TRUE(data->cloudUpcomingFeatures && data->cloudUnsupportedFeatures);
    EXPECT_TRUE(data->cloudUpcomingFeatures->empty());
}

// Covers a failure of the HTTP exchange and a refusal inside an answered one. Both must leave the
// four lists null, so the caller cannot mistake a failure for an empty schedule and treat the
// features as gone.
TEST_F(FeatureScheduleOverPeerTest, AFailureSetsOnlyTheError) {
    struct Case {
        const char* what;
        peers::PeerScript script;
    };
    peers::PeerScript serverError;
    serverError.httpStatus = 500;
    peers::PeerScript refused;
    refused.forcedReturnCode = -1;
    const Case cases[] = {{"HTTP 500", serverError}, {"a refusing return code", refused}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        peer->Script(Path::kScheduledFeaturesGetPath, c.script);
        SynchronizationDataPtr data = Refresh();
        ASSERT_TRUE(data->cloudError);
        // Searching backwards from position 0 can match at the start alone, so this is a test of
        // the prefix. The next check requires more text after it, so the cause of the failure is
        // not lost.
        EXPECT_EQ(data->cloudError->rfind("Failed to get upcoming features: ", 0), 0u) << *data->cloudError;
        EXPECT_GT(data->cloudError->size(), std::string("Failed to get upcoming features: ").size());
        EXPECT_FALSE(data->cloudAvailableFeatures || data->cloudUnavailableFeatures || data->cloudUpcomingFeatures ||
                     data->cloudUnsupportedFeatures);
        // The script would otherwise stay in force for this path beyond its own case.
        peer->ClearScript(Path::kScheduledFeaturesGetPath);
    }
}

// Hands the manager what a synchronisation delivers and records it.
class RecordingObserver : public IFeaturesObserver {
public:
    void OnReceiveFeaturesFromServer(const SynchronizationDataPtr& data) override { received.push_back(data); }
    std::vector<SynchronizationDataPtr> received;
};

// Takes the schedule through the synchronization system in three steps: outside a new session, in
// a new session, and against a service that fails.
TEST_F(FeatureScheduleOverPeerTest, TheSynchronizationRunsInNewSessionsOnlyAndDeliversSuccessfulAnswers) {
    manager->RegisterFeatureHandlers({std::make_shared<ShopHandler>("tours", true, 0)});
    // The one running instance. Its id has to come back in the delivered record as what the
    // request reported.
    Store(Feature("run-1", "tours"));
    peer->SetSchedule(JSON::Hashtable::Make({{"available", JSON::ArrayList::Make({Scheduled("a1", "dummy", 100, 5000)})}}));
    auto system = CS::CloudSynchronizableSystemBuilder(fakes.repository, std::make_shared<VantrelModules::Analytics::RecordingAnalytics>(),
                                                       std::make_shared<synccloud_test::FakeApplication>())
                      .BuildSystem();
    auto observer = std::make_shared<RecordingObserver>();
    auto synchronization = std::make_shared<FeatureSynchronization>(cloud, manager, observer, system->cloudSynchronizer);
    FeatureSynchronization::Register(synchronization);
    EXPECT_EQ(synchronization->GetAuthenticationMode(), VantrelModules::VantrelCloud::RequestManagement::AuthenticationMode::Device);
    EXPECT_EQ(synchronization->GetSynchronizationFrequency(), CS::SynchronizationFrequency::NewSession);

    // Synchronizing collects the data and Deliver hands it to the observer, so both are needed
    // before the observer can be checked. The result starts as false, so the run itself has to set
    // it to true. That also holds outside a new session: skipping the request counts as success.
    const auto run = [&](bool isNewSession) {
        Fibers::EnumeratorResult<bool> result(false);
        webrequest_test::RunOverPeer(system->cloudSynchronizer->Synchronize(result, isNewSession));
        EXPECT_TRUE(result.value());
        system->cloudSynchronizableDataDistributor->Deliver();
    };
    run(false);
    EXPECT_TRUE(observer->received.empty());
    EXPECT_EQ(LastBody(), nullptr) << "no request outside a new session";

    run(true);
    ASSERT_EQ(observer->received.size(), 1u);
    // This list comes from the request side and not from the answer, which named a1 alone. It lets
    // the receiver set the answer against what was running when it was asked for.
    EXPECT_EQ(observer->received[0]->reportedRunningFeatureInstances, (std::vector<std::string>{"run-1"}));
    ASSERT_TRUE(observer->received[0]->cloudAvailableFeatures);
    EXPECT_EQ(observer->received[0]->cloudAvailableFeatures->size(), 1u);

    peers::PeerScript down;
    down.httpStatus = 500;
    peer->Script(Path::kScheduledFeaturesGetPath, down);
    Fibers::EnumeratorResult<SynchronizationDataPtr> result;
    // Called on the synchronization itself, because the helper above yields a bool and this check
    // needs the data.
    webrequest_test::RunOverPeer(synchronization->Synchronize(result));
    EXPECT_EQ(result.value(), nullptr) << "a failed run gives no data";
}

}  // namespace

namespace {

// Checks that the schedule lives in the folder and not in the service object: what one service
// stored and withdrew has to show in the answers of the next.
TEST_F(FeatureScheduleOverPeerTest, AScheduleKeptInAFolderIsServedByTheNextServiceAndAWithdrawalSticks) {
    // The process id keeps test runs at the same time out of each other's folder. The removal
    // below clears what an earlier process with the same id may have left.
    const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) /
                                         ("feature-schedule-peer-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    {
        // This service is never started, since setting and withdrawing need no connection. Its
        // scope ends before the next service opens the same folder, so the two never use it
        // together.
        peers::GameWebServicePeer first(webrequest_test::kSharedSecret, folder.string());
        first.SetSchedule(JSON::Hashtable::Make({{"available", JSON::ArrayList::Make({Scheduled("a1", "dummy", 100, 5000),
                                                                                     Scheduled("a2", "dummy", 100, 5000)})}}));
        first.WithdrawScheduledFeature("a1");
    }
    peer->Stop();
    // The peer, the core and the cloud have to be replaced together. The core was made with the
    // old service's address, and Refresh goes through the cloud member.
    peer = std::make_unique<peers::GameWebServicePeer>(webrequest_test::kSharedSecret, folder.string());
    peer->ServeScheduledFeatures();
    peer->Start(0);
    webrequest_test::CoreOverPeerFakes nextRun;  // a new app run against the next service
    nextRun.installId->Set("install-1");
    core = webrequest_test::MakeCoreOverPeer(peer->BaseUrl(), nextRun);
    cloud = std::make_shared<FeaturesCloud>(std::make_shared<Api::RequestFactory>(core), targeting);
    SynchronizationDataPtr data = Refresh();
    ASSERT_TRUE(data->cloudAvailableFeatures);
    // a1 was withdrawn by the first service. A count of 1 shows both that a2 was kept and that the
    // withdrawal was stored with the schedule.
    ASSERT_EQ(data->cloudAvailableFeatures->size(), 1u);
    EXPECT_EQ(data->cloudAvailableFeatures->front()->Id, "a2");
    // The service is stopped before its folder is deleted.
    peer->Stop();
    std::filesystem::remove_all(folder);
}

}  // namespace
