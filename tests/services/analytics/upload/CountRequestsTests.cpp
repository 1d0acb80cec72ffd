// The daily-count request against loopback collectors: the package signed and posted to
// "/count/v2/" + app id, failover by return code through the count uploader, and the collector
// choice reset at each return to the foreground.
#include "engine/scene/Engine.h"
#include "peers/AnalyticsCollectorPeer.h"
#include "runtime/json/MiniJSON.h"
#include "services/analytics/upload/CountRequests.h"
#include "services/device/bridges/ActivityManager.h"
#include "tests/services/analytics/events/AnalyticsFakes.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace A = VantrelModules::Analytics;
namespace EV = VantrelModules::Analytics::EventVerification;
namespace JSON = VantrelModules::JSON;

namespace {

const std::string kSecret = "01234567-89ab-cdef-0123-456789abcdef";

EV::PackagePtr Package(const std::string& id) {
    auto package = std::make_shared<EV::EventCountPackage>();
    package->UserId = "abc";
    package->PackageId = id;
    package->EventDate = "2024-03-31";
    package->VersionName = "5.1.3";
    package->VersionCode = 412;
    package->Platform = "ANDROID";
    package->EventCounts = {EV::EventCount{"0123456789abcdef0123456789abcdef", "gameStarted", 3, "2024-03-31", "5.1.3", 412}};
    return package;
}

class CountsOverPeer : public ::testing::Test {
protected:
    CountsOverPeer() {
        first.Start(0);
        second.Start(0);
        installId->id = "install-1";
        VantrelModules::DeviceUtils::ActivityManager::ResetForNewRun();
    }
    ~CountsOverPeer() override { VantrelModules::DeviceUtils::ActivityManager::ResetForNewRun(); }

    std::shared_ptr<A::CountRequestFactory> Factory() {
        auto generator = std::make_shared<A::AndroidSignatureHeadersGenerator>(A::SigningSecret{"vantrel", kSecret}, "TESTSIG");
        auto headers = std::make_shared<A::UploadHeadersBuilderWithInstallId>(A::PackageFacts{"com.example.bubbles", "5.1.3", "412", "TESTSIG"},
                                                                               generator, installId);
        collectors = std::make_shared<A::CollectorLoadBalancer>("abc", std::vector<std::string>{first.CountUrl(), second.CountUrl()});
        return std::make_shared<A::CountRequestFactory>(headers, collectors, "fablewick", 10.0);
    }
    bool StepWhileUploading(const EV::PackageUploader& uploader) {
        for (int frame = 0; frame < 5000; ++frame) {
            if (!uploader.IsUploading()) return true;
            eng.Step(0.016f);
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        return !uploader.IsUploading();
    }

    engine::Engine eng;
    std::shared_ptr<analytics_test::MemoryInstallId> installId = std::make_shared<analytics_test::MemoryInstallId>();
    std::shared_ptr<A::CollectorLoadBalancer> collectors;
    peers::AnalyticsCollectorPeer first{{"fablewick", "vantrel", kSecret, "TESTSIG"}};
    peers::AnalyticsCollectorPeer second{{"fablewick", "vantrel", kSecret, "TESTSIG"}};
};

}  // namespace

TEST_F(CountsOverPeer, PackagesGoSignedToTheCountPathAndFailOverByReturnCode) {
    auto factory = Factory();
    EV::PackageUploader uploader(factory);
    std::vector<std::string> delivered;
    auto subscription = uploader.PackageUploaded().Subscribe([&](const EV::PackagePtr& package) { delivered.push_back(package->PackageId); });

    const EV::PackagePtr p1 = Package("p1"), p2 = Package("p2");
    first.SetForcedCode(-1000, 1);
    uploader.UpLoadPackages({p1, p2});
    ASSERT_TRUE(StepWhileUploading(uploader));
    ASSERT_EQ(first.Posts().size(), 1u);
    EXPECT_EQ(first.Posts()[0].path, "/count/v2/fablewick");
    EXPECT_TRUE(delivered.empty());
    EXPECT_EQ(factory->Collectors().ActiveIndex(), 1);

    // The stored list is handed in again; p2, still queued, is not queued twice.
    uploader.UpLoadPackages({p1, p2});
    ASSERT_TRUE(StepWhileUploading(uploader));
    EXPECT_EQ(delivered, (std::vector<std::string>{"p2", "p1"}));
    ASSERT_EQ(second.AcceptedCountPackages().size(), 2u);
    EXPECT_EQ(second.AcceptedCountPackages()[1], JSON::MiniJSON::jsonEncode(JSON::JsonValue(p1->ToJson())));
    for (const auto& post : second.Posts()) EXPECT_EQ(post.rc, 0);
}

TEST_F(CountsOverPeer, AnAnswerThatIsNoObjectWithAnRcFailsOver) {
    auto factory = Factory();
    for (auto steer : {peers::AnalyticsCollectorPeer::Steer::EmptyObject, peers::AnalyticsCollectorPeer::Steer::NotJson}) {
        first.SetSteer(steer);
        collectors->ResetActiveCollector();
        auto request = factory->CreateRequest(*Package("p1"));
        Fibers::Fiber fiber(request->Run(), Fibers::FiberBucket::Manual);
        for (int frame = 0; frame < 5000 && fiber.Step(); ++frame) std::this_thread::sleep_for(std::chrono::microseconds(500));
        EXPECT_EQ(request->GetErrorMessage(), "");
        EXPECT_EQ(request->GetResponse().ResponseCode, -10000);
    }
    first.SetSteer(peers::AnalyticsCollectorPeer::Steer::ServerError);
    auto request = factory->CreateRequest(*Package("p1"));
    Fibers::Fiber fiber(request->Run(), Fibers::FiberBucket::Manual);
    for (int frame = 0; frame < 5000 && fiber.Step(); ++frame) std::this_thread::sleep_for(std::chrono::microseconds(500));
    EXPECT_NE(request->GetErrorMessage(), "");
}

TEST_F(CountsOverPeer, EveryCollectorChoiceReturnsToTheUsersEndpointOnResume) {
    auto factory = Factory();
    auto events = std::make_shared<A::CollectorLoadBalancer>("device-b", std::vector<std::string>{"a/", "b/"});
    auto balancers = std::make_shared<A::CollectorLoadBalancers>();
    balancers->Add(collectors);
    balancers->Add(events);
    A::CollectorResetOnResume reset(balancers);
    factory->FailoverToNextCollector();
    events->FailoverToNextCollector();
    EXPECT_EQ(collectors->ActiveIndex(), 1);
    EXPECT_EQ(events->ActiveIndex(), 0);
    VantrelModules::DeviceUtils::ActivityManager::onResume();
    EXPECT_EQ(collectors->ActiveIndex(), 0);
    EXPECT_EQ(events->ActiveIndex(), 1);
}
