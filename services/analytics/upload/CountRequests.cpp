#include "services/analytics/upload/CountRequests.h"

#include "engine/web/WebRequest.h"
#include "services/device/bridges/ActivityManager.h"

#include <stdexcept>

namespace VantrelModules::Analytics {

CountUploadRequest::CountUploadRequest(std::string url_, std::string body_, std::shared_ptr<const IUploadHeadersBuilder> headersBuilder_,
                                       double timeoutSeconds_)
    : url(std::move(url_)), body(std::move(body_)), headersBuilder(std::move(headersBuilder_)), timeoutSeconds(timeoutSeconds_) {
    if (!headersBuilder) throw std::invalid_argument("CountUploadRequest needs a headers builder");
}

EventVerification::UploadResponse CountUploadRequest::GetResponse() const {
    return EventVerification::UploadResponse::ParseResponseText(responseText);
}

Fibers::Coroutine CountUploadRequest::Run() { return Send(shared_from_this()); }

Fibers::Coroutine CountUploadRequest::Send(std::shared_ptr<CountUploadRequest> self) {
    auto request = std::make_shared<engine::WebRequest>("POST", self->url);
    request->SetBody(self->body);
    for (auto& [name, value] : self->headersBuilder->ConfigureHTTPHeaders(self->body)) request->SetRequestHeader(std::move(name), std::move(value));
    request->SetTimeout(self->timeoutSeconds);
    request->SetRedirectLimit(0);
    struct DisposeOnExit {
        std::shared_ptr<engine::WebRequest> request;
        ~DisposeOnExit() { request->Dispose(); }
    } disposing{request};
    request->SendWebRequest();
    while (!request->isDone()) co_yield nullptr;
    self->errorMessage = request->error();
    if (self->errorMessage.empty()) self->responseText = request->text();
}

CountRequestFactory::CountRequestFactory(std::shared_ptr<const IUploadHeadersBuilder> headersBuilder_, std::shared_ptr<CollectorLoadBalancer> collectors_,
                                         std::string appId, double timeoutSeconds_)
    : headersBuilder(std::move(headersBuilder_)), collectors(std::move(collectors_)), path(CountPath, std::move(appId)), timeoutSeconds(timeoutSeconds_) {
    if (!headersBuilder || !collectors) throw std::invalid_argument("CountRequestFactory needs a headers builder and collectors");
}

std::shared_ptr<EventVerification::IUploadRequest> CountRequestFactory::CreateRequest(const EventVerification::EventCountPackage& package) {
    return std::make_shared<CountUploadRequest>(collectors->ActiveCollector() + path.GetPath(),
                                                package.ToJsonText(), headersBuilder, timeoutSeconds);
}

CollectorResetOnResume::CollectorResetOnResume(std::shared_ptr<CollectorLoadBalancers> balancers_) : balancers(std::move(balancers_)) {
    if (!balancers) throw std::invalid_argument("CollectorResetOnResume needs the balancers");
    resumed = DeviceUtils::ActivityManager::onResumeEvent().Subscribe([this] { balancers->Reset(); });
}

}  // namespace VantrelModules::Analytics
