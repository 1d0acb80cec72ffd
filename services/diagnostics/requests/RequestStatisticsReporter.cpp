#include "services/diagnostics/requests/RequestStatisticsReporter.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "core/lifecycle/IApplicationLifeCycleEvents.h"
#include "core/reflection/ClassBuilder.h"
#include "runtime/json/NumberFormat.h"
#include "runtime/util/tools/RuntimeTools.h"
#include "services/analytics/events/EventClass.h"

namespace VantrelModules::VantrelRequestDiagnostics::RequestStatistics {

namespace Events {

namespace {
auto ExecutionMembers() {
    using Analytics::EventParamField;
    using E = RequestExecutionEvent;
    return std::make_tuple(EventParamField("Endpoint", &E::Endpoint), EventParamField("QueueTime", &E::QueueTime),
                           EventParamField("RequestId", &E::RequestId), EventParamField("ResponseSize", &E::ResponseSize),
                           EventParamField("RoundTripTime", &E::RoundTripTime), EventParamField("ServerExecutionTime", &E::ServerExecutionTime));
}
}  // namespace

RequestExecutionEvent::RequestExecutionEvent(double queueTime, double roundTripTime, std::string endpoint, int responseSize,
                                             std::string requestId, double serverExecutionTime)
    : Endpoint(std::move(endpoint)),
      QueueTime(queueTime),
      RequestId(std::move(requestId)),
      ResponseSize(responseSize),
      RoundTripTime(roundTripTime),
      ServerExecutionTime(serverExecutionTime) {}

std::vector<Analytics::EventParam> RequestExecutionEvent::Params() const { return Analytics::ListParams(*this, ExecutionMembers()); }

void RequestExecutionEvent::Describe(core::reflection::Registry& registry) {
    auto builder = registry.Class<RequestExecutionEvent>().Base<Analytics::BasicEvent>().Attribute(kRequestExecution);
    Analytics::DescribeEventParams(builder, ExecutionMembers());
}

}  // namespace Events

std::string RequestFilter::GetFormattedUrl(const std::string& url) { return url.substr(0, url.find('?')); }

RequestStatisticsReporter::RequestStatisticsReporter(std::shared_ptr<VantrelRequest::IRequestEvents> requestEvents_,
                                                     std::shared_ptr<Analytics::IAnalytics> analytics_,
                                                     std::shared_ptr<RuntimeTools::IVantrelDateTime> vantrelDateTime_,
                                                     std::shared_ptr<ILoggingPolicy> loggingPolicy_,
                                                     std::shared_ptr<IRequestFilter> requestFilter_,
                                                     std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> applicationLifeCycleEvents_)
    : requestEvents(std::move(requestEvents_)),
      analytics(std::move(analytics_)),
      vantrelDateTime(std::move(vantrelDateTime_)),
      loggingPolicy(std::move(loggingPolicy_)),
      requestFilter(std::move(requestFilter_)),
      applicationLifeCycleEvents(std::move(applicationLifeCycleEvents_)) {
    auto require = [](bool present, const char* what) {
        if (!present) throw std::invalid_argument(std::string("RequestStatisticsReporter needs ") + what);
    };
    require(requestEvents != nullptr, "the request events");
    require(analytics != nullptr, "the analytics");
    require(vantrelDateTime != nullptr, "the clock");
    require(loggingPolicy != nullptr, "the logging policy");
    require(requestFilter != nullptr, "the request filter");
    require(applicationLifeCycleEvents != nullptr, "the life-cycle events");
}

void RequestStatisticsReporter::Register() {
    // The handlers touch only this reporter, which owns the subscriptions.
    subscriptions += requestEvents->RequestEnteredQueue().Subscribe([this](std::string guid) { RequestEnteredQueue(guid); });
    subscriptions += requestEvents->RequestStarted().Subscribe([this](std::string guid) { RequestStarted(guid); });
    subscriptions += requestEvents->RequestCompleted().Subscribe(
        [this](std::string guid, std::shared_ptr<VantrelRequest::IWebRequest> request) { ReportRequestStatistics(guid, request, false); });
    subscriptions += requestEvents->RequestTimedOut().Subscribe(
        [this](std::string guid, std::shared_ptr<VantrelRequest::IWebRequest> request) { ReportRequestStatistics(guid, request, true); });
    subscriptions += applicationLifeCycleEvents->ApplicationWillEnterForeground().Subscribe([this] { ApplicationResume(); });
}

void RequestStatisticsReporter::RequestEnteredQueue(const std::string& guid) {
    RequestStatistics statistics;
    statistics.EnterQueueTime = vantrelDateTime->UtcNow();
    runningRequests[guid] = statistics;
}

void RequestStatisticsReporter::RequestStarted(const std::string& guid) {
    const auto found = runningRequests.find(guid);
    if (found != runningRequests.end()) found->second.RequestStartTime = vantrelDateTime->UtcNow();
}

double RequestStatisticsReporter::ParseServerExecutionTime(const std::string& value) {
    const std::optional<double> parsed = JSON::ParseDouble(value);
    if (!parsed || !std::isfinite(*parsed)) return -1;
    return *parsed;
}

void RequestStatisticsReporter::ReportRequestStatistics(const std::string& guid, const std::shared_ptr<VantrelRequest::IWebRequest>& webRequest,
                                                        bool timedOut) {
    const auto found = runningRequests.find(guid);
    if (found == runningRequests.end()) return;
    RequestStatistics& statistics = found->second;
    statistics.RequestCompleteTime = vantrelDateTime->UtcNow();
    if (loggingPolicy->ShouldLogEvent()) {
        const double queueTime = (statistics.RequestStartTime - statistics.EnterQueueTime).TotalMilliseconds();
        const double roundTripTime = (statistics.RequestCompleteTime - statistics.RequestStartTime).TotalMilliseconds();
        // A queue that hands over no request object still gets its timings reported, without URL or body.
        const std::string endpoint = webRequest ? requestFilter->GetFormattedUrl(webRequest->Url()) : std::string();
        std::string requestId = UNKNOWN_REQUEST_ID;
        double serverExecutionTime = -1;
        if (!timedOut && webRequest) {
            const VantrelRequest::Headers headers = webRequest->ResponseHeaders();
            if (const auto id = headers.find(REQUEST_ID_HEADER); id != headers.end()) requestId = id->second;
            if (const auto time = headers.find(RESPONSE_TIME_HEADER); time != headers.end()) serverExecutionTime = ParseServerExecutionTime(time->second);
        }
        const std::size_t bodySize = webRequest ? webRequest->Bytes().size() : 0;
        const int responseSize = bodySize > static_cast<std::size_t>(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                                                                        : static_cast<int>(bodySize);
        analytics->LogEvent(Events::RequestExecutionEvent(queueTime, roundTripTime, endpoint, responseSize, std::move(requestId), serverExecutionTime),
                            Analytics::IAnalytics::kNoTimestampOverride, std::nullopt);
    }
    // Found again: the analytics call may have reached back into the queue.
    runningRequests.erase(guid);
}

}  // namespace VantrelModules::VantrelRequestDiagnostics::RequestStatistics
