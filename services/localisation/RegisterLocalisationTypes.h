// The registration function of the services_localisation library.
#pragma once

#include "core/reflection/Registry.h"

namespace VantrelModules::Localization {

void RegisterLocalisationTypes(core::reflection::Registry& registry);

}  // namespace VantrelModules::Localization
