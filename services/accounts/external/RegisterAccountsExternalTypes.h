// Describes the external accounts' classes to the type registry.
#pragma once

#include "core/reflection/fwd.h"

namespace VantrelModules::ExternalAccountsSynchronization {

void RegisterAccountsExternalTypes(core::reflection::Registry& registry);

}  // namespace VantrelModules::ExternalAccountsSynchronization
