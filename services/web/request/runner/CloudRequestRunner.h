// The runner of every call to the game web service: the authentication check, the wait for the
// request's turn, one signed POST with a time-out by priority, the typed response, the result
// handling and one retry on a stale nonce, announced through two events.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/fibers/Coroutine.h"
#include "core/fibers/EnumeratorResult.h"
#include "engine/scene/Event.h"
#include "runtime/config/identity/InstallId.h"
#include "runtime/json/JsonValue.h"
#include "runtime/util/time/TimeSpan.h"
#include "services/web/request/auth/AuthenticationProviderRepository.h"
#include "services/web/request/envelope/CloudRequestConfiguration.h"
#include "services/web/request/envelope/RequestBuilder.h"
#include "services/web/request/response/CloudResponse.h"
#include "services/web/request/response/ResponseHandling.h"
#include "services/web/request/runner/RequestQueue.h"
#include "services/web/request/transport/CloudEngineWebRequest.h"

namespace VantrelModules::VantrelCloud::RequestManagement {

using WebRequestPtr = std::shared_ptr<RequestWrapper::ICloudEngineWebRequest>;

class RequestTimeoutSettings {
public:
    // Seconds per priority; a priority without an entry gets the Default one.
    std::map<RequestPriority, int> timeoutsInSeconds;
    runtime::util::TimeSpan GetTimeout(RequestPriority priority) const;
};

class ICloudRequestProcessor {
public:
    virtual ~ICloudRequestProcessor() = default;
    // One POST; `enumeratorResult` holds the finished request, or nothing when the time-out struck.
    [[nodiscard]] virtual Fibers::Coroutine Run(std::string url, std::string postData, HeaderList headers,
                                                RequestPriority requestPriority,
                                                Fibers::EnumeratorResult<WebRequestPtr> enumeratorResult) = 0;
};

class CloudRequestProcessor final : public ICloudRequestProcessor {
public:
    CloudRequestProcessor(RequestTimeoutSettings requestTimeoutSettings,
                          std::shared_ptr<RequestWrapper::ICloudEngineWebRequestFactory> webRequestFactory,
                          std::shared_ptr<IDateTime> dateTime);
    // The deadline counts from the send, not from entering the queue. The processor outlives the
    // coroutine (the set-up keeps it for the run).
    Fibers::Coroutine Run(std::string url, std::string postData, HeaderList headers, RequestPriority requestPriority,
                          Fibers::EnumeratorResult<WebRequestPtr> enumeratorResult) override;

private:
    RequestTimeoutSettings requestTimeoutSettings;
    std::shared_ptr<RequestWrapper::ICloudEngineWebRequestFactory> webRequestFactory;
    std::shared_ptr<IDateTime> dateTime;
};

class RequestInfo {
public:
    RequestInfo(std::string url, JSON::HashtablePtr body) : url(std::move(url)), body(std::move(body)) {}
    const std::string& Url() const { return url; }
    const JSON::HashtablePtr& Body() const { return body; }

private:
    std::string url;
    JSON::HashtablePtr body;
};

class ResponseInfo {
public:
    ResponseInfo(std::string url, std::shared_ptr<ICloudResponse> response, WebRequestPtr webRequest)
        : url(std::move(url)), response(std::move(response)), webRequest(std::move(webRequest)) {}
    const std::string& Url() const { return url; }
    const std::shared_ptr<ICloudResponse>& Response() const { return response; }
    const WebRequestPtr& WebRequest() const { return webRequest; }
    RequestManagement::ReturnCode ReturnCode() const;
    std::string Error() const;
    std::string ResponseBody() const;
    // Empty when the attempt timed out.
    JSON::HashtablePtr ResponseHeaders() const;

private:
    std::string url;
    std::shared_ptr<ICloudResponse> response;
    WebRequestPtr webRequest;
};

// Where a run leaves its answer: a factory of the caller's concrete response type and the box the
// filled response goes into (replaced by a retry's).
struct ResponseTarget {
    std::function<std::shared_ptr<ICloudResponse>()> makeResponse;
    Fibers::EnumeratorResult<std::shared_ptr<ICloudResponse>> result;

    template <class R>
    static ResponseTarget For() {
        return ResponseTarget{[] { return std::static_pointer_cast<ICloudResponse>(std::make_shared<CloudResponse<R>>()); }, {}};
    }
};

class ICloudRequestRunner {
public:
    virtual ~ICloudRequestRunner() = default;
    virtual engine::EventView<RequestInfo> OnRequestStarted() = 0;
    virtual engine::EventView<ResponseInfo> OnHeadersReceived() = 0;
    // When the coroutine has finished, `target.result` holds a filled response, whatever happened.
    // A provider missing for the mode or a duplicate body key raise std::logic_error on the caller's fiber.
    [[nodiscard]] virtual Fibers::Coroutine ExecuteRequest(std::string endpoint, JSON::JsonValue cloudDto,
                                                           RequestPriority requestPriority,
                                                           AuthenticationMode authenticationMode,
                                                           ResponseTarget target) = 0;
};

class CloudRequestRunner final : public ICloudRequestRunner {
public:
    static constexpr const char* AuthenticationUnavailableInfo = "Authentication unavailable, request aborted...";

    CloudRequestRunner(CloudRequestConfiguration cloudRequestConfiguration,
                       std::shared_ptr<IRequestBuilder> requestBuilder, std::shared_ptr<IRequestQueue> requestQueue,
                       std::shared_ptr<ICloudRequestResultHandler> cloudRequestResultHandler,
                       std::shared_ptr<IResponseFiller> responseFiller,
                       std::shared_ptr<AuthenticationProviding::IAuthenticationProviderRepository> authenticationProviderRepository,
                       std::shared_ptr<ICloudRequestProcessor> cloudRequestProcessor,
                       std::shared_ptr<InstallIdentification::IInstallId> installId);

    engine::EventView<RequestInfo> OnRequestStarted() override { return engine::EventView<RequestInfo>(onRequestStarted); }
    engine::EventView<ResponseInfo> OnHeadersReceived() override { return engine::EventView<ResponseInfo>(onHeadersReceived); }

    // The runner outlives the coroutine: the set-up keeps it for the whole run.
    Fibers::Coroutine ExecuteRequest(std::string endpoint, JSON::JsonValue cloudDto, RequestPriority requestPriority,
                                     AuthenticationMode authenticationMode, ResponseTarget target) override;

    // The base URL and the path joined by exactly one "/".
    std::string BuildUrl(std::string_view endpoint) const;

private:
    bool IsAuthenticationAvailable(AuthenticationMode mode);
    Fibers::Coroutine HandleAuthenticationUnavailable(std::string endpoint, AuthenticationMode mode, ResponseTarget target);
    Fibers::Coroutine RunRequestAndDoRetries(std::string endpoint, JSON::JsonValue cloudDto, RequestPriority priority,
                                             AuthenticationMode mode, ResponseTarget target,
                                             Fibers::EnumeratorResult<RequestQueueData> queueData);
    Fibers::Coroutine FillResponseObject(WebRequestPtr webRequest, ResponseTarget target,
                                         std::optional<std::string> additionalInfo);
    static bool ShouldRetry(const ICloudResponse& response, int attempt);
    void SetInstallId(const WebRequestPtr& webRequest);

    engine::Event<RequestInfo> onRequestStarted;
    engine::Event<ResponseInfo> onHeadersReceived;
    CloudRequestConfiguration cloudRequestConfiguration;
    std::shared_ptr<IRequestBuilder> requestBuilder;
    std::shared_ptr<IRequestQueue> requestQueue;
    std::shared_ptr<ICloudRequestResultHandler> cloudRequestResultHandler;
    std::shared_ptr<IResponseFiller> responseFiller;
    std::shared_ptr<AuthenticationProviding::IAuthenticationProviderRepository> authenticationProviderRepository;
    std::shared_ptr<ICloudRequestProcessor> cloudRequestProcessor;
    std::shared_ptr<InstallIdentification::IInstallId> installId;
};

// One call of an endpoint, run once: `R` is the endpoint's result record.
template <class R>
class CloudRequest {
public:
    static constexpr const char* AlreadyExecutedMessage =
        "This request has already been executed. Create a new instance to run another request!";

    CloudRequest(std::shared_ptr<ICloudRequestRunner> cloudRequestRunner, JSON::JsonValue parametersBody,
                 RequestPriority requestPriority)
        : cloudRequestRunner(std::move(cloudRequestRunner)), parametersBody(std::move(parametersBody)),
          requestPriority(requestPriority) {}
    virtual ~CloudRequest() = default;

    virtual std::string Endpoint() const = 0;
    virtual AuthenticationMode GetAuthenticationMode() const = 0;
    RequestPriority GetRequestPriority() const { return requestPriority; }
    void SetRequestPriority(RequestPriority priority) { requestPriority = priority; }

    // Throws std::logic_error at once on a second call; the first run goes on unaffected.
    [[nodiscard]] Fibers::Coroutine Execute() {
        if (result) throw std::logic_error(AlreadyExecutedMessage);
        result.emplace(ResponseTarget::For<R>());
        return cloudRequestRunner->ExecuteRequest(Endpoint(), WriteParameters(), requestPriority,
                                                  GetAuthenticationMode(), *result);
    }

    // The filled response once Execute() has finished; nothing before.
    std::shared_ptr<CloudResponse<R>> GetResponse() const {
        if (!result) return nullptr;
        return std::dynamic_pointer_cast<CloudResponse<R>>(result->result.value());
    }

protected:
    // The body's parameter keys, taken when the request runs; a request that keeps its record
    // writes it here, so a change made after creation is sent.
    virtual JSON::JsonValue WriteParameters() const { return parametersBody; }

private:
    std::shared_ptr<ICloudRequestRunner> cloudRequestRunner;
    JSON::JsonValue parametersBody;
    std::optional<ResponseTarget> result;
    RequestPriority requestPriority;
};

}  // namespace VantrelModules::VantrelCloud::RequestManagement
