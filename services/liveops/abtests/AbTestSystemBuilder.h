// Wires the A/B module: the stored state, analytics, listener registry, requests, the model with its
// new-session synchronizable, and the server-test side of request and response metadata.
#pragma once

#include <memory>
#include <string_view>

#include "core/bootstrap/ISystemBuilder.h"
#include "services/analytics/events/IAnalytics.h"
#include "services/liveops/abtests/AbTestModel.h"
#include "services/liveops/abtests/ServerAbTests.h"
#include "services/sync/settings/UserSettingsGetter.h"

namespace VantrelModules::AbTesting {

class AbTestSystem final : public Foundation::ISystem {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.AbTesting.AbTestSystem";
    static void Describe(core::reflection::Registry& registry);

    // Through which the game's tests reach the model.
    std::shared_ptr<IAbTestModel> abTestModel;
    // Kept for the run: the listener's subscription ends with it.
    std::shared_ptr<CloudMetaDataListener> cloudMetaDataListener;
};

class AbTestSystemBuilder final : public Foundation::SystemBuilderFor<AbTestSystem> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.AbTesting.AbTestSystemBuilder";
    // The synchronizable's priority among the Device-signed ones.
    static constexpr int kSynchronizationPriority = 0;
    static void Describe(core::reflection::Registry& registry);

    // The response events must outlive the system (the request core's result handler lives for the run).
    AbTestSystemBuilder(std::shared_ptr<Analytics::IAnalytics> analytics,
                        std::shared_ptr<VantrelCloud::TargetingParameters::ITargetingParametersHandler> targetingParametersHandler,
                        std::shared_ptr<VantrelCloud::RequestManagement::ICloudResponseEvents> cloudResponseEvents,
                        std::shared_ptr<VantrelCloud::RequestManagement::IRequestMetaDataDecoratorRegistry> requestMetaDataDecoratorRegistry,
                        std::shared_ptr<Vantrel::IUserSettingsGetterFactory> userSettingsGetterFactory,
                        std::shared_ptr<Api::IRequestFactory> requestFactory,
                        std::shared_ptr<CloudSynchronization::ICloudSynchronizer> cloudSynchronizer);

    std::shared_ptr<Foundation::ISystem> Build() override { return BuildSystem(); }
    // Loads the stored state now, so listeners built afterwards see the active tests at once.
    std::shared_ptr<AbTestSystem> BuildSystem();

private:
    std::shared_ptr<Analytics::IAnalytics> analytics;
    std::shared_ptr<VantrelCloud::TargetingParameters::ITargetingParametersHandler> targetingParametersHandler;
    std::shared_ptr<VantrelCloud::RequestManagement::ICloudResponseEvents> cloudResponseEvents;
    std::shared_ptr<VantrelCloud::RequestManagement::IRequestMetaDataDecoratorRegistry> requestMetaDataDecoratorRegistry;
    std::shared_ptr<Vantrel::IUserSettingsGetterFactory> userSettingsGetterFactory;
    std::shared_ptr<Api::IRequestFactory> requestFactory;
    std::shared_ptr<CloudSynchronization::ICloudSynchronizer> cloudSynchronizer;
};

}  // namespace VantrelModules::AbTesting
