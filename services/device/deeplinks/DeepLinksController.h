// Takes the pending link from the platform when boot completes and on every return to the
// foreground, hands it to its domain's handler, logs it and consumes it.
#pragma once

#include <memory>

#include "engine/scene/Event.h"
#include "services/device/deeplinks/DeepLinkAnalytics.h"
#include "services/device/deeplinks/DeepLinkHandlersRegistry.h"
#include "services/device/deeplinks/DeepLinkRetriever.h"

namespace VantrelModules::ApplicationLifeCycle {
class IApplicationLifeCycleEvents;
}

namespace VantrelModules::DeepLinking {

class DeepLinksController {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.DeepLinking.DeepLinksController";
    DeepLinksController(std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> lifeCycle,
                        std::shared_ptr<DeepLinkHandlersRegistry> registry, std::shared_ptr<IDeepLinkRetriever> retriever,
                        std::shared_ptr<Analytics::IAnalyticsReporter> reporter);

    void HandleDeepLink();

private:
    std::shared_ptr<DeepLinkHandlersRegistry> registry_;
    std::shared_ptr<IDeepLinkRetriever> retriever_;
    std::shared_ptr<Analytics::IAnalyticsReporter> reporter_;
    engine::Subscriptions subscriptions_;
};

}  // namespace VantrelModules::DeepLinking
