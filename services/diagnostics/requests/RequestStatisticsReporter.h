// Timings of the general request queue's requests: each tracked from entering the queue to its
// answer or time-out, and reported as "requestExecution" when the logging policy says so.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/Event.h"
#include "runtime/util/time/DateTime.h"
#include "services/analytics/events/BasicEvent.h"
#include "services/analytics/events/IAnalytics.h"
#include "services/web/request/queue/VantrelRequest.h"

namespace VantrelModules::ApplicationLifeCycle {
class IApplicationLifeCycleEvents;
}
namespace VantrelModules::RuntimeTools {
class IVantrelDateTime;
}

namespace VantrelModules::VantrelRequestDiagnostics {

class ILoggingPolicy {
public:
    virtual ~ILoggingPolicy() = default;
    virtual bool ShouldLogEvent() = 0;
};

}  // namespace VantrelModules::VantrelRequestDiagnostics

namespace VantrelModules::VantrelRequestDiagnostics::RequestStatistics::Events {

inline constexpr Analytics::VantrelAnalytics::EventAttribute kRequestExecution{"requestExecution", true};

class RequestExecutionEvent final : public Analytics::BasicEvent {
public:
    static constexpr std::string_view QualifiedName =
        "VantrelModules.VantrelRequestDiagnostics.RequestStatistics.Events.RequestExecutionEvent";
    static void Describe(core::reflection::Registry& registry);
    RequestExecutionEvent(double queueTime, double roundTripTime, std::string endpoint, int responseSize, std::string requestId,
                          double serverExecutionTime);

    Analytics::VantrelAnalytics::EventAttribute Attribute() const override { return kRequestExecution; }
    std::string_view Category() const override { return {}; }
    std::vector<Analytics::EventParam> Params() const override;

    // The request URL up to its first "?".
    Analytics::VantrelAnalytics::RequiredParam<std::string> Endpoint;
    // Milliseconds from entering the queue to being sent.
    Analytics::VantrelAnalytics::RequiredParam<double> QueueTime;
    // The answer's "requestId" header, or "Unknown".
    Analytics::VantrelAnalytics::RequiredParam<std::string> RequestId;
    // Bytes of the answer body.
    Analytics::VantrelAnalytics::RequiredParam<int> ResponseSize;
    // Milliseconds from being sent to the answer or the time-out.
    Analytics::VantrelAnalytics::RequiredParam<double> RoundTripTime;
    // The answer's "responseTime" header as a number, or -1.
    Analytics::VantrelAnalytics::RequiredParam<double> ServerExecutionTime;
};

}  // namespace VantrelModules::VantrelRequestDiagnostics::RequestStatistics::Events

namespace VantrelModules::VantrelRequestDiagnostics::RequestStatistics {

class IRequestFilter {
public:
    virtual ~IRequestFilter() = default;
    virtual std::string GetFormattedUrl(const std::string& url) = 0;
};

// The URL up to its first "?", or the whole URL.
class RequestFilter final : public IRequestFilter {
public:
    std::string GetFormattedUrl(const std::string& url) override;
};

class RequestStatisticsReporter {
public:
    static constexpr const char* UNKNOWN_REQUEST_ID = "Unknown";
    static constexpr const char* REQUEST_ID_HEADER = "requestId";
    static constexpr const char* RESPONSE_TIME_HEADER = "responseTime";

    struct RequestStatistics {
        // Each the zero date until set.
        runtime::util::DateTime EnterQueueTime;
        runtime::util::DateTime RequestStartTime;
        runtime::util::DateTime RequestCompleteTime;
    };

    // Throws std::invalid_argument naming a missing part. The reporter listens only after Register.
    RequestStatisticsReporter(std::shared_ptr<VantrelRequest::IRequestEvents> requestEvents, std::shared_ptr<Analytics::IAnalytics> analytics,
                              std::shared_ptr<RuntimeTools::IVantrelDateTime> vantrelDateTime, std::shared_ptr<ILoggingPolicy> loggingPolicy,
                              std::shared_ptr<IRequestFilter> requestFilter,
                              std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> applicationLifeCycleEvents);

    // Subscribes to the four request events and the return to the foreground; the subscriptions
    // end with the reporter.
    void Register();
    std::size_t GetNumberOfCurrentlyTrackedRequests() const { return runningRequests.size(); }

    // The "responseTime" header's value as a decimal number of milliseconds, or -1 for any other text.
    static double ParseServerExecutionTime(const std::string& value);

private:
    void RequestEnteredQueue(const std::string& guid);
    void RequestStarted(const std::string& guid);
    void ReportRequestStatistics(const std::string& guid, const std::shared_ptr<VantrelRequest::IWebRequest>& webRequest, bool timedOut);
    void ApplicationResume() { runningRequests.clear(); }

    std::shared_ptr<VantrelRequest::IRequestEvents> requestEvents;
    std::shared_ptr<Analytics::IAnalytics> analytics;
    std::shared_ptr<RuntimeTools::IVantrelDateTime> vantrelDateTime;
    std::shared_ptr<ILoggingPolicy> loggingPolicy;
    std::shared_ptr<IRequestFilter> requestFilter;
    std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> applicationLifeCycleEvents;
    std::map<std::string, RequestStatistics> runningRequests;
    engine::Subscriptions subscriptions;
};

}  // namespace VantrelModules::VantrelRequestDiagnostics::RequestStatistics
