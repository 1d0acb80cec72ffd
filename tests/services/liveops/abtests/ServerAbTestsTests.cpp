// Server tests: how each answer's metadata changes the stored server tests and their events, what
// later requests carry back under "abTests", and the module builder's wiring of both sides.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "RefreshFixture.h"
#include "services/liveops/abtests/AbTestSystemBuilder.h"
#include "services/liveops/abtests/ServerAbTests.h"
#include "services/sync/settings/SettingsRegistry.h"
#include "services/sync/settings/UserSettingsManager.h"

namespace {

using namespace abtests_test;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Endpoints are compared as whole strings, version segment included. A test stored for this path
// is not sent to "/game/v2/configuration/get", which the request test below asks for.
constexpr const char* kConfiguration = "/game/v3/configuration/get";
constexpr const char* kSchedule = "/game/v3/scheduled-features/get";
constexpr const char* kBundles = "/game/v1/asset-bundles/get";
constexpr const char* kSupport = "/game/v1/user-support-conversations/submit";

// Stands in for the source of answers. Both events are public members, so a test raises them
// itself with Invoke(), and whoever subscribed through the views is called.
class FakeResponseEvents final : public RM::ICloudResponseEvents {
public:
    // Hands out a view onto the member, so the fake has to stay alive as long as its subscribers
    // use that view.
    engine::EventView<JSON::HashtablePtr, std::string> MetaDataReceived() override { return metaData; }
    engine::EventView<std::int32_t> ServerTimeUpdated() override { return serverTime; }
    engine::Event<JSON::HashtablePtr, std::string> metaData;
    engine::Event<std::int32_t> serverTime;
};

// Keeps what the builder registers, in registration order and with its priority, so that a test
// can look at the entry itself. Nothing registered here is run.
class RecordingSynchronizer final : public VantrelModules::CloudSynchronization::ICloudSynchronizer {
public:
    void RegisterCloudSynchronizable(std::shared_ptr<VantrelModules::CloudSynchronization::ICloudSynchronizable> entry, std::int32_t priority) override {
        entries.emplace_back(std::move(entry), priority);
    }
    // The bare co_return makes this a coroutine that ends at once and leaves the result argument
    // untouched.
    Fibers::Coroutine Synchronize(Fibers::EnumeratorResult<bool>, bool) override { co_return; }
    void ToggleSynchronizationForUserAuthenticatedSynchronisers(bool) override {}
    bool IsSynchronizationEnabledForUserAuthenticatedSynchronisers() override { return true; }
    std::vector<std::pair<std::shared_ptr<VantrelModules::CloudSynchronization::ICloudSynchronizable>, std::int32_t>> entries;
};

// A server test as the metadata lists it.
std::string ServerJson(const std::string& id, const std::string& group, const std::string& extra = "") {
    // The extra text is spliced in just before the closing brace, so it has to begin with a comma.
    // ServerJson("s1", "b") gives {"testId":"s1","groupId":"b","publishId":"p-s1"}; the publish id
    // is derived from the test id.
    return R"({"testId":")" + id + R"(","groupId":")" + group + R"(","publishId":"p-)" + id + R"(")" + extra + "}";
}

JSON::HashtablePtr MetaData(const std::string& json) { return JSON::MiniJSON::jsonDecode(json).tryHashtable(); }

// Flattens each stored test to "id/group@endpoint", for example "s1/a@/game/v3/configuration/get",
// so one comparison covers all three fields. A missing field becomes "?" and shows up in the
// failure text. The order is the state's own, so the expected lists depend on order too.
std::vector<std::string> ServerTests(AB::IPersistableStateHandler& state) {
    std::vector<std::string> tests;
    for (const auto& test : state.GetReceivedAbServerTests()) {
        tests.push_back(test->AbTestId.value_or("?") + "/" + test->AbTestGroupId.value_or("?") + "@" + test->EndPointUrl.value_or("?"));
    }
    return tests;
}

class ServerAbTestsTest : public RefreshFixture {
protected:
    ServerAbTestsTest() {
        // The listener is built from reporter and state as they stand after Start(). A test that
        // calls Start() again has to build a new listener as well, as the step test does for each
        // case.
        Start();
        listener = std::make_unique<AB::CloudMetaDataListener>(reporter, std::make_shared<AB::ChangeUtility>(), state,
                                                               std::make_shared<AB::CloudResponseAbServerTestDeserializer>(), events);
    }
    // Calls the listener directly instead of raising events.metaData. The two arguments swap
    // places on the way: the listener takes the metadata first, then the endpoint.
    void Answer(const std::string& endPoint, JSON::HashtablePtr metaData) { listener->ResponseMetaDataReceived(metaData, endPoint); }

    // Declared ahead of the listener, so it is destroyed after it and the listener's event source
    // outlives the listener.
    FakeResponseEvents events;
    std::unique_ptr<AB::CloudMetaDataListener> listener;
};

// Each case is one run of answers on the same state. A step's "stored" is the whole list after
// that answer, while its "events" are those of that answer alone.
TEST_F(ServerAbTestsTest, EachAnswersMetaDataAddsMovesAndEndsTheStoredServerTests) {
    struct Step {
        const char* endPoint;
        const char* metaData;  // nullptr: no metadata at all
        std::vector<std::string> stored;
        std::vector<std::string> events;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    // The entry names an "endPoint" of its own, yet the expected rows show the endpoint that
    // answered. An address inside the metadata must not decide where the test belongs.
    const std::string s1 = ServerJson("s1", "a", R"(,"config":"cfg-1","endPoint":"/somewhere/else")");
    const std::string s2 = ServerJson("s2", "a", R"(,"assetBundle":"bundle-2")");
    // The steps hold plain pointers taken with c_str() from this string and the two after it, so
    // all three have to outlive the cases and stay unchanged.
    const std::string withBoth = R"({"abTests":[)" + s1 + "," + s2 + "]}";
    const std::string onlyS1 = R"({"abTests":[)" + s1 + "]}";
    const std::string s1InGroupB = R"({"abTests":[)" + ServerJson("s1", "b") + "]}";
    // An answer speaks for the tests of its own endpoint. In the second case {"other":1} from the
    // schedule leaves s1 and s2 alone, a list with only s1 drops s2, and {"other":1} from the
    // configuration drops s1. In the third, s1 moves to the schedule with group b, so the
    // configuration's last answer no longer ends it.
    const std::vector<Case> cases = {
        {"new tests are stored with the answering endpoint and reported once",
         {{kConfiguration, withBoth.c_str(), {"s1/a@" + std::string(kConfiguration), "s2/a@" + std::string(kConfiguration)},
           {"abTestReceived:server s1", "abTestReceived:server s2"}},
          {kConfiguration, withBoth.c_str(), {"s1/a@" + std::string(kConfiguration), "s2/a@" + std::string(kConfiguration)}, {}}}},
        {"metadata of other keys ends every server test of that endpoint, silently; none or empty changes nothing",
         {{kConfiguration, withBoth.c_str(), {"s1/a@" + std::string(kConfiguration), "s2/a@" + std::string(kConfiguration)},
           {"abTestReceived:server s1", "abTestReceived:server s2"}},
          {kConfiguration, nullptr, {"s1/a@" + std::string(kConfiguration), "s2/a@" + std::string(kConfiguration)}, {}},
          {kConfiguration, "{}", {"s1/a@" + std::string(kConfiguration), "s2/a@" + std::string(kConfiguration)}, {}},
          {kSchedule, R"({"other":1})", {"s1/a@" + std::string(kConfiguration), "s2/a@" + std::string(kConfiguration)}, {}},
          {kConfiguration, onlyS1.c_str(), {"s1/a@" + std::string(kConfiguration)}, {}},
          {kConfiguration, R"({"other":1})", {}, {}}}},
        {"another endpoint in the same group neither adds nor moves; in a new group the test moves there",
         {{kConfiguration, onlyS1.c_str(), {"s1/a@" + std::string(kConfiguration)}, {"abTestReceived:server s1"}},
          {kSchedule, onlyS1.c_str(), {"s1/a@" + std::string(kConfiguration)}, {}},
          {kSchedule, s1InGroupB.c_str(), {"s1/b@" + std::string(kSchedule)},
           {"abTestGroupChanged s1"}},
          {kConfiguration, R"({"other":1})", {"s1/b@" + std::string(kSchedule)}, {}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture object. Without dropping the earlier state, s1 would already
        // be known in the second case and "abTestReceived:server s1" would not be logged again.
        Forget();
        Start();
        listener = std::make_unique<AB::CloudMetaDataListener>(reporter, std::make_shared<AB::ChangeUtility>(), state,
                                                               std::make_shared<AB::CloudResponseAbServerTestDeserializer>(), events);
        for (const Step& step : c.steps) {
            SCOPED_TRACE(std::string(step.endPoint) + " " + (step.metaData ? step.metaData : "no metadata"));
            // Cleared before each answer, so that an empty expected list proves that this step
            // logged nothing.
            analytics->events.clear();
            // A null table and an empty one are separate inputs here: nullptr is passed on as it
            // is, "{}" goes through the parser first. Both must leave the stored tests as they
            // were.
            Answer(step.endPoint, step.metaData ? MetaData(step.metaData) : nullptr);
            EXPECT_EQ(ServerTests(*state), step.stored);
            EXPECT_EQ(EventsOf(*analytics), step.events);
        }
    }
}

TEST_F(ServerAbTestsTest, AReportNamesWhatTheServerTestConcernsAndEntriesOfTheWrongShapeAreSkipped) {
    // The list starts with a bare 7, which is no table. It has to be passed over without losing
    // the entry after it.
    Answer(kConfiguration, MetaData(R"({"abTests":[7,)" + ServerJson("s1", "a", R"(,"config":"cfg-1","scheduledFeature":"f-1")") + "]}"));
    // One event means that the 7 was not reported. ASSERT stops the test here if there is none,
    // before events[0] is read.
    ASSERT_EQ(analytics->events.size(), 1u);
    const auto& record = analytics->events[0];
    EXPECT_EQ(record.Param("ConfigId"), "cfg-1");
    EXPECT_EQ(record.Param("ScheduledFeatureId"), "f-1");
    // The entry has no "assetBundle", so the parameter has to be absent from the event, not
    // present with an empty text.
    EXPECT_EQ(record.Param("AssetBundleId"), std::nullopt);
    EXPECT_EQ(record.Param("AbTestGroupId"), "a");
    // Checks the persisted side of the same answer: the object holds one pair of test id and group
    // id, and nothing for the 7.
    EXPECT_THAT(atps->object->ActiveTests, ElementsAre(AB::ActiveTestsPersistableState::PersistedActiveAbTest{"s1", "a"}));
}

TEST_F(ServerAbTestsTest, RequestsCarryTheTestsOfTheirExactEndpointAndSupportMessagesCarryEveryTest) {
    RM::RequestMetaDataDecoratorRegistry registry;
    // Both provider kinds share one registry and one state. The expectations below show how
    // endpoints divide between them: the support endpoint gets every test, the others their own,
    // and the A/B test endpoint has no provider.
    AB::RegisterMetaDataProvider<AB::ActiveServerAbTestRequestMetaDataProvider>(state, registry);
    AB::RegisterMetaDataProvider<AB::ActiveAnyAbTestRequestMetaDataProvider>(state, registry);
    Answer(kConfiguration, MetaData(R"({"abTests":[)" + ServerJson("s1", "a", R"(,"config":"cfg-1")") + "]}"));
    Answer(kBundles, MetaData(R"({"abTests":[)" + ServerJson("s2", "b", R"(,"assetBundle":"bundle-2")") + "]}"));
    // A test from the client side, next to the two from the server. It belongs to no endpoint, so
    // it may appear in the support message but not in the configuration or bundle requests.
    state->AddActivatedAbTest(MakeTest("c1", "hash", "g1"));

    // Joins "key=value" of each provider found for the endpoint. No provider gives an empty text,
    // a provider without tests gives "abTests=[]", and two providers on one endpoint would show as
    // two "abTests=" parts.
    const auto valueFor = [&](const std::string& endPoint) {
        const auto providers = registry.GetProviders(endPoint);
        std::string text;
        for (const auto& provider : providers) text += provider->GetMetaDataKey() + "=" + JSON::MiniJSON::jsonEncode(provider->GetMetaDataValue(endPoint));
        return text;
    };
    // Fields the server left out are written as null, not dropped. The key is spelled
    // "assetbundle" in requests but "assetBundle" in the metadata received.
    const std::string s1 = R"({"testId":"s1","groupId":"a","publishId":"p-s1","config":"cfg-1","assetbundle":null,"scheduledFeature":null})";
    const std::string s2 = R"({"testId":"s2","groupId":"b","publishId":"p-s2","config":null,"assetbundle":"bundle-2","scheduledFeature":null})";
    EXPECT_EQ(valueFor(kConfiguration), "abTests=[" + s1 + "]");
    EXPECT_EQ(valueFor(kBundles), "abTests=[" + s2 + "]");
    // Another version of the path still has a provider, but no test was stored under that exact
    // string, so the list is empty.
    EXPECT_EQ(valueFor("/game/v2/configuration/get"), "abTests=[]");
    EXPECT_EQ(valueFor(kSchedule), "abTests=[]");
    EXPECT_EQ(valueFor("/game/v1/ab-tests/get"), "");
    // The client test comes first with three keys, then the server tests in the order in which
    // they arrived, with all six keys.
    EXPECT_EQ(valueFor(kSupport), R"(abTests=[{"testId":"c1","groupId":"g1","publishId":"publish-c1"},)" + s1 + "," + s2 + "]");
}

TEST_F(ServerAbTestsTest, TheBuilderRegistersTheRefreshAndBothMetaDataSides) {
    Vantrel::SettingsRegistry settings = Vantrel::SettingsRegistry::Game();
    AB::RegisterLiveOpsAbTestsSettings(settings);
    // The system reaches its settings through a getter factory over this store, so the test can
    // later read from the store what the system wrote.
    auto store = std::make_shared<Vantrel::UserSettingsManager>(std::move(settings), 0, nullptr, nullptr);
    auto synchronizer = std::make_shared<RecordingSynchronizer>();
    auto decorators = std::make_shared<RM::RequestMetaDataDecoratorRegistry>();
    auto responseEvents = std::make_shared<FakeResponseEvents>();
    // The returned system is kept in a variable because its lifetime matters: the end of the test
    // resets it and expects it to stop listening.
    auto system = AB::AbTestSystemBuilder(analytics, targeting, responseEvents, decorators, std::make_shared<Vantrel::UserSettingsGetterFactory>(store),
                                          webFactory, synchronizer)
                      .BuildSystem();
    // Guards the index in the next two checks.
    ASSERT_EQ(synchronizer->entries.size(), 1u);
    EXPECT_EQ(synchronizer->entries[0].second, 0);
    EXPECT_NE(std::dynamic_pointer_cast<AB::AbTestCloudSynchronizable>(synchronizer->entries[0].first), nullptr);
    // One provider for a plain endpoint and one for the support endpoint show that the builder
    // registered both provider kinds, and neither of them twice.
    EXPECT_EQ(decorators->GetProviders(kSchedule).size(), 1u);
    EXPECT_EQ(decorators->GetProviders(kSupport).size(), 1u);

    // Raised through the event, not by calling a listener, so this covers the subscription the
    // builder made. The event and the stored pair below both depend on it.
    responseEvents->metaData.Invoke(MetaData(R"({"abTests":[)" + ServerJson("s1", "a") + "]}"), kConfiguration);
    EXPECT_THAT(EventsOf(*analytics), ElementsAre("abTestReceived:server s1"));
    EXPECT_THAT(store->GetSettings<AB::ActiveTestsPersistableState>()->ActiveTests,
                ElementsAre(AB::ActiveTestsPersistableState::PersistedActiveAbTest{"s1", "a"}));
    system.reset();
    // The event source is still alive and is raised once more, now with an unknown test s2. The
    // count stays at the one event for s1, so the destroyed system no longer receives answers.
    responseEvents->metaData.Invoke(MetaData(R"({"abTests":[)" + ServerJson("s2", "a") + "]}"), kConfiguration);
    EXPECT_EQ(analytics->events.size(), 1u);
}

}  // namespace
