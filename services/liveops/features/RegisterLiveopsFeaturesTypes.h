// The registration functions of the liveops_features library.
#pragma once

#include "core/reflection/fwd.h"

namespace Vantrel {
class SettingsRegistry;
}

namespace VantrelModules::FeatureManager {

// The feature data classes, the custom-data bases (whose names stand in "cdt"), the handler
// contract and the dummy handler, in that order.
void RegisterLiveopsFeaturesTypes(core::reflection::Registry& registry);
// "fmps" as FeatureManagerPersistableState, in place of the store's raw holder.
void RegisterFeatureSettings(Vantrel::SettingsRegistry& settings);

}  // namespace VantrelModules::FeatureManager
