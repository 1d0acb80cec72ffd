// Interfaces a handler may add to the feature-type contract; the manager tests for them at each use.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/util/time/TimeSpan.h"
#include "services/liveops/features/data/ActivatedFeatureInstanceData.h"
#include "services/liveops/features/data/FeatureData.h"
#include "services/liveops/features/data/FeatureNotificationSettings.h"

namespace VantrelModules::FeatureManager {

// Expiry notifications of running instances.
class IFeatureNotifications {
public:
    virtual ~IFeatureNotifications() = default;
    // Nothing when the feature's configuration has none.
    virtual std::optional<FeatureNotificationSettings> GetFeatureNotificationSettings() = 0;
    // The notification body for the moment `timeSpan` before the end.
    virtual std::string GetNotificationText(const runtime::util::TimeSpan& timeSpan,
                                            const std::shared_ptr<ActivatedFeatureInstanceData>& instanceData) = 0;
};

// A feature whose instances need asset bundles before they become available.
class IFeatureAssetBundleHandler {
public:
    virtual ~IFeatureAssetBundleHandler() = default;
    virtual std::vector<std::string> GetAssetBundles(const std::shared_ptr<FeatureData>& featureData) = 0;
    virtual void FeatureInstanceWasHidden(const std::shared_ptr<ActivatedFeatureInstanceData>& instanceData) = 0;
};

// A feature whose instances need files from URLs before they become available.
class IFeatureUrlFileHandler {
public:
    virtual ~IFeatureUrlFileHandler() = default;
    virtual std::vector<std::string> GetUrlsToCache(const std::shared_ptr<FeatureData>& featureData) = 0;
    virtual void FeatureInstanceWasHidden(const std::shared_ptr<ActivatedFeatureInstanceData>& instanceData) = 0;
};

// A single-instance feature that ends its previous instance when the merge brings a newer one.
class IEndPreviousFeature {
public:
    virtual ~IEndPreviousFeature() = default;
    virtual void EndPreviousInstanceOfFeature(const std::shared_ptr<ActivatedFeatureInstanceData>& activatedFeatureInstanceData) = 0;
};

}  // namespace VantrelModules::FeatureManager
