// The module's two requests to the game web service: the player's tests ("/game/v1/ab-tests/get")
// and the details of the active ones ("/game/v1/ab-tests/info"), each built from the state at the
// moment of the call.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "services/liveops/abtests/AbTestListenerRegistry.h"
#include "services/liveops/abtests/PersistableStateHandler.h"
#include "services/web/api/RequestFactory.h"
#include "services/web/request/setup/TargetingParameters.h"

namespace VantrelModules::AbTesting {

namespace Api = VantrelCloud::Api;

class IRequestFactory {
public:
    virtual ~IRequestFactory() = default;
    // Priority Default; "running" the active tests' ids in stored order, "supportedHashes" the
    // registered type ids in registration order, "targetingParameters" those of the moment.
    virtual Api::CloudRequestFor<Api::AbTestsGetResult> GetAbTestsRequest() = 0;
    // Priority Interactive; "ids" the active tests' ids, "fields" as given.
    virtual Api::CloudRequestFor<Api::AbTestsInfoResult> GetAbTestsInfoRequest(std::vector<std::string> fields) = 0;
};

class RequestFactory final : public IRequestFactory {
public:
    // Throws std::invalid_argument for any none.
    RequestFactory(std::shared_ptr<VantrelCloud::TargetingParameters::ITargetingParametersHandler> targetingParametersHandler,
                   std::shared_ptr<IPersistableStateHandler> persistableStateHandler,
                   std::shared_ptr<IAbTestListenerRegistry> abTestListenerRegistry,
                   std::shared_ptr<Api::IRequestFactory> requestFactory);

    Api::CloudRequestFor<Api::AbTestsGetResult> GetAbTestsRequest() override;
    Api::CloudRequestFor<Api::AbTestsInfoResult> GetAbTestsInfoRequest(std::vector<std::string> fields) override;

private:
    std::vector<std::string> RunningIds();

    std::shared_ptr<VantrelCloud::TargetingParameters::ITargetingParametersHandler> targetingParametersHandler;
    std::shared_ptr<IPersistableStateHandler> persistableStateHandler;
    std::shared_ptr<IAbTestListenerRegistry> abTestListenerRegistry;
    std::shared_ptr<Api::IRequestFactory> requestFactory;
};

}  // namespace VantrelModules::AbTesting
