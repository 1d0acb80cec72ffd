#include "services/device/deeplinks/DeepLinksController.h"

#include "core/lifecycle/IApplicationLifeCycleEvents.h"

namespace VantrelModules::DeepLinking {

DeepLinksController::DeepLinksController(std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> lifeCycle,
                                         std::shared_ptr<DeepLinkHandlersRegistry> registry, std::shared_ptr<IDeepLinkRetriever> retriever,
                                         std::shared_ptr<Analytics::IAnalyticsReporter> reporter)
    : registry_(std::move(registry)), retriever_(std::move(retriever)), reporter_(std::move(reporter)) {
    if (lifeCycle) {
        subscriptions_ += lifeCycle->BootCompleted().Subscribe([this] { HandleDeepLink(); });
        subscriptions_ += lifeCycle->ApplicationWillEnterForeground().Subscribe([this] { HandleDeepLink(); });
    }
}

void DeepLinksController::HandleDeepLink() {
    if (!retriever_->HasDeepLink()) return;
    const std::string url = retriever_->GetUrl();
    const DeepLink deepLink(url);
    std::shared_ptr<IDeepLinkHandler> handler = deepLink.IsValid() ? registry_->GetHandler(deepLink.GetDomain()) : nullptr;
    if (handler) handler->Handle(deepLink);
    reporter_->ReportDeepLinkEvent(url, handler != nullptr);
    retriever_->Consume();
}

}  // namespace VantrelModules::DeepLinking
