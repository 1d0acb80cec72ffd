// The feature manager as feature modules reach it, and the two smaller faces it also serves.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/reflection/Registry.h"
#include "engine/scene/Event.h"
#include "services/content/bundles/AssetBundleSystem.h"
#include "services/liveops/features/data/ActivatedFeatureInstanceData.h"
#include "services/liveops/features/data/FeatureCustomData.h"
#include "services/liveops/features/data/FeatureData.h"
#include "services/liveops/features/handlers/IFeatureTypeHandler.h"

namespace engine {
class Texture2D;
}

namespace VantrelModules::FeatureManager {

// A refusal is answered with null or false; the operations that assume one instance of a type
// throw std::logic_error on a handler that allows several, or when its type holds two or more.
class IFeatureManager {
public:
    using FeatureDataPtr = std::shared_ptr<FeatureData>;
    using InstancePtr = std::shared_ptr<ActivatedFeatureInstanceData>;
    using FeatureList = std::vector<FeatureDataPtr>;
    using InstanceList = std::vector<InstancePtr>;
    using HandlerPtr = std::shared_ptr<IFeatureTypeHandler>;

    virtual ~IFeatureManager() = default;

    // Raised at the end of every accepted feature-list update.
    virtual engine::EventView<> OnFeatureListUpdated() = 0;
    // Raised after an instance was stored and the settings were saved.
    virtual engine::EventView<InstancePtr> OnFeatureActivated() = 0;
    // Raised after an instance was removed and the settings were saved.
    virtual engine::EventView<InstancePtr> OnFeatureDeactivated() = 0;
    // The last server time received plus the device seconds since; 0 before any.
    virtual std::int32_t ServerTime() = 0;

    // The one ready running instance of a single-instance type; null for none or several.
    virtual InstancePtr GetActivatedFeature(IFeatureTypeHandler& featureTypeHandler) = 0;
    virtual InstancePtr GetActivatedFeature(IFeatureTypeHandler& featureTypeHandler, const std::string& id) = 0;
    // The one available feature of a single-instance type; null for none or several.
    virtual FeatureDataPtr GetAvailableFeature(IFeatureTypeHandler& featureTypeHandler) = 0;
    // The ready running instances in stored order; empty for an unregistered handler.
    virtual InstanceList GetActivatedFeatures(IFeatureTypeHandler& featureTypeHandler) = 0;
    virtual FeatureList GetAllCloudUpcomingFeatures() = 0;
    // The ids of ended instances: the list of the newest, then the permanent one.
    virtual std::vector<std::string> GetDeactivatedFeatureIds() = 0;
    virtual std::int32_t GetStabilizedTimeLeftToFeatureDurationEnd(const ActivatedFeatureInstanceData& state) = 0;
    // −1 without a running instance.
    virtual std::int32_t GetStabilizedTimeLeftToFeatureDurationEnd(IFeatureTypeHandler& featureTypeHandler) = 0;
    virtual std::int32_t GetTimeLeftToFeatureStart(const FeatureData& featureData) = 0;
    virtual std::int32_t GetStabilizedTimeLeftToFeatureActivationWindowClose(const FeatureData& featureData) = 0;
    // The available features of the handler's type, in list order; empty for an unregistered handler.
    virtual FeatureList GetAvailableFeatures(IFeatureTypeHandler& featureTypeHandler) = 0;
    virtual bool CanActivateFeature(IFeatureTypeHandler& featureTypeHandler) = 0;
    // std::invalid_argument ("featureData") for null.
    virtual bool CanActivateFeature(IFeatureTypeHandler& featureTypeHandler, const FeatureDataPtr& featureData) = 0;
    virtual bool CanActivateLocalFeature(IFeatureTypeHandler& featureTypeHandler) = 0;
    virtual bool HasActiveFeature(IFeatureTypeHandler& featureTypeHandler) = 0;
    // The first listed feature of the type that has not ended, whatever its times.
    virtual FeatureDataPtr GetFeature(IFeatureTypeHandler& featureTypeHandler) = 0;
    virtual FeatureDataPtr GetFeature(IFeatureTypeHandler& featureTypeHandler, const std::string& id) = 0;
    virtual InstancePtr ActivateFeature(IFeatureTypeHandler& featureTypeHandler) = 0;
    virtual InstancePtr ActivateFeature(IFeatureTypeHandler& featureTypeHandler, const FeatureDataPtr& featureData) = 0;
    // An instance the client makes for itself, running `duration` seconds from now.
    virtual InstancePtr ActivateLocalFeature(IFeatureTypeHandler& featureTypeHandler, std::int32_t duration) = 0;
    virtual bool ShouldDeactivateFeature(IFeatureTypeHandler& featureTypeHandler) = 0;
    // std::invalid_argument ("state") for null.
    virtual bool ShouldDeactivateFeature(IFeatureTypeHandler& featureTypeHandler, const InstancePtr& state) = 0;
    virtual void DeactivateFeature(IFeatureTypeHandler& featureTypeHandler) = 0;
    virtual void DeactivateFeature(IFeatureTypeHandler& featureTypeHandler, const InstancePtr& activatedInstanceData) = 0;

    // The feature's metadata as a U, made once per metadata table; null when it is not a U.
    template <class U>
    std::shared_ptr<U> GetFeatureInstanceMetaData(const FeatureDataPtr& featureData) {
        return std::dynamic_pointer_cast<U>(GetFeatureInstanceMetaDataObject(featureData, core::reflection::TypeOf<U>()));
    }
    // The object behind GetFeatureInstanceMetaData: `metaDataType` decodes a table met for the
    // first time. Null for a feature without metadata.
    virtual std::shared_ptr<FeatureMetaData> GetFeatureInstanceMetaDataObject(const FeatureDataPtr& featureData,
                                                                              const core::reflection::TypeInfo* metaDataType) = 0;
    // Null when the type has no record.
    virtual std::shared_ptr<FeatureTypeCustomData> GetFeatureTypeCustomData(IFeatureTypeHandler& featureTypeHandler) = 0;
    virtual std::shared_ptr<engine::Texture2D> LoadTextureFromCache(IFeatureTypeHandler& handler, const std::string& url) = 0;
    // The ready instances of every registered handler, in registration order.
    virtual InstanceList GetAllActivatedFeatures() = 0;
    virtual const std::vector<HandlerPtr>& GetAllFeatureHandlers() = 0;
    virtual InstanceList GetAllActivatedFeaturesUnfiltered() = 0;
    virtual Content::DownloadResult LoadAssetBundleFromCache(const std::string& assetBundleName) = 0;
    virtual void RegisterFeatureHandlers(const std::vector<HandlerPtr>& featureTypeHandlers) = 0;
    virtual void RegisterFeatureHandler(const HandlerPtr& featureTypeHandler) = 0;
};

// The scheduled and stored instances of a handler, without the readiness filter.
class IUnfilteredFeatures {
public:
    virtual ~IUnfilteredFeatures() = default;
    virtual IFeatureManager::FeatureList GetAvailableFeaturesForHandler(IFeatureTypeHandler& handler) = 0;
    // The stored list itself; null when the type has no record.
    virtual std::vector<std::shared_ptr<ActivatedFeatureInstanceData>>* GetActiveFeaturesForHandler(IFeatureTypeHandler& handler) = 0;
};

// The server's lists without the ended ids.
class ICloudFeatures {
public:
    virtual ~ICloudFeatures() = default;
    virtual IFeatureManager::FeatureList GetAllCloudAvailableFeatures() = 0;
    virtual IFeatureManager::FeatureList GetAllCloudUnavailableFeatures() = 0;
};

}  // namespace VantrelModules::FeatureManager
