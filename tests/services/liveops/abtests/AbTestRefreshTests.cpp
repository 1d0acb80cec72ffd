// The refresh of the client tests: what an answer does to the stored tests, the events it logs and
// what the listeners hear; the request's body; listener misuse; the synchronizable's terms.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "RefreshFixture.h"

namespace {

using namespace abtests_test;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Adds short names for the type ids of the fixture's two definitions, which the tests need both
// for stored tests and for the service's answers.
class AbTestRefreshTest : public RefreshFixture {
protected:
    std::string Bee() { return beeDefinition->GetTypeId(); }
    std::string Endless() { return endlessDefinition->GetTypeId(); }
};

// Each case seeds the stored tests, runs one refresh against a prepared answer, and compares the
// events, both stored lists and the listeners' notes. The cases share one fixture, so each has to
// clear what the previous one left.
TEST_F(AbTestRefreshTest, AnAnswerUpdatesTheStoredTestsLogsAndTellsTheListeners) {
    struct Case {
        const char* name;
        // Stored before the run: active and received tests, as (id, type, group, control) with
        // type "bee", "endless" or anything else.
        std::vector<std::tuple<std::string, std::string, std::string, bool>> active, received;
        // Same tuple shape as the stored tests; the entries become the JSON of the service's
        // answer.
        std::vector<std::tuple<std::string, std::string, std::string, bool>> answer;
        // Tells whether a listener activates a test it is handed. If not, the test is expected
        // among the received ones.
        bool listenersActivate;
        // Events read "name id", with the reason or source after a colon, and stored tests read
        // "id/group". All four lists are compared with their order.
        std::vector<std::string> events, activeAfter, receivedAfter, heard;
    };
    // In the first case b1 goes before the request because its version is unsupported, while c1
    // and e1 end because the answer lacks them. Only e1's listener hears of it: c1 is in the
    // control group. In the group change case e1 ends up behind b1, so a changed test moves to the
    // end of the list. In the duplicate case both notices see g3, so all copies are stored before
    // the first listener is told.
    const std::vector<Case> cases = {
        {"an empty list forgets the offers and ends every active test",
         {{"c1", "bee", "control", true}, {"b1", "bee2", "g1", false}, {"e1", "endless", "g1", false}},
         {{"r1", "bee", "g9", false}},
         {},
         true,
         {"abTestDeactivated:unsupportedOnClient b1", "abTestDeactivated:endedByServer c1", "abTestDeactivated:endedByServer e1"},
         {},
         {},
         {"endless ended e1"}},
        {"a new control-group test is activated at once and no listener hears of it",
         {},
         {},
         {{"c1", "bee", "control", true}},
         true,
         {"abTestReceived:client c1", "abTestActivated c1"},
         {"c1/control"},
         {},
         {}},
        {"a new test goes to its listener, which activates it",
         {},
         {},
         {{"b1", "bee", "g1", false}},
         true,
         {"abTestReceived:client b1", "abTestActivated b1"},
         {"b1/g1"},
         {},
         {"bee received b1"}},
        {"a listener that does not activate leaves the test received",
         {},
         {},
         {{"b1", "bee", "g1", false}},
         false,
         {"abTestReceived:client b1"},
         {},
         {"b1/g1"},
         {"bee received b1"}},
        {"an offer received before is handed over again without a second report",
         {},
         {{"b1", "bee", "g1", false}},
         {{"b1", "bee", "g1", false}},
         false,
         {},
         {},
         {"b1/g1"},
         {"bee received b1"}},
        {"an offer the service stops making disappears silently",
         {},
         {{"b1", "bee", "g1", false}},
         {},
         true,
         {},
         {},
         {},
         {}},
        {"a group change is stored before the listener hears of it",
         {{"e1", "endless", "g1", false}, {"b1", "bee", "g1", false}},
         {},
         {{"e1", "endless", "g2", false}, {"b1", "bee", "g1", false}},
         true,
         {"abTestGroupChanged e1"},
         {"b1/g1", "e1/g2"},
         {},
         {"endless changed e1 seeing g2"}},
        {"a new test without a listener is a client error and stays received",
         {},
         {},
         {{"x1", "unknown", "g1", false}},
         true,
         {"abTestReceived:client x1", "clientError:TestReceivedForNonSupportedResponder x1"},
         {},
         {"x1/g1"},
         {}},
        {"one id twice logs one duplicate; each differing copy is a change and the last one stays",
         {{"e1", "endless", "g1", false}},
         {},
         {{"e1", "endless", "g2", false}, {"e1", "endless", "g3", false}},
         true,
         {"clientError:ReceivedDuplicateAbTestFromServer e1", "abTestGroupChanged e1", "abTestGroupChanged e1"},
         {"e1/g3"},
         {},
         {"endless changed e1 seeing g3", "endless changed e1 seeing g3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the stored state, and the next line the logged events. A test left active by one
        // case would otherwise be ended or changed in the next.
        Forget();
        analytics->events.clear();
        // Turns the table's words into real type ids, which are computed and so cannot stand in
        // the table. Any other word, such as "unknown", is passed through and matches no listener.
        const auto typeOf = [&](const std::string& type) {
            // "bee2" is the beehive type under another version: no longer supported.
            return type == "bee" || type == "bee2" ? Bee() : type == "endless" ? Endless() : type;
        };
        {
            // This handler lives only inside the block. The refresh therefore finds the seeded
            // tests through the store and the "atps" object, not through a handler still in use.
            auto seed = std::make_shared<AB::PersistableStateHandler>(AB::PersistableStateHandler::MakeStateStore(), atps);
            for (const auto& [id, type, group, control] : c.active) {
                // The version is the only thing that sets "bee2" apart, since its hash is the same
                // as that of "bee". The expected "unsupportedOnClient b1" thus shows that the
                // version is checked as well.
                seed->AddActivatedAbTest(MakeTest(id, typeOf(type), group, control, type == "bee2" ? 2 : 1));
            }
            for (const auto& [id, type, group, control] : c.received) seed->AddReceivedAbTest(MakeTest(id, typeOf(type), group, control));
        }
        Start();
        // Set before the refresh, because the listeners act on the flag when a test is handed to
        // them.
        bee->activates = endless->activates = c.listenersActivate;
        std::vector<std::string> answer;
        for (const auto& [id, type, group, control] : c.answer) answer.push_back(TestJson(id, typeOf(type), group, control));
        // Runs one refresh with the prepared answer; the expectations below describe the state
        // after it has ended.
        Refresh(TestsAnswer(answer));

        EXPECT_EQ(EventsOf(*analytics), c.events);
        EXPECT_EQ(IdsAndGroups(state->GetActiveTests()), c.activeAfter);
        EXPECT_EQ(IdsAndGroups(state->GetReceivedTests()), c.receivedAfter);
        // The notes of both listeners in one list, each starting with the listener's name.
        EXPECT_EQ(Heard(), c.heard);
    }
}

// Two refreshes with the same offer. The listener declines at first and activates the second time.
TEST_F(AbTestRefreshTest, AnOfferHandedOverAgainIsReportedOnlyOnce) {
    Start();
    // The test stays received after the first refresh, which is what makes the second one offer it
    // again.
    bee->activates = false;
    Refresh(TestsAnswer({TestJson("b1", Bee(), "g1")}));
    bee->activates = true;
    Refresh(TestsAnswer({TestJson("b1", Bee(), "g1")}));
    // The listener hears of the offer twice, but the received event is logged only when the test
    // is new to the client.
    EXPECT_THAT(EventsOf(*analytics), ElementsAre("abTestReceived:client b1", "abTestActivated b1"));
    EXPECT_THAT(bee->heard, ElementsAre("bee received b1", "bee received b1"));
    EXPECT_THAT(IdsAndGroups(state->GetActiveTests()), ElementsAre("b1/g1"));
    // Activation moves the test out of the received list; it must not stand in both.
    EXPECT_THAT(IdsAndGroups(state->GetReceivedTests()), IsEmpty());
}

// Also checks the second kind of request, the one that asks for information about the active
// tests.
TEST_F(AbTestRefreshTest, TheRequestNamesTheRunningTestsTheSupportedTypesAndTheTargeting) {
    state = std::make_shared<AB::PersistableStateHandler>(AB::PersistableStateHandler::MakeStateStore(), atps);
    state->AddActivatedAbTest(MakeTest("b1", Bee(), "g1", false, 2));  // a version this client no longer runs
    state->AddActivatedAbTest(MakeTest("e1", Endless(), "g1"));
    Start();
    // The answer repeats e1 with the same group, so it causes no event and the only one expected
    // belongs to b1.
    Refresh(TestsAnswer({TestJson("e1", Endless(), "g1")}));

    ASSERT_EQ(runner->calls.size(), 1u);
    const auto& call = runner->calls[0];
    EXPECT_EQ(call.endpoint, "/game/v1/ab-tests/get");
    EXPECT_EQ(call.mode, RM::AuthenticationMode::Device);
    EXPECT_EQ(call.priority, RM::RequestPriority::Default);
    // The text is compared whole, so the order of the keys counts too. "running" lacks b1, which
    // proves that unsupported tests are dropped before the body is built. The hashes follow the
    // order bee, endless.
    EXPECT_EQ(JSON::MiniJSON::jsonEncode(call.body),
              R"({"running":["e1"],"supportedHashes":[")" + Bee() + R"(",")" + Endless() + R"("],"targetingParameters":{"level":5}})");
    EXPECT_THAT(EventsOf(*analytics), ElementsAre("abTestDeactivated:unsupportedOnClient b1"));

    // The info request names the active tests and the fields asked for.
    AB::RequestFactory requests(targeting, state, listeners, webFactory);
    // Only the request that goes out matters here; its result is not looked at.
    RunToEnd(requests.GetAbTestsInfoRequest({"groups", "definitionName"})->Execute());
    ASSERT_EQ(runner->calls.size(), 2u);
    EXPECT_EQ(runner->calls[1].endpoint, "/game/v1/ab-tests/info");
    // The refresh went out with the default priority, this request with the interactive one.
    EXPECT_EQ(runner->calls[1].priority, RM::RequestPriority::Interactive);
    EXPECT_EQ(JSON::MiniJSON::jsonEncode(runner->calls[1].body), R"({"ids":["e1"],"fields":["groups","definitionName"]})");
}

// Three kinds of failure: an error code from the service, a success code without any data, and
// text that is not JSON. All of them have to leave the same state.
TEST_F(AbTestRefreshTest, AFailedRequestStillDropsUnsupportedTestsAndChangesNothingElse) {
    for (const std::string& answer : {std::string(R"({"returnCode":-1,"errorInfo":"down","time":1})"),
                                     std::string(R"({"returnCode":0,"errorInfo":"","time":1})"), std::string("not json")}) {
        SCOPED_TRACE(answer);
        Forget();
        analytics->events.clear();
        state = std::make_shared<AB::PersistableStateHandler>(AB::PersistableStateHandler::MakeStateStore(), atps);
        // No listener has the type "retired-type", so this test goes whatever the service answers.
        state->AddActivatedAbTest(MakeTest("gone", "retired-type", "g1"));
        state->AddActivatedAbTest(MakeTest("e1", Endless(), "g1"));
        state->AddReceivedAbTest(MakeTest("r1", Bee(), "g1"));
        Start();
        Refresh(answer);
        EXPECT_THAT(EventsOf(*analytics), ElementsAre("abTestDeactivated:unsupportedOnClient gone"));
        // Missing data is not an empty list. An empty list would end e1 and forget r1; a failed
        // request must keep both.
        EXPECT_THAT(IdsAndGroups(state->GetActiveTests()), ElementsAre("e1/g1"));
        EXPECT_THAT(IdsAndGroups(state->GetReceivedTests()), ElementsAre("r1/g1"));
        // The kept offer r1 is not handed to its listener again either, since that happens only
        // after a usable answer.
        EXPECT_THAT(Heard(), IsEmpty());
    }
}

// Calls the model directly, without a refresh, so that b1 was never received from the service.
TEST_F(AbTestRefreshTest, ListenerMisuseRaisesAndAnActivationOfANonReceivedTestIsReported) {
    Start();
    const AB::AbTestPtr test = MakeTest("b1", Bee(), "g1");
    model->ActivateTest(test);
    // The activation takes effect even so. The client error is logged in addition and after it,
    // and nothing is thrown.
    EXPECT_THAT(EventsOf(*analytics), ElementsAre("abTestActivated b1", "clientError:activatedNonReceivedTest b1"));
    try {
        model->ActivateTest(test);
        // ADD_FAILURE does not leave the test, unlike FAIL, so the part about deactivation still
        // runs.
        ADD_FAILURE() << "a second activation must raise";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "Trying to activate test b1 which is already activated!");
    }
    // The first deactivation is allowed and makes the next one the error case.
    model->DeactivateTest(test);
    try {
        model->DeactivateTest(test);
        ADD_FAILURE() << "deactivating an inactive test must raise";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "Trying to deactivate test b1 which is not active!");
    }
    // The refused calls changed nothing: the test is gone after the one valid deactivation.
    EXPECT_THAT(state->GetActiveTests(), IsEmpty());
}

TEST_F(AbTestRefreshTest, TheSynchronizableRunsTheRefreshInNewSessionsSignedAsTheDeviceWithNothingToDeliver) {
    Start();
    // Wraps the same model the other tests refresh directly, so its effect can be read from the
    // fixture's state.
    AB::AbTestCloudSynchronizable synchronizable(model);
    EXPECT_EQ(synchronizable.GetAuthenticationMode(), RM::AuthenticationMode::Device);
    EXPECT_EQ(synchronizable.GetSynchronizationFrequency(), VantrelModules::CloudSynchronization::SynchronizationFrequency::NewSession);
    // The answer is placed by path and the fixture's Refresh is not used, because here the
    // synchronizable has to start the request itself.
    runner->answers["/game/v1/ab-tests/get"] = TestsAnswer({TestJson("c1", Bee(), "control", true)});
    Fibers::EnumeratorResult<std::any> result;
    RunToEnd(synchronizable.Synchronize(result));
    // An empty std::any means there is nothing to hand out after the run; the refresh has already
    // applied its answer.
    EXPECT_FALSE(result.value().has_value());
    // A control-group test becomes active without a listener, so this alone shows that the refresh
    // ran to its end.
    EXPECT_THAT(IdsAndGroups(state->GetActiveTests()), ElementsAre("c1/control"));
}

}  // namespace
