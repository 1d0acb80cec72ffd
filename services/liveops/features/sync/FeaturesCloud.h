// The scheduled-features request of the game web service, and the cloud synchronizable that runs
// it in each new session and hands the answer to the feature manager.
#pragma once

#include <memory>

#include "services/liveops/features/manager/IFeatureManager.h"
#include "services/liveops/features/sync/SynchronizationData.h"
#include "services/sync/cloud/synchronizer/CloudSynchronizer.h"
#include "services/web/api/RequestFactory.h"
#include "services/web/request/setup/TargetingParameters.h"

namespace VantrelModules::FeatureManager {

class FeaturesCloud final : public IFeaturesCloud {
public:
    static constexpr const char* FailurePrefix = "Failed to get upcoming features: ";

    // Both required (std::invalid_argument).
    FeaturesCloud(std::shared_ptr<VantrelCloud::Api::IRequestFactory> requestFactory,
                  std::shared_ptr<VantrelCloud::TargetingParameters::ITargetingParametersHandler> targetingParametersHandler);

    // The body names, per registered handler, its type and metadata version, the targeting
    // parameters and the ids of every stored running instance. A successful answer fills the four
    // lists (an array the answer leaves out reads as empty); a failure sets only the error.
    Fibers::Coroutine RefreshFeatures(IFeatureManager& featureManager, SynchronizationDataPtr synchronizationData,
                                      std::function<void(const SynchronizationDataPtr&)> callback) override;

private:
    std::shared_ptr<VantrelCloud::Api::IRequestFactory> requestFactory_;
    std::shared_ptr<VantrelCloud::TargetingParameters::ITargetingParametersHandler> targetingParametersHandler_;
};

// The ids of every stored running instance, handler by handler in registration order.
std::vector<std::string> RunningInstanceIds(IFeatureManager& featureManager);

class FeatureSynchronization final : public CloudSynchronization::CloudSynchronizable<SynchronizationDataPtr> {
public:
    // All four required (std::invalid_argument). The synchronizer is held weakly: it holds this entry.
    FeatureSynchronization(std::shared_ptr<IFeaturesCloud> featuresCloud, std::shared_ptr<IFeatureManager> featureManager,
                           std::shared_ptr<IFeaturesObserver> featuresObserver,
                           std::shared_ptr<CloudSynchronization::ICloudSynchronizer> cloudSynchronizer);

    using CloudSynchronizable::OnNewData;
    using CloudSynchronizable::Synchronize;

    // Registers with the synchronizer at priority 0; `self` is this object.
    static void Register(const std::shared_ptr<FeatureSynchronization>& self);
    VantrelCloud::RequestManagement::AuthenticationMode GetAuthenticationMode() override {
        return VantrelCloud::RequestManagement::AuthenticationMode::Device;
    }
    CloudSynchronization::SynchronizationFrequency GetSynchronizationFrequency() override {
        return CloudSynchronization::SynchronizationFrequency::NewSession;
    }
    // The result holds the record after a successful request and stays empty after a failed one.
    Fibers::Coroutine Synchronize(Fibers::EnumeratorResult<SynchronizationDataPtr> result) override;
    void OnNewData(SynchronizationDataPtr synchronizationData) override;

private:
    std::shared_ptr<IFeaturesCloud> featuresCloud_;
    std::shared_ptr<IFeatureManager> featureManager_;
    std::shared_ptr<IFeaturesObserver> featuresObserver_;
    std::weak_ptr<CloudSynchronization::ICloudSynchronizer> cloudSynchronizer_;
};

}  // namespace VantrelModules::FeatureManager
