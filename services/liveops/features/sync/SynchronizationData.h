// What one scheduled-features request carries to the feature manager, and the two faces that
// meet over it: the request side (IFeaturesCloud) and the manager as its receiver (IFeaturesObserver).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/fibers/Coroutine.h"
#include "services/liveops/features/data/FeatureData.h"

namespace VantrelModules::FeatureManager {

class IFeatureManager;

struct SynchronizationData {
    using FeatureList = std::vector<std::shared_ptr<FeatureData>>;

    // The ids reported as running when the request was made.
    std::vector<std::string> reportedRunningFeatureInstances;
    // None until a successful answer fills them.
    std::optional<FeatureList> cloudAvailableFeatures;
    std::optional<FeatureList> cloudUnavailableFeatures;
    std::optional<FeatureList> cloudUpcomingFeatures;
    std::optional<FeatureList> cloudUnsupportedFeatures;
    // Set only when the request failed.
    std::optional<std::string> cloudError;
};

using SynchronizationDataPtr = std::shared_ptr<SynchronizationData>;

class IFeaturesCloud {
public:
    virtual ~IFeaturesCloud() = default;
    // Runs the request once and fills `synchronizationData`; `callback` is called once, on success
    // and on failure, with that record. The manager and the record outlive the coroutine.
    [[nodiscard]] virtual Fibers::Coroutine RefreshFeatures(IFeatureManager& featureManager, SynchronizationDataPtr synchronizationData,
                                                            std::function<void(const SynchronizationDataPtr&)> callback) = 0;
};

class IFeaturesObserver {
public:
    virtual ~IFeaturesObserver() = default;
    virtual void OnReceiveFeaturesFromServer(const SynchronizationDataPtr& synchronizationData) = 0;
};

}  // namespace VantrelModules::FeatureManager
