/*
 * Registers the handler's class and drives activation and withdrawal through the feature manager,
 * passing itself as the handler with each call and keeping no list of its own.
 */
#include "game/boot/glue/DummyFadeToBlackFeatureHandler.h"

#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"
#include "services/liveops/features/handlers/FeatureHandlerAttributes.h"

#include <vector>

namespace Fablewick {

namespace fm = VantrelModules::FeatureManager;

void DummyFadeToBlackFeatureHandler::Describe(core::reflection::Registry& registry) {
    registry.Class<DummyFadeToBlackFeatureHandler>()
        .Implements<fm::IFeatureTypeHandler>()
        .Attribute(fm::DisplayNameAttribute{"DummyFadeToBlack"})
        .Attribute(fm::VersionDescriptionAttribute{"This is a dummy feature triggered on fade to black"});
}

void DummyFadeToBlackFeatureHandler::FadeToBlack() {
    // A copy: each activation may change the manager's lists.
    const std::vector<std::shared_ptr<fm::FeatureData>> available = featureManager_.GetAvailableFeatures(*this);
    // Permission is asked just before each activation, not for the whole list beforehand, so an
    // activation can rule out a later feature in the same pass. The copied shared pointers keep
    // the features alive meanwhile.
    for (const std::shared_ptr<fm::FeatureData>& featureData : available)
        if (featureManager_.CanActivateFeature(*this, featureData)) featureManager_.ActivateFeature(*this, featureData);
}

void DummyFadeToBlackFeatureHandler::FeatureRemovedFromDashboard(const std::shared_ptr<fm::ActivatedFeatureInstanceData>& activatedFeatureInstanceData) {
    featureManager_.DeactivateFeature(*this, activatedFeatureInstanceData);
}

}  // namespace Fablewick
