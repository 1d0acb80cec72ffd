// The daily-count request over the collector requests: a signed POST of one count package to the
// active count endpoint followed by "/count/v2/" and the app id, behind the count uploader's
// request-factory port; and the reset of every collector choice at each return to the foreground.
#pragma once

#include "engine/scene/Event.h"
#include "services/analytics/counts/CountPackages.h"
#include "services/analytics/upload/CollectorRequests.h"

#include <memory>
#include <string>

namespace VantrelModules::Analytics {

// One count package on its way. Made by shared pointer; Run holds the request while it runs.
class CountUploadRequest final : public EventVerification::IUploadRequest, public std::enable_shared_from_this<CountUploadRequest> {
public:
    CountUploadRequest(std::string url, std::string body, std::shared_ptr<const IUploadHeadersBuilder> headersBuilder, double timeoutSeconds = 30.0);
    // The transport's or HTTP error text; empty when an answer came back.
    std::string GetErrorMessage() const override { return errorMessage; }
    // -10000 until an answer came back, and for one that is no object with a numeric "rc".
    EventVerification::UploadResponse GetResponse() const override;
    [[nodiscard]] Fibers::Coroutine Run() override;
    const std::string& Url() const { return url; }
    const std::string& Body() const { return body; }

private:
    [[nodiscard]] static Fibers::Coroutine Send(std::shared_ptr<CountUploadRequest> self);

    std::string url;
    std::string body;
    std::shared_ptr<const IUploadHeadersBuilder> headersBuilder;
    double timeoutSeconds;
    std::string errorMessage;
    std::string responseText;
};

class CountRequestFactory final : public EventVerification::IRequestFactory {
public:
    static constexpr const char* CountPath = "/count/v2/";
    // `collectors` is shared with CollectorLoadBalancers, which resets it on resume.
    CountRequestFactory(std::shared_ptr<const IUploadHeadersBuilder> headersBuilder, std::shared_ptr<CollectorLoadBalancer> collectors,
                        std::string appId, double timeoutSeconds = 30.0);
    std::shared_ptr<EventVerification::IUploadRequest> CreateRequest(const EventVerification::EventCountPackage& package) override;
    void FailoverToNextCollector() override { collectors->FailoverToNextCollector(); }
    const CollectorLoadBalancer& Collectors() const { return *collectors; }

private:
    std::shared_ptr<const IUploadHeadersBuilder> headersBuilder;
    std::shared_ptr<CollectorLoadBalancer> collectors;
    ServicePath path;
    double timeoutSeconds;
};

// Returns every registered collector choice to the user's endpoint each time the activity
// resumes, so that a failover lasts until then.
class CollectorResetOnResume {
public:
    explicit CollectorResetOnResume(std::shared_ptr<CollectorLoadBalancers> balancers);

private:
    std::shared_ptr<CollectorLoadBalancers> balancers;
    // Last: dropped before the balancers its handler uses.
    engine::Subscription resumed;
};

}  // namespace VantrelModules::Analytics
