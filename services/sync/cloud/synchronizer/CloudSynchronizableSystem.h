// The synchronizer's place in the start-up composition: every module that asks for the
// synchronizer gets the analytics decorator; the screen changes get the data distributor.
#pragma once

#include <memory>
#include <string_view>

#include "core/bootstrap/ISystemBuilder.h"
#include "core/reflection/fwd.h"
#include "services/sync/cloud/synchronizer/CloudSynchronizer.h"
#include "services/sync/cloud/synchronizer/SynchronizationAnalytics.h"

namespace VantrelModules::CloudSynchronization {

// Three ways into one connected set of objects: synchronizables are registered and runs started
// through the first, buffered results are handed out through the second, and the third tells when
// a run begins and ends. The pointers are null until BuildSystem sets them.
class CloudSynchronizableSystem final : public Foundation::ISystem {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.CloudSynchronization.CloudSynchronizableSystem";
    static void Describe(core::reflection::Registry& registry);

    std::shared_ptr<ICloudSynchronizer> cloudSynchronizer;  // the decorator
    // Works on the buffer that the synchronizer fills; results of entries that need authentication
    // wait there until Deliver is called.
    std::shared_ptr<ICloudSynchronizableDataDistributor> cloudSynchronizableDataDistributor;
    // A run turned away because another is in progress or the network is unreachable raises
    // neither event.
    std::shared_ptr<ISynchronizationEvents> synchronizationEvents;  // the inner runner
};

class CloudSynchronizableSystemBuilder final : public Foundation::SystemBuilderFor<CloudSynchronizableSystem> {
public:
    static constexpr std::string_view QualifiedName =
        "VantrelModules.CloudSynchronization.CloudSynchronizableSystemBuilder";
    static void Describe(core::reflection::Registry& registry);

    CloudSynchronizableSystemBuilder(
        std::shared_ptr<VantrelCloud::AuthenticationProviding::IAuthenticationProviderRepository>
            authenticationProviderRepository,
        std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics,
        std::shared_ptr<RuntimeTools::Wrappers::IEngineApplication> engineApplication)
        : authenticationProviderRepository(std::move(authenticationProviderRepository)),
          analytics(std::move(analytics)), engineApplication(std::move(engineApplication)) {}

    // Forwards to BuildSystem, which makes a fresh set of objects each time. Calling both gives
    // two unrelated systems, and a synchronizable registered in one is unknown to the other.
    std::shared_ptr<Foundation::ISystem> Build() override;
    // The same, typed.
    std::shared_ptr<CloudSynchronizableSystem> BuildSystem();

private:
    // Copied, not moved, into the objects being built, so these fields stay filled after a build.
    std::shared_ptr<VantrelCloud::AuthenticationProviding::IAuthenticationProviderRepository>
        authenticationProviderRepository;
    std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics;
    std::shared_ptr<RuntimeTools::Wrappers::IEngineApplication> engineApplication;
};

}  // namespace VantrelModules::CloudSynchronization
