// The registration function of the services_consent library.
#pragma once

#include "core/reflection/fwd.h"

namespace VantrelModules::PlayerConsent {

void RegisterConsentTypes(core::reflection::Registry& registry);

}  // namespace VantrelModules::PlayerConsent
