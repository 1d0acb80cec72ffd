// Describes the cloud user's classes to the type registry.
#pragma once

#include "core/reflection/fwd.h"

namespace VantrelModules::UserSynchronization {

void RegisterAccountsUserTypes(core::reflection::Registry& registry);

}  // namespace VantrelModules::UserSynchronization
