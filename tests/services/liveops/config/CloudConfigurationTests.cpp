// The configuration download: what each kind of answer leaves for delivery and logs, the request it
// sends, and the synchronizer's terms.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/fibers/Fiber.h"
#include "core/logging/Log.h"
#include "core/reflection/Registry.h"
#include "engine/scene/Engine.h"
#include "runtime/json/JsonSerializer.h"
#include "runtime/json/MiniJSON.h"
#include "services/liveops/config/CloudConfiguration.h"
#include "services/web/records/RegisterWebRecordsTypes.h"
#include "tests/core/logging/RecordingTransport.h"
#include "tests/services/web/api/ApiFakes.h"

namespace {

namespace CC = VantrelModules::CloudConfiguration;
namespace CS = VantrelModules::CloudSynchronization;
namespace Api = VantrelModules::VantrelCloud::Api;
namespace RM = VantrelModules::VantrelCloud::RequestManagement;
namespace TP = VantrelModules::VantrelCloud::TargetingParameters;
namespace JSON = VantrelModules::JSON;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The repository's version is the "Version" of the configuration last handed to the controller.
class FakeConfiguration final : public VantrelModules::Configuration::IConfigurationRepository,
                                public VantrelModules::Configuration::IConfigurationUpdateController {
public:
    int GetVersion() override { return version; }
    VantrelModules::Foundation::EventView<> ConfigurationUpdated() override { return updated; }
    void UpdateRepository() override {}
    // Records each table it is handed, a null one too, and takes over the version only from a
    // table that exists. The overload without arguments changes nothing, so a new version can come
    // from a delivered configuration alone.
    void UpdateRepository(const JSON::HashtablePtr& rawConfiguration) override {
        stored.push_back(rawConfiguration);
        if (rawConfiguration) version = static_cast<int>(rawConfiguration->getInt64("Version"));
    }
    void ResetRepository() override {}

    // The version in use before any download. The first request has to carry it, and cases without
    // a delivery have to end with it.
    int version = 7;
    std::vector<JSON::HashtablePtr> stored;
    engine::Event<> updated;
};

// Holds the entry that the system builder registers. The fixture takes it from here and drives it
// directly, without a real synchronizer.
class RecordingSynchronizer final : public CS::ICloudSynchronizer {
public:
    void RegisterCloudSynchronizable(std::shared_ptr<CS::ICloudSynchronizable> entry, std::int32_t priority) override {
        entries.emplace_back(std::move(entry), priority);
    }
    Fibers::Coroutine Synchronize(Fibers::EnumeratorResult<bool>, bool) override { co_return; }
    void ToggleSynchronizationForUserAuthenticatedSynchronisers(bool) override {}
    bool IsSynchronizationEnabledForUserAuthenticatedSynchronisers() override { return true; }
    std::vector<std::pair<std::shared_ptr<CS::ICloudSynchronizable>, std::int32_t>> entries;
};

// Drives a coroutine by hand until it ends. This has to be a void function, because ASSERT_TRUE
// returns from the function it stands in. On a failure the caller carries on with whatever the
// result holds, so the reported failure is the place to look first.
void RunToEnd(Fibers::Coroutine code) {
    Fibers::Fiber fiber(std::move(code), Fibers::FiberBucket::Manual);
    // The limit turns a coroutine that hangs into a failed test. With 100 microseconds of sleep
    // after each unfinished step, 20000 steps take at least two seconds.
    for (int i = 0; i < 20000 && !fiber.IsTerminated(); ++i) {
        fiber.Step();
        if (!fiber.IsTerminated()) std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    ASSERT_TRUE(fiber.IsTerminated());
}

class CloudConfigurationTest : public ::testing::Test {
protected:
    CloudConfigurationTest() {
        // Reset here and again in the destructor, so each test starts with a fresh serializer and
        // leaves one behind. The web record types are then registered in this test's own registry,
        // before any answer is read.
        JsonSerializer::Reset();
        Api::RegisterWebRecordsTypes(registry.Get());
        VantrelModules::VantrelLogging::Log::AddTransport(log);
        // The same fake is passed twice, as the repository and as the update controller. That
        // closes the loop: the version a delivery writes is the one the next request reads. The
        // builder is a temporary; what it registered lives on in the synchronizer's list.
        CC::CloudConfigurationSystemBuilder(synchronizer, std::make_shared<Api::RequestFactory>(runner), targeting, configuration, configuration)
            .BuildSystem();
        // at() throws if the builder registered nothing, so every test here fails in setup in that
        // case.
        synchronizable = synchronizer->entries.at(0).first;
    }
    ~CloudConfigurationTest() override {
        // Log is reached through static calls and outlives the fixture, so the transport has to be
        // taken out again or it would go on collecting lines from later tests.
        VantrelModules::VantrelLogging::Log::RemoveTransport(log);
        JsonSerializer::Reset();
    }

    // One synchronisation run of the entry, then the delivery point; true when data was delivered.
    bool RunAndDeliver(const std::string& answer) {
        // Has to be set before the coroutine runs, since the runner answers the request from it.
        runner->answer = answer;
        Fibers::EnumeratorResult<std::any> result;
        RunToEnd(synchronizable->Synchronize(result));
        // An empty result is how a run says that there is nothing to deliver. OnNewData() must
        // then not be called, which leaves the configuration and its version untouched.
        if (!result.value().has_value()) return false;
        synchronizable->OnNewData(result.value());
        return true;
    }

    // Registry and engine come before the other members, so they are destroyed last, after the
    // objects built on top of them.
    core::reflection::ScopedRegistry registry;
    engine::Engine engine;
    std::shared_ptr<logging_test::RecordingTransport> log = std::make_shared<logging_test::RecordingTransport>();
    std::shared_ptr<webapi_test::RecordingRunner> runner = std::make_shared<webapi_test::RecordingRunner>();
    std::shared_ptr<TP::TargetingParametersHandler> targeting = std::make_shared<TP::TargetingParametersHandler>();
    std::shared_ptr<FakeConfiguration> configuration = std::make_shared<FakeConfiguration>();
    std::shared_ptr<RecordingSynchronizer> synchronizer = std::make_shared<RecordingSynchronizer>();
    std::shared_ptr<CS::ICloudSynchronizable> synchronizable;
};

TEST_F(CloudConfigurationTest, TheDownloadRunsInEveryRunSignedAsTheDeviceBeforeTheAbRefresh) {
    // The builder must register one entry and no more; the fixture itself would accept further
    // ones, as it reads the first.
    ASSERT_EQ(synchronizer->entries.size(), 1u);
    // The A/B test builder registers its refresh with 0, so the two entries differ in priority.
    EXPECT_EQ(synchronizer->entries[0].second, 10);
    EXPECT_EQ(synchronizable->GetAuthenticationMode(), RM::AuthenticationMode::Device);
    EXPECT_EQ(synchronizable->GetSynchronizationFrequency(), CS::SynchronizationFrequency::Resume);
}

TEST_F(CloudConfigurationTest, EachAnswerDeliversOrLogsAsItShould) {
    struct Case {
        const char* name;
        std::string answer;
        bool delivered;
        int versionAfter;
        std::vector<std::string> logged;
    };
    // Shared by every JSON answer below. It has no comma at either end, so each row has to supply
    // its own.
    const std::string common = R"("errorInfo":"","time":1700000000)";
    // Delivery hangs on the configuration being there, not on the code alone: code 1 with a table
    // still delivers version 8. A negative code refuses even with a table; that row carries
    // version 11, so a wrong delivery would show in the version. A missing table is logged for
    // code 0 but not for code 1, where it is expected.
    const std::vector<Case> cases = {
        {"already the latest, without a configuration", R"({"returnCode":1,)" + common + "}", false, 7, {}},
        {"a success without a configuration", R"({"returnCode":0,)" + common + "}", false, 7, {"Was expecting newer configuration but it was null"}},
        {"a newer configuration", R"({"returnCode":0,)" + common + R"(,"configuration":{"Version":9,"Counter":{"Count":2}}})", true, 9, {}},
        {"a configuration with the already-the-latest code", R"({"returnCode":1,)" + common + R"(,"configuration":{"Version":8}})", true, 8, {}},
        {"a refusal", R"({"returnCode":-5,)" + common + R"(,"configuration":{"Version":11}})", false, 7, {}},
        {"a body that is not JSON", "<html>", false, 7, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture is built once for the whole table, so version, stored tables and log lines
        // are put back by hand for each row. Otherwise the 9 delivered in the third row would
        // still be there in the refusal row.
        configuration->version = 7;
        configuration->stored.clear();
        log->lines.clear();
        EXPECT_EQ(RunAndDeliver(c.answer), c.delivered);
        EXPECT_EQ(configuration->version, c.versionAfter);
        // The version alone could hide a call with a null table, which leaves it at 7. Counting
        // the stored tables catches that.
        EXPECT_EQ(configuration->stored.size(), c.delivered ? 1u : 0u);
        // Compares the messages found under "CloudConfiguration", so a line logged under another
        // name would not fail the row.
        EXPECT_EQ(log->Messages("CloudConfiguration"), c.logged);
    }
}

TEST_F(CloudConfigurationTest, TheRequestCarriesTheVersionInUseAndTheDeliveredOneNextTime) {
    // The first run sends 7 and delivers 12. The second is answered with "already the latest" and
    // serves to show which version is sent after a delivery.
    RunAndDeliver(R"({"returnCode":0,"errorInfo":"","time":1,"configuration":{"Version":12}})");
    RunAndDeliver(R"({"returnCode":1,"errorInfo":"","time":1})");
    ASSERT_EQ(runner->calls.size(), 2u);
    EXPECT_EQ(runner->calls[0].endpoint, "/game/v3/configuration/get");
    EXPECT_EQ(runner->calls[0].mode, RM::AuthenticationMode::Device);
    EXPECT_EQ(runner->calls[0].priority, RM::RequestPriority::Default);
    // No targeting parameters were set in this fixture, yet the key is still sent, with an empty
    // table.
    EXPECT_EQ(JSON::MiniJSON::jsonEncode(runner->calls[0].body), R"({"version":7,"targetingParameters":{}})");
    EXPECT_EQ(JSON::MiniJSON::jsonEncode(runner->calls[1].body), R"({"version":12,"targetingParameters":{}})");
    // One table after two runs: the second answer must not hand over anything, not even null.
    ASSERT_EQ(configuration->stored.size(), 1u);
    EXPECT_EQ(JSON::MiniJSON::jsonEncode(JSON::JsonValue(configuration->stored[0])), R"({"Version":12})");
}

}  // namespace
