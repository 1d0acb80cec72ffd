// A stand-in of the request core's runner for the catalogue's tests.
#pragma once

#include <string>
#include <vector>

#include "core/fibers/Coroutine.h"
#include "engine/scene/Event.h"
#include "runtime/json/JsonValue.h"
#include "services/web/request/runner/CloudRequestRunner.h"

namespace webapi_test {

namespace RM = VantrelModules::VantrelCloud::RequestManagement;
namespace JSON = VantrelModules::JSON;

// Hands each run's parameters back to the test and answers with a scripted body.
class RecordingRunner : public RM::ICloudRequestRunner {
public:
    struct Call {
        std::string endpoint;
        JSON::JsonValue body;
        RM::RequestPriority priority;
        RM::AuthenticationMode mode;
    };
    std::vector<Call> calls;
    std::string answer = R"({"returnCode":0,"errorInfo":"","time":1700000000})";

    engine::EventView<RM::RequestInfo> OnRequestStarted() override { return engine::EventView<RM::RequestInfo>(started); }
    engine::EventView<RM::ResponseInfo> OnHeadersReceived() override { return engine::EventView<RM::ResponseInfo>(headers); }
    Fibers::Coroutine ExecuteRequest(std::string endpoint, JSON::JsonValue cloudDto, RM::RequestPriority priority, RM::AuthenticationMode mode,
                                     RM::ResponseTarget target) override {
        calls.push_back({endpoint, cloudDto, priority, mode});
        std::shared_ptr<RM::ICloudResponse> response = target.makeResponse();
        Fibers::Coroutine filling = response->SetBody(answer);
        co_yield std::move(filling);
        target.result.Set(response);
    }

private:
    engine::Event<RM::RequestInfo> started;
    engine::Event<RM::ResponseInfo> headers;
};

}  // namespace webapi_test
