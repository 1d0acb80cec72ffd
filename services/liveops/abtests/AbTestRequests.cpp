/*
 * Turns the module's current state into parameter objects for the web service's factory, which
 * makes the actual requests. Nothing is cached: each call reads the active tests again, so a
 * request carries the tests held at that moment and a later change needs a new request.
 */
#include "services/liveops/abtests/AbTestRequests.h"

#include <stdexcept>

namespace VantrelModules::AbTesting {

using VantrelCloud::RequestManagement::RequestPriority;

RequestFactory::RequestFactory(std::shared_ptr<VantrelCloud::TargetingParameters::ITargetingParametersHandler> targetingParametersHandler,
                               std::shared_ptr<IPersistableStateHandler> persistableStateHandler,
                               std::shared_ptr<IAbTestListenerRegistry> abTestListenerRegistry,
                               std::shared_ptr<Api::IRequestFactory> requestFactory)
    : targetingParametersHandler(std::move(targetingParametersHandler)),
      persistableStateHandler(std::move(persistableStateHandler)),
      abTestListenerRegistry(std::move(abTestListenerRegistry)),
      requestFactory(std::move(requestFactory)) {
    // The parameters share the members' names and have been moved from by now, so only the
    // members, reached through `this->`, tell whether something was passed.
    if (!this->targetingParametersHandler || !this->persistableStateHandler || !this->abTestListenerRegistry || !this->requestFactory) {
        throw std::invalid_argument("The A/B request factory needs targeting parameters, the stored state, the listeners and the web service");
    }
}

// Gives both requests their id list. Null tests and tests without an id are left out, so the
// result may be shorter than the stored list, or empty.
std::vector<std::string> RequestFactory::RunningIds() {
    std::vector<std::string> ids;
    for (const AbTestPtr& test : persistableStateHandler->GetActiveTests()) {
        if (test && test->Id) ids.push_back(*test->Id);
    }
    return ids;
}

Api::CloudRequestFor<Api::AbTestsGetResult> RequestFactory::GetAbTestsRequest() {
    auto parameters = std::make_shared<Api::AbTestsGetParameters>();
    parameters->Running = RunningIds();
    parameters->SupportedHashes = abTestListenerRegistry->GetSupportedAbTestTypeIds();
    // Read last but within the same call, so ids, type ids and targeting parameters describe one
    // moment.
    parameters->TargetingParameters = targetingParametersHandler->GetTargetingParameters();
    return requestFactory->CreateAbTestsGetRequest(std::move(parameters), RequestPriority::Default);
}

Api::CloudRequestFor<Api::AbTestsInfoResult> RequestFactory::GetAbTestsInfoRequest(std::vector<std::string> fields) {
    auto parameters = std::make_shared<Api::AbTestsGetInfoParameters>();
    parameters->Ids = RunningIds();
    // The list is taken by value and moved on; an empty one is passed along unchanged.
    parameters->Fields = std::move(fields);
    return requestFactory->CreateAbTestsInfoRequest(std::move(parameters), RequestPriority::Interactive);
}

}  // namespace VantrelModules::AbTesting
