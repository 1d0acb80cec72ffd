/*
 * Fills the two registries the feature code depends on: the type registry receives the feature
 * data classes, the handler interface and the dummy handler, and the settings registry receives
 * the descriptor of the feature manager's persisted state.
 */
#include "services/liveops/features/RegisterLiveopsFeaturesTypes.h"

#include "core/reflection/Registry.h"
#include "services/liveops/features/data/FeatureManagerPersistableState.h"
#include "services/liveops/features/data/FeatureNotificationSettings.h"
#include "services/liveops/features/handlers/DummyFeatureHandler.h"
#include "services/sync/settings/SettingsRegistry.h"

namespace VantrelModules::FeatureManager {

void RegisterLiveopsFeaturesTypes(core::reflection::Registry& registry) {
    FeatureInstanceCustomData::Describe(registry);
    FeatureTypeCustomData::Describe(registry);
    FeatureMetaData::Describe(registry);
    FeatureData::Describe(registry);
    FeatureInstanceActivationData::Describe(registry);
    ActivatedFeatureInstanceData::Describe(registry);
    FeatureTypeData::Describe(registry);
    FeatureNotificationSettings::Describe(registry);
    FeatureManagerPersistableState::Describe(registry);
    registry.Interface<IFeatureTypeHandler>();
    DummyFeatureHandler::Describe(registry);
}

// The descriptor takes over the existing entry instead of adding a second one for the same
// setting.
void RegisterFeatureSettings(Vantrel::SettingsRegistry& settings) { settings.Replace(FeatureManagerPersistableState::Descriptor()); }

}  // namespace VantrelModules::FeatureManager
