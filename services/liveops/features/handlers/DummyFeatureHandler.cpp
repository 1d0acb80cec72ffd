/*
 * Activates the features its host lists and permits on each feature-list update the constructor
 * subscribes to, and hands a dashboard removal straight back to the host as a deactivation.
 */
#include "services/liveops/features/handlers/DummyFeatureHandler.h"

#include <vector>

#include "core/reflection/Registry.h"
#include "services/liveops/features/handlers/FeatureHandlerAttributes.h"

namespace VantrelModules::FeatureManager {

void DummyFeatureHandler::Describe(core::reflection::Registry& registry) {
    registry.Class<DummyFeatureHandler>()
        .Implements<IFeatureTypeHandler>()
        .Attribute(DisplayNameAttribute{"Dummy"})
        .Attribute(VersionDescriptionAttribute{"This is a dummy description"});
}

// featureManager_ is set before the subscription exists, since the callback reads it through
// `this`; the handler must stay at one address while subscribed.
DummyFeatureHandler::DummyFeatureHandler(IFeatureHandlerHost& featureManager)
    : featureManager_(featureManager),
      listUpdated_(featureManager.OnFeatureListUpdated().Subscribe([this] { AttemptToActivateFeatures(); })) {}

void DummyFeatureHandler::AttemptToActivateFeatures() {
    // A copy: each activation may change the host's lists.
    const std::vector<std::shared_ptr<FeatureData>> available = featureManager_.GetAvailableFeatures(*this);
    // The host is asked right before each activation, so its answer for the second feature can
    // already reflect the first.
    for (const std::shared_ptr<FeatureData>& featureData : available)
        if (featureManager_.CanActivateFeature(*this, featureData)) featureManager_.ActivateFeature(*this, featureData);
}

void DummyFeatureHandler::FeatureRemovedFromDashboard(const std::shared_ptr<ActivatedFeatureInstanceData>& activatedFeatureInstanceData) {
    featureManager_.DeactivateFeature(*this, activatedFeatureInstanceData);
}

}  // namespace VantrelModules::FeatureManager
