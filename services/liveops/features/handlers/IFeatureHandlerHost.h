// What the built-in handlers call on the feature manager.
#pragma once

#include <memory>
#include <vector>

#include "engine/scene/Event.h"
#include "services/liveops/features/data/ActivatedFeatureInstanceData.h"
#include "services/liveops/features/data/FeatureData.h"
#include "services/liveops/features/handlers/IFeatureTypeHandler.h"

namespace VantrelModules::FeatureManager {

// Port: filled by FeatureManager (services/liveops/features/manager/FeatureManager.h); stand-in: tests/services/liveops/features/FeatureFakes.h (FakeFeatureHandlerHost).
// The manager owns the handlers it hosts and outlives them.
class IFeatureHandlerHost {
public:
    virtual ~IFeatureHandlerHost() = default;
    // Raised after every feature-list update.
    virtual engine::EventView<> OnFeatureListUpdated() = 0;
    // The available features of the handler's type, in list order.
    virtual std::vector<std::shared_ptr<FeatureData>> GetAvailableFeatures(IFeatureTypeHandler& handler) = 0;
    virtual bool CanActivateFeature(IFeatureTypeHandler& handler, const std::shared_ptr<FeatureData>& featureData) = 0;
    virtual std::shared_ptr<ActivatedFeatureInstanceData> ActivateFeature(IFeatureTypeHandler& handler,
                                                                          const std::shared_ptr<FeatureData>& featureData) = 0;
    virtual void DeactivateFeature(IFeatureTypeHandler& handler, const std::shared_ptr<ActivatedFeatureInstanceData>& instance) = 0;
};

}  // namespace VantrelModules::FeatureManager
