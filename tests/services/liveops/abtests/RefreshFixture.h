// The A/B model over the real stored state, analytics reporter, listener registry and the web
// service's request factory, whose runner answers each endpoint with a body the test scripts.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "AbTestFakes.h"
#include "core/fibers/Fiber.h"
#include "engine/scene/Engine.h"
#include "engine/storage/PlayerPrefs.h"
#include "runtime/json/MiniJSON.h"
#include "runtime/prefs/VantrelPrefStore.h"
#include "runtime/prefs/VantrelPrefsExtensions.h"
#include "services/analytics/events/RecordingAnalytics.h"
#include "services/liveops/abtests/AbTestModel.h"
#include "services/web/api/RequestFactory.h"
#include "tests/services/web/api/ApiFakes.h"

namespace abtests_test {

namespace Api = VantrelModules::VantrelCloud::Api;
namespace RM = VantrelModules::VantrelCloud::RequestManagement;
namespace TP = VantrelModules::VantrelCloud::TargetingParameters;
namespace JSON = VantrelModules::JSON;
using VantrelModules::Analytics::RecordingAnalytics;

// Answers by endpoint; an endpoint without a body gets the runner's default answer.
class ScriptedRunner final : public webapi_test::RecordingRunner {
public:
    std::map<std::string, std::string> answers;
    Fibers::Coroutine ExecuteRequest(std::string endpoint, JSON::JsonValue cloudDto, RM::RequestPriority priority, RM::AuthenticationMode mode,
                                     RM::ResponseTarget target) override {
        const auto found = answers.find(endpoint);
        answer = found == answers.end() ? std::string(R"({"returnCode":0,"errorInfo":"","time":1700000000})") : found->second;
        Fibers::Coroutine run = RecordingRunner::ExecuteRequest(std::move(endpoint), std::move(cloudDto), priority, mode, std::move(target));
        co_yield std::move(run);
    }
};

// One targeting value, so the body's member can be told from an empty one.
class LevelTargeting final : public TP::ITargetingParametersProvider {
public:
    JSON::HashtablePtr GetAdditionalTargetingParameters() override { return JSON::Hashtable::Make({{"level", 5}}); }
};

// Activates what it receives unless told not to, deactivates what ends, and notes what it heard;
// at a change it notes the group it then sees as its active test.
template <class T>
class ScriptedListener : public AB::AbTestListener<T> {
public:
    ScriptedListener(std::shared_ptr<AB::IAbTestModel> model, std::shared_ptr<AB::IAbTestDefinition> definition, std::string name)
        : AB::AbTestListener<T>(std::move(model), std::move(definition)), name(std::move(name)) {}
    void TestReceived(const AB::AbTestPtr& test) override {
        heard.push_back(name + " received " + test->Id.value_or(""));
        if (activates) this->abTestModel->ActivateTest(test);
    }
    void TestEnded(const AB::AbTestPtr& test) override {
        heard.push_back(name + " ended " + test->Id.value_or(""));
        this->abTestModel->DeactivateTest(test);
    }
    void TestChanged(const AB::AbTestChange& change) override {
        const AB::AbTestPtr active = this->ActiveTest();
        heard.push_back(name + " changed " + change.NewTest->Id.value_or("") + " seeing " + (active ? active->GroupId().value_or("") : "none"));
    }
    std::string ToString() const override { return "ScriptedListener-" + name; }

    std::string name;
    bool activates = true;
    std::vector<std::string> heard;
};

// One record of the answer's "tests".
inline std::string TestJson(const std::string& id, const std::string& hash, const std::string& group, bool control = false,
                            int version = 1, const std::string& config = "{}") {
    return R"({"_id":")" + id + R"(","publishId":"p-)" + id + R"(","definitionVersion":)" + std::to_string(version) +
           R"(,"definitionHash":")" + hash + R"(","definitionName":"n","group":{"_id":")" + group + R"(","control":)" +
           (control ? "true" : "false") + R"(,"config":)" + config + R"(,"name":"g"}})";
}

inline std::string TestsAnswer(const std::vector<std::string>& tests) {
    std::string list;
    for (const std::string& test : tests) list += (list.empty() ? "" : ",") + test;
    return R"({"returnCode":0,"errorInfo":"","time":1700000000,"tests":[)" + list + "]}";
}

// Steps a coroutine on its own fiber until it ends; the answer's decoding runs on a worker.
inline void RunToEnd(Fibers::Coroutine code) {
    Fibers::Fiber fiber(std::move(code), Fibers::FiberBucket::Manual);
    for (int i = 0; i < 20000 && !fiber.IsTerminated(); ++i) {
        fiber.Step();
        if (!fiber.IsTerminated()) std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    ASSERT_TRUE(fiber.IsTerminated());
}

// An event as "name", "name:reason", "name:type" or "clientError:errorName".
inline std::vector<std::string> EventsOf(const RecordingAnalytics& analytics) {
    std::vector<std::string> names;
    for (const auto& record : analytics.events) {
        std::string name = record.EventName;
        for (const char* detail : {"DeactivationReason", "AbTestType", "errorName"}) {
            if (auto value = record.Param(detail)) name += ":" + *value;
        }
        if (auto id = record.Param("AbTestInstanceId")) name += " " + *id;
        if (auto id = record.Param("data0")) name += " " + *id;
        names.push_back(name);
    }
    return names;
}

inline std::vector<std::string> IdsAndGroups(const std::vector<AB::AbTestPtr>& tests) {
    std::vector<std::string> ids;
    for (const auto& test : tests) ids.push_back(test->Id.value_or("?") + "/" + test->GroupId().value_or("?"));
    return ids;
}

class RefreshFixture : public ::testing::Test {
protected:
    RefreshFixture() {
        Forget();
        VantrelPrefsExtensions::SetGameSecretSource([] { return std::string("01234567-89ab-cdef-0123-456789abcdef"); });
        targeting->RegisterTargetingParametersProvider(std::make_shared<LevelTargeting>());
    }
    ~RefreshFixture() override {
        // Listeners hold the model; let them go before the registry scope ends.
        bee.reset();
        endless.reset();
        model.reset();
        VantrelPrefsExtensions::SetGameSecretSource({});
        VantrelPrefStore::ResetForNewRun();
    }

    // A first start: nothing stored.
    static void Forget() {
        engine::PlayerPrefs::DeleteAll();
        VantrelPrefStore::ResetForNewRun();
    }

    // A model as a new run builds it, over the stored state, with both listeners registered.
    void Start() {
        StartModel();
        bee = AB::MakeAbTestListener<ScriptedListener<BeehiveAbTestMetaData>>(model, beeDefinition, "bee");
        endless = AB::MakeAbTestListener<ScriptedListener<EndlessChallengeAbTestMetaData>>(model, endlessDefinition, "endless");
    }
    // The model alone, for listeners the test builds.
    void StartModel() {
        state = std::make_shared<AB::PersistableStateHandler>(AB::PersistableStateHandler::MakeStateStore(), atps);
        listeners = std::make_shared<AB::AbTestListenerRegistry>();
        auto requests = std::make_shared<AB::RequestFactory>(targeting, state, listeners, webFactory);
        model = std::make_shared<AB::AbTestModel>(state, requests, std::make_shared<AB::ChangeUtility>(), reporter, listeners);
    }

    void Refresh(const std::string& answer) {
        runner->answers["/game/v1/ab-tests/get"] = answer;
        RunToEnd(model->RefreshAbTests());
    }

    std::vector<std::string> Heard() const {
        std::vector<std::string> all = bee->heard;
        all.insert(all.end(), endless->heard.begin(), endless->heard.end());
        return all;
    }

    engine::Engine engine;
    AbTestsRegistry registry;
    std::shared_ptr<MemoryActiveTestsGetter> atps = std::make_shared<MemoryActiveTestsGetter>();
    std::shared_ptr<ScriptedRunner> runner = std::make_shared<ScriptedRunner>();
    std::shared_ptr<Api::RequestFactory> webFactory = std::make_shared<Api::RequestFactory>(runner);
    std::shared_ptr<TP::TargetingParametersHandler> targeting = std::make_shared<TP::TargetingParametersHandler>();
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    std::shared_ptr<AB::AnalyticsReporter> reporter = std::make_shared<AB::AnalyticsReporter>(analytics, std::make_shared<AB::AnalyticsEventFactory>());
    std::shared_ptr<TestDefinition<BeehiveAbTestMetaData>> beeDefinition = std::make_shared<TestDefinition<BeehiveAbTestMetaData>>(1, "BeehiveAbTest");
    std::shared_ptr<TestDefinition<EndlessChallengeAbTestMetaData>> endlessDefinition =
        std::make_shared<TestDefinition<EndlessChallengeAbTestMetaData>>(1, "EndlessChallengeAbTest");
    std::shared_ptr<AB::PersistableStateHandler> state;
    std::shared_ptr<AB::AbTestListenerRegistry> listeners;
    std::shared_ptr<AB::AbTestModel> model;
    std::shared_ptr<ScriptedListener<BeehiveAbTestMetaData>> bee;
    std::shared_ptr<ScriptedListener<EndlessChallengeAbTestMetaData>> endless;
};

}  // namespace abtests_test
