#include "services/device/deeplinks/DeepLinkingSystemBuilder.h"

#include "core/lifecycle/IApplicationLifeCycleEvents.h"
#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"
#include "services/analytics/events/IAnalytics.h"

namespace VantrelModules::DeepLinking {

std::shared_ptr<VantrelModules::Foundation::ISystem> DeepLinkingSystemBuilder::Build() {
    auto registry = std::make_shared<DeepLinkHandlersRegistry>();
    auto reporter = std::make_shared<Analytics::AnalyticsReporter>(analytics_);
    auto retriever = std::make_shared<DeepLinkRetrieverAndroid>();
    auto system = std::make_shared<DeepLinkSystem>();
    system->controller = std::make_shared<DeepLinksController>(lifeCycle_, registry, std::move(retriever), std::move(reporter));
    system->deepLinkHandlersRegistry = std::move(registry);
    return system;
}

void DeepLinkingSystemBuilder::Describe(core::reflection::Registry& registry) {
    registry.Class<DeepLinkSystem>()
        .Implements<VantrelModules::Foundation::ISystem>()
        .Field("deepLinkHandlersRegistry", &DeepLinkSystem::deepLinkHandlersRegistry);
    VantrelModules::Foundation::RegisterSystemBuilder<DeepLinkingSystemBuilder>(registry)
        .Constructor<std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents>, std::shared_ptr<VantrelModules::Analytics::IAnalytics>>();
}

void RegisterDeepLinkTypes(core::reflection::Registry& registry) {
    registry.Interface<IDeepLinkHandler>();
    registry.Interface<IDeepLinkHandlersRegistry>();
    registry.Class<DeepLinkHandlersRegistry>().Implements<IDeepLinkHandlersRegistry>();
    Analytics::DeepLinkEvent::Describe(registry);
    DeepLinkingSystemBuilder::Describe(registry);
}

}  // namespace VantrelModules::DeepLinking
