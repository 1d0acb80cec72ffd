/*
 * Runs a refresh of the player's A/B tests and keeps stored state, listeners and analytics in
 * step. The refresh drops unsupported active tests, sends the request, then sorts the answer into
 * new, changed and ended tests. Listeners are called on the way and may activate or deactivate
 * tests from inside those calls, so the stored state can change while an answer is being handled.
 * The model keeps no tests itself: active tests and offers live in the state handler, and
 * ActivateTest turns an offer into an active test.
 */
#include "services/liveops/abtests/AbTestModel.h"

#include <algorithm>
#include <stdexcept>

namespace VantrelModules::AbTesting {

namespace {

// Two missing ids compare equal, so tests without an id count as the same test.
bool HasId(const std::vector<AbTestPtr>& tests, const Text& id) {
    return std::any_of(tests.begin(), tests.end(), [&](const AbTestPtr& test) { return test && test->Id == id; });
}

// The message must contain "{0}", else replace throws std::out_of_range. Id "t7" gives "Trying to
// activate test t7 which is already activated!"; a missing id leaves the place empty.
std::string WithId(const char* message, const Text& id) {
    std::string text = message;
    text.replace(text.find("{0}"), 3, id.value_or(""));
    return text;
}

}  // namespace

AbTestModel::AbTestModel(std::shared_ptr<IPersistableStateHandler> persistableStateHandler, std::shared_ptr<IRequestFactory> requestFactory,
                         std::shared_ptr<IChangeUtility> changeUtility, std::shared_ptr<IAnalyticsReporter> analyticsReporter,
                         std::shared_ptr<IAbTestListenerRegistry> abTestListenerRegistry)
    : persistableStateHandler(std::move(persistableStateHandler)),
      requestFactory(std::move(requestFactory)),
      changeUtility(std::move(changeUtility)),
      analyticsReporter(std::move(analyticsReporter)),
      abTestListenerRegistry(std::move(abTestListenerRegistry)) {
    // The parameters hide the members and are moved from by now, so the check has to go through
    // this->.
    if (!this->persistableStateHandler || !this->requestFactory || !this->changeUtility || !this->analyticsReporter ||
        !this->abTestListenerRegistry) {
        throw std::invalid_argument("The A/B model needs its stored state, requests, change utility, reporter and listener registry");
    }
}

void AbTestModel::RegisterAbTestResponder(std::shared_ptr<IAbTestListener> listener) {
    abTestListenerRegistry->RegisterAbTestResponder(std::move(listener));
}

Fibers::Coroutine AbTestModel::RefreshAbTests() {
    DropUnsupportedTests();
    // Built after the drop, so "running" no longer names what this client cannot run.
    Api::CloudRequestFor<Api::AbTestsGetResult> request = requestFactory->GetAbTestsRequest();
    Fibers::Coroutine execution = request->Execute();
    co_yield std::move(execution);
    const auto response = request->GetResponse();
    if (!response || !response->WasSuccessful() || !response->GetResult()) co_return;
    const std::shared_ptr<Api::AbTestsGetResult>& result = *response->GetResult();
    // A missing list ends the refresh, but an empty one goes on: it means the service offers
    // nothing, and every stored offer is then removed.
    if (!result || !result->Tests) co_return;
    std::vector<AbTestPtr> received;
    for (const auto& record : *result->Tests) {
        if (record) received.push_back(AbTest::FromDto(*record));
    }
    HandleReceivedTests(received);
}

// A test stays only if a living listener has its hash and the same version. Control-group tests
// are held to the same rule. The listener is not told of a drop; only analytics is.
void AbTestModel::DropUnsupportedTests() {
    for (const AbTestPtr& test : persistableStateHandler->GetActiveTests()) {
        const std::shared_ptr<IAbTestListener> responder = abTestListenerRegistry->FindResponderForTest(*test);
        if (responder && responder->GetAbTestDefinition()->GetVersion() == test->DefinitionVersion) continue;
        persistableStateHandler->RemoveActiveAbTest(test);
        analyticsReporter->ReportAbTestDeactivatedNoLongerSupported(*test);
    }
}

void AbTestModel::HandleReceivedTests(const std::vector<AbTestPtr>& received) {
    std::vector<AbTestPtr> cloud;
    for (const AbTestPtr& test : received) {
        // The first copy wins: ids A, B, A leave A, B in `cloud` and report one error.
        if (HasId(cloud, test->Id)) {
            Analytics::ClientErrorEvent error = AbTestClientErrors::ReceivedDuplicateAbTestFromServer(test);
            analyticsReporter->ReportClientErrorEvent(error);
            continue;
        }
        cloud.push_back(test);
    }

    // The steps below read these copies, not the state they change.
    const std::vector<AbTestPtr> active = persistableStateHandler->GetActiveTests();
    const std::vector<AbTestPtr> offered = persistableStateHandler->GetReceivedTests();

    // Only active tests are compared, so an offer not yet activated can come up as new again;
    // HandleNewTest allows for that.
    for (const AbTestPtr& test : changeUtility->GetNewTests(active, cloud)) HandleNewTest(test);

    // An offer the service no longer makes is forgotten silently.
    for (const AbTestPtr& test : offered) {
        if (!HasId(cloud, test->Id)) persistableStateHandler->RemoveReceivedAbTest(test);
    }

    // From the answer as received: every copy of a duplicate whose group differs makes a change,
    // and the one handled last is the one stored.
    const std::vector<AbTestChange> changes = changeUtility->GetChangedTests(active, received);
    // All changes are stored before the first listener is called, so a listener that asks for its
    // active test in TestChanged finds the new group. Joining the two loops would show it a
    // half-updated state when several tests change.
    for (const AbTestChange& change : changes) persistableStateHandler->UpdateActivatedAbTest(change.NewTest);
    for (const AbTestChange& change : changes) {
        if (const auto responder = abTestListenerRegistry->FindResponderForTest(*change.PreviousTest)) responder->TestChanged(change);
        analyticsReporter->ReportAbTestGroupChanged(change);
    }

    for (const AbTestPtr& test : changeUtility->GetEndedTests(active, cloud)) HandleEndedTest(test);
}

void AbTestModel::HandleNewTest(const AbTestPtr& test) {
    // An offer seen in an earlier refresh is not reported or stored twice, though its listener
    // still gets TestReceived again. Storing comes before both paths below, because ActivateTest
    // reports an error for a test that is not among the offers.
    if (!HasId(persistableStateHandler->GetReceivedTests(), test->Id)) {
        analyticsReporter->ReportAbTestReceived(*test);
        persistableStateHandler->AddReceivedAbTest(test);
    }
    // A control group changes nothing in the game, so the model activates the test without a
    // listener.
    if (test->Group->IsControlGroup) {
        ActivateTest(test);
        return;
    }
    if (const auto responder = abTestListenerRegistry->FindResponderForTest(*test)) {
        responder->TestReceived(test);
        return;
    }
    // The offer stays stored here, until the service stops sending the test or it is activated.
    Analytics::ClientErrorEvent error = AbTestClientErrors::TestReceivedForNonSupportedResponder(test);
    analyticsReporter->ReportClientErrorEvent(error);
}

// Only a control-group test is deactivated here. Any other stays active until its listener calls
// DeactivateTest, which TestEnded gives it the chance to do.
void AbTestModel::HandleEndedTest(const AbTestPtr& test) {
    if (test->Group->IsControlGroup) {
        DeactivateTest(test);
        return;
    }
    // The drop before the request left only tests with a responder; a listener that is gone by now
    // has nothing to end.
    const auto responder = abTestListenerRegistry->FindResponderForTest(*test);
    if (responder && responder->IsTestActive()) responder->TestEnded(test);
}

void AbTestModel::ActivateTest(const AbTestPtr& test) {
    if (!test) throw std::invalid_argument("ActivateTest needs a test");
    if (HasId(persistableStateHandler->GetActiveTests(), test->Id)) throw std::logic_error(WithId(AlreadyActivatedMessage, test->Id));
    persistableStateHandler->AddActivatedAbTest(test);
    analyticsReporter->ReportAbTestActivated(*test);
    // A test that was never offered is still activated; the missing offer only adds an error
    // report.
    if (HasId(persistableStateHandler->GetReceivedTests(), test->Id)) {
        persistableStateHandler->RemoveReceivedAbTest(test);
    } else {
        Analytics::ClientErrorEvent error = AbTestClientErrors::ActivatedNonReceivedTest(test);
        analyticsReporter->ReportClientErrorEvent(error);
    }
}

void AbTestModel::DeactivateTest(const AbTestPtr& test) {
    if (!test) throw std::invalid_argument("DeactivateTest needs a test");
    if (!HasId(persistableStateHandler->GetActiveTests(), test->Id)) throw std::logic_error(WithId(NotActiveMessage, test->Id));
    persistableStateHandler->RemoveActiveAbTest(test);
    analyticsReporter->ReportAbTestDeactivated(*test);
}

AbTestPtr AbTestModel::GetTestForResponder(IAbTestListener& listener) {
    return abTestListenerRegistry->GetTestForHandler(listener, persistableStateHandler->GetActiveTests());
}

// Whether the test is active is not checked here; AbTestListenerBase does that before it calls.
void AbTestModel::ReportTestConversionEvent(const AbTestPtr& test, IAbTestListener& listener) {
    if (!test) throw std::invalid_argument("ReportTestConversionEvent needs a test");
    analyticsReporter->ReportAbTestConversion(*test, listener.GetAbTestDefinition()->GetConversionDescription());
}

AbTestCloudSynchronizable::AbTestCloudSynchronizable(std::shared_ptr<IAbTestModel> abTestModel) : abTestModel(std::move(abTestModel)) {
    if (!this->abTestModel) throw std::invalid_argument("AbTestCloudSynchronizable needs the A/B model");
}

// An unsuccessful response makes the refresh return early without throwing, so this run then ends
// like one that found no changes.
Fibers::Coroutine AbTestCloudSynchronizable::Synchronize(Fibers::EnumeratorResult<std::any>) {
    Fibers::Coroutine refresh = abTestModel->RefreshAbTests();
    co_yield std::move(refresh);
}

}  // namespace VantrelModules::AbTesting
