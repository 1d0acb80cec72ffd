// The deep-link module's builder: the handlers registry (the build result), the analytics
// reporter, the Android retriever and the controller that ties them to the life cycle.
#pragma once

#include <memory>
#include <string_view>

#include "core/bootstrap/ISystem.h"
#include "core/bootstrap/ISystemBuilder.h"
#include "services/device/deeplinks/DeepLinksController.h"

namespace core::reflection {
class Registry;
}
namespace VantrelModules::Analytics {
class IAnalytics;
}

namespace VantrelModules::DeepLinking {

struct DeepLinkSystem : VantrelModules::Foundation::ISystem {
    static constexpr std::string_view QualifiedName = "VantrelModules.DeepLinking.DeepLinkSystem";
    std::shared_ptr<IDeepLinkHandlersRegistry> deepLinkHandlersRegistry;
    // Kept with the system for the whole run; not a build result.
    std::shared_ptr<DeepLinksController> controller;
};

class DeepLinkingSystemBuilder : public VantrelModules::Foundation::SystemBuilderFor<DeepLinkSystem> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.DeepLinking.DeepLinkingSystemBuilder";
    static void Describe(core::reflection::Registry& registry);

    DeepLinkingSystemBuilder(std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> lifeCycle,
                             std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics)
        : lifeCycle_(std::move(lifeCycle)), analytics_(std::move(analytics)) {}
    std::shared_ptr<VantrelModules::Foundation::ISystem> Build() override;

private:
    std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> lifeCycle_;
    std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics_;
};

// The registration function of the device_deeplinks library.
void RegisterDeepLinkTypes(core::reflection::Registry& registry);

}  // namespace VantrelModules::DeepLinking
