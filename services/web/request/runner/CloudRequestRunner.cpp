/*
 * Carries a call from its authentication check to a filled response, as coroutines that yield a
 * child coroutine and go on when it has finished. Children hand back results through shared boxes:
 * the queue place, the finished web request and the response. An empty web request box means the
 * time-out struck, and the null request then travels on through filling and the events. Each
 * attempt builds, sends, fills, announces and handles in that order, since a retry relies on the
 * state the handling of the first answer left behind.
 */
#include "services/web/request/runner/CloudRequestRunner.h"

#include "core/logging/Log.h"
#include "core/logging/ILogCategory.h"
#include "services/web/request/auth/RequestInterception.h"

namespace VantrelModules::VantrelCloud::RequestManagement {

namespace {
const VantrelLogging::NamedLogCategory kLogCategory{CloudRequestResultHandler::LogCategoryName};
}  // namespace

// With only Default = 10 in the map, every priority gets 10 seconds. Without a Default entry
// either, the result is 0 seconds, and the processor then gives up at its first check unless the
// answer is already in.
runtime::util::TimeSpan RequestTimeoutSettings::GetTimeout(RequestPriority priority) const {
    auto it = timeoutsInSeconds.find(priority);
    if (it == timeoutsInSeconds.end()) it = timeoutsInSeconds.find(RequestPriority::Default);
    return runtime::util::TimeSpan::FromSeconds(it == timeoutsInSeconds.end() ? 0 : it->second);
}

CloudRequestProcessor::CloudRequestProcessor(RequestTimeoutSettings requestTimeoutSettings,
                                             std::shared_ptr<RequestWrapper::ICloudEngineWebRequestFactory> webRequestFactory,
                                             std::shared_ptr<IDateTime> dateTime)
    : requestTimeoutSettings(std::move(requestTimeoutSettings)), webRequestFactory(std::move(webRequestFactory)),
      dateTime(std::move(dateTime)) {}

// Polls the transfer once per resume until it is done or the deadline is reached. With a start at
// 12:00:00 and 10 seconds allowed, a check at exactly 12:00:10 already counts as timed out. The
// strings and headers are taken by value because the coroutine can outlive the caller's own
// copies.
Fibers::Coroutine CloudRequestProcessor::Run(std::string url, std::string postData, HeaderList headers,
                                             RequestPriority requestPriority,
                                             Fibers::EnumeratorResult<WebRequestPtr> enumeratorResult) {
    const runtime::util::DateTime deadline = dateTime->UtcNow().Add(requestTimeoutSettings.GetTimeout(requestPriority));
    WebRequestPtr webRequest = webRequestFactory->Create(url, postData, headers);
    // Disposed however the coroutine ends: a fiber terminated mid-flight abandons the transfer too,
    // instead of leaving it running with nobody to read it.
    struct DisposeOnExit {
        WebRequestPtr webRequest;
        ~DisposeOnExit() { webRequest->Dispose(); }
    } disposing{webRequest};
    webRequest->Send();
    bool done = false;
    while (true) {
        // Done first: an answer that is in by the time of the check counts even past the deadline.
        done = webRequest->IsDone();
        if (done || dateTime->UtcNow() >= deadline) break;
        // Gives control back between two polls; without it the loop would block everything else on
        // this thread.
        co_yield nullptr;
    }
    // Ends the transfer before the result is handed out. The guard calls Dispose again when the
    // coroutine ends, so Dispose must bear a second call, and the headers must stay readable after
    // it.
    webRequest->Dispose();
    if (done) enumeratorResult.Set(webRequest);
}

// A missing response reads as UnexpectedError, not as a success. The enum needs its namespace in
// the body because this method's name hides it inside the class.
ReturnCode ResponseInfo::ReturnCode() const {
    return response ? response->GetReturnCode() : RequestManagement::ReturnCode::UnexpectedError;
}

std::string ResponseInfo::Error() const { return response ? response->GetErrorInfo() : std::string(); }

std::string ResponseInfo::ResponseBody() const { return response ? response->Body() : std::string(); }

// Builds a new table on each call, so a listener changing it affects neither the request nor other
// listeners.
JSON::HashtablePtr ResponseInfo::ResponseHeaders() const {
    auto table = JSON::Hashtable::Make();
    if (webRequest) {
        for (const auto& [name, value] : webRequest->GetResponseHeaders()) table->set(name, JSON::JsonValue(value));
    }
    return table;
}

CloudRequestRunner::CloudRequestRunner(
    CloudRequestConfiguration cloudRequestConfiguration, std::shared_ptr<IRequestBuilder> requestBuilder,
    std::shared_ptr<IRequestQueue> requestQueue, std::shared_ptr<ICloudRequestResultHandler> cloudRequestResultHandler,
    std::shared_ptr<IResponseFiller> responseFiller,
    std::shared_ptr<AuthenticationProviding::IAuthenticationProviderRepository> authenticationProviderRepository,
    std::shared_ptr<ICloudRequestProcessor> cloudRequestProcessor,
    std::shared_ptr<InstallIdentification::IInstallId> installId)
    : cloudRequestConfiguration(std::move(cloudRequestConfiguration)), requestBuilder(std::move(requestBuilder)),
      requestQueue(std::move(requestQueue)), cloudRequestResultHandler(std::move(cloudRequestResultHandler)),
      responseFiller(std::move(responseFiller)),
      authenticationProviderRepository(std::move(authenticationProviderRepository)),
      cloudRequestProcessor(std::move(cloudRequestProcessor)), installId(std::move(installId)) {}

Fibers::Coroutine CloudRequestRunner::ExecuteRequest(std::string endpoint, JSON::JsonValue cloudDto,
                                                     RequestPriority requestPriority,
                                                     AuthenticationMode authenticationMode, ResponseTarget target) {
    VantrelLogging::Log::Info(kLogCategory, [&] {
        return "Starting request for '" + endpoint + "' with priority '" + VantrelRequest::ToString(requestPriority) + "'";
    });
    // Checked before queueing, so a refused request never takes a place, and an exception from the
    // provider lookup leaves none to free.
    if (!IsAuthenticationAvailable(authenticationMode)) {
        Fibers::Coroutine aborted = HandleAuthenticationUnavailable(endpoint, authenticationMode, target);
        co_yield std::move(aborted);
        co_return;
    }
    // The place is held until the whole request, retry included, has finished or its fiber ends.
    Fibers::EnumeratorResult<RequestQueueData> queueData;
    std::shared_ptr<IRequestQueue> queue = requestQueue;
    // Captures the box, not its value, because the place is only written during the wait below.
    // Holding the queue itself keeps the handler independent of the runner's lifetime.
    Fibers::OnExitHandler releasePlace = [queue, queueData] { queue->RequestDone(queueData.value()); };
    // Registered before the wait, so a fiber ended while still queueing also reports to the queue.
    co_yield Fibers::OnExit(std::move(releasePlace));

    VantrelLogging::Log::Info(kLogCategory, [&] {
        return "Request '" + endpoint + "' entering queue with priority '" + VantrelRequest::ToString(requestPriority) + "'";
    });
    Fibers::Coroutine waiting = queue->WaitForTurn(requestPriority, queueData);
    co_yield std::move(waiting);
    VantrelLogging::Log::Info(kLogCategory, [&] {
        return "Request '" + endpoint + "' completed queue with priority '" + VantrelRequest::ToString(requestPriority) + "'";
    });
    Fibers::Coroutine attempts =
        RunRequestAndDoRetries(endpoint, cloudDto, requestPriority, authenticationMode, target, queueData);
    co_yield std::move(attempts);
}

// None returns before the repository is asked, so that mode needs no provider.
bool CloudRequestRunner::IsAuthenticationAvailable(AuthenticationMode mode) {
    if (mode == AuthenticationMode::None) return true;
    return authenticationProviderRepository->GetAuthenticationProvider(mode)->IsAvailable();
}

// Fills the response without a web request; the info text is what tells this case from a time-out.
// No event is raised and the result handler is not called.
Fibers::Coroutine CloudRequestRunner::HandleAuthenticationUnavailable(std::string endpoint, AuthenticationMode mode,
                                                                      ResponseTarget target) {
    VantrelLogging::Log::Warning(kLogCategory, [&] {
        return "Authentication unavailable for endpoint '" + endpoint + "'. '" + ToString(mode) +
               "' is required for this endpoint!";
    });
    Fibers::Coroutine filling = FillResponseObject(nullptr, target, std::string(AuthenticationUnavailableInfo));
    co_yield std::move(filling);
}

// Makes one or two attempts while holding the same queue place. The response of the last attempt
// is the one left in the target.
Fibers::Coroutine CloudRequestRunner::RunRequestAndDoRetries(std::string endpoint, JSON::JsonValue cloudDto,
                                                             RequestPriority priority, AuthenticationMode mode,
                                                             ResponseTarget target,
                                                             Fibers::EnumeratorResult<RequestQueueData> queueData) {
    // A programming error raised here leaves this coroutine's fiber stopped, not ended, so its exit
    // handler would never free the place: free it first, or every later request of the priority waits.
    std::shared_ptr<IRequestQueue> queue = requestQueue;
    // Wraps only steps that run through without yielding. The exception is passed on after the
    // place is freed, so the caller still sees it.
    auto releasingOnThrow = [&queue, &queueData](auto&& step) {
        try {
            return step();
        } catch (...) {
            queue->RequestDone(queueData.value());
            throw;
        }
    };
    for (int attempt = 0;; ++attempt) {
        const std::string url = BuildUrl(endpoint);
        JSON::HashtablePtr body;
        std::string postData;
        HeaderList headers;
        releasingOnThrow([&] {
            // A fresh body each attempt: a new cnonce and the nonce stored last.
            body = requestBuilder->GetRequestBody(cloudDto, endpoint);
            postData = requestBuilder->GetPostData(body);
            headers = requestBuilder->GetHeaders(mode, endpoint, body);
            // Raised for each attempt, before sending. The post data and headers are already made,
            // so a listener that changes the shared body table does not change what is sent.
            onRequestStarted.Invoke(RequestInfo(url, body));
        });

        Fibers::EnumeratorResult<WebRequestPtr> webBox;
        Fibers::Coroutine sending = cloudRequestProcessor->Run(url, std::move(postData), std::move(headers), priority, webBox);
        co_yield std::move(sending);
        // Null after a time-out; the code below passes it on as it is.
        WebRequestPtr webRequest = webBox.value();
        SetInstallId(webRequest);

        Fibers::Coroutine filling = FillResponseObject(webRequest, target, std::nullopt);
        co_yield std::move(filling);
        // The target was passed by value, but its copies share one result box, so the response set
        // by the child is visible here.
        std::shared_ptr<ICloudResponse> response = target.result.value();
        releasingOnThrow([&] { onHeadersReceived.Invoke(ResponseInfo(url, response, webRequest)); });
        VantrelLogging::Log::Info(kLogCategory, [&] {
            if (response->WasSuccessful())
                return "Request '" + endpoint + "' completed with success, response return code: '" +
                       ToString(response->GetReturnCode()) + "'";
            return "Request '" + endpoint + "' completed with failure, response return code: '" +
                   ToString(response->GetReturnCode()) + "', error: '" + response->GetErrorInfo() + "'";
        });
        // Must stay ahead of the retry: the handler takes in the nonce an answer brings, and the
        // next body is built from the stored one.
        releasingOnThrow([&] { cloudRequestResultHandler->HandleResponse(*response, endpoint); });
        if (!ShouldRetry(*response, attempt)) break;
        VantrelLogging::Log::Info(kLogCategory, [&] { return "Retrying request " + endpoint; });
    }
}

// Makes a new response object per attempt and puts it in the box only once it is filled, so a
// reader never gets a half-filled one and a retry starts without leftovers.
Fibers::Coroutine CloudRequestRunner::FillResponseObject(WebRequestPtr webRequest, ResponseTarget target,
                                                         std::optional<std::string> additionalInfo) {
    std::shared_ptr<ICloudResponse> response = target.makeResponse();
    Fibers::Coroutine filling = responseFiller->FillResponse(response, std::move(webRequest), std::move(additionalInfo));
    co_yield std::move(filling);
    target.result.Set(response);
}

// Attempts count from 0. The nonce error (-11) on attempt 0 gives a second try; the same error on
// attempt 1 stops the loop, and the caller receives that failure.
bool CloudRequestRunner::ShouldRetry(const ICloudResponse& response, int attempt) {
    return response.GetReturnCode() == ReturnCode::AuthenticationFailedInvalidNonce && attempt == 0;
}

// "base//" and "/a/b/" give "base/a/b/": only the slashes at the joint are trimmed. An empty
// endpoint gives "base/".
std::string CloudRequestRunner::BuildUrl(std::string_view endpoint) const {
    std::string base = cloudRequestConfiguration.Host();
    while (!base.empty() && base.back() == '/') base.pop_back();
    while (!endpoint.empty() && endpoint.front() == '/') endpoint.remove_prefix(1);
    return base + "/" + std::string(endpoint);
}

// Once an id is set, later answers are no longer looked at, so this path never replaces an
// existing id.
void CloudRequestRunner::SetInstallId(const WebRequestPtr& webRequest) {
    if (installId->IsSet()) return;
    RequestInterception::SetInstallIdFromHeaderCommand(installId).Execute(webRequest);
}

}  // namespace VantrelModules::VantrelCloud::RequestManagement
