// One call of one endpoint: the request keeps its parameters record and writes it only when it
// runs; the answer's result record is read from the answer's top level.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "runtime/json/JsonSerializer.h"
#include "runtime/json/JsonValue.h"
#include "services/web/records/ICloudDto.h"
#include "services/web/request/response/CloudResponse.h"
#include "services/web/request/runner/CloudRequestRunner.h"

namespace VantrelModules::VantrelCloud::Api {

using RequestManagement::AuthenticationMode;
using RequestManagement::RequestPriority;

// What every creation method returns: a request whose response holds the result record R.
template <class R>
using CloudRequestFor = std::shared_ptr<RequestManagement::CloudRequest<std::shared_ptr<R>>>;

template <class P, class R>
class EndpointRequest : public RequestManagement::CloudRequest<std::shared_ptr<R>> {
public:
    static constexpr const char* MissingParametersMessage =
        "A web-service request needs a parameters record; pass a NullParameters for none";

    EndpointRequest(std::shared_ptr<RequestManagement::ICloudRequestRunner> cloudRequestRunner,
                    std::shared_ptr<P> requestBody, RequestPriority requestPriority)
        : RequestManagement::CloudRequest<std::shared_ptr<R>>(std::move(cloudRequestRunner), JSON::JsonValue(),
                                                              requestPriority),
          requestBody(std::move(requestBody)) {}

    const std::shared_ptr<P>& RequestBody() const { return requestBody; }

protected:
    JSON::JsonValue WriteParameters() const override {
        // Without a record the body's keys would be missing unnoticed: refuse before anything is sent.
        if (!requestBody) throw std::logic_error(MissingParametersMessage);
        return JsonSerializer::ObjectToHashtable(requestBody);
    }

private:
    std::shared_ptr<P> requestBody;
};

}  // namespace VantrelModules::VantrelCloud::Api
