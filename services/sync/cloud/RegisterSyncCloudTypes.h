// The registrations of sync_cloud, in a fixed order.
#pragma once

#include "core/reflection/fwd.h"

namespace VantrelModules::CloudSynchronization {

// The synchronizer's system, builder and event, then the device registration's, then the friends data's.
void RegisterSyncCloudTypes(core::reflection::Registry& registry);

}  // namespace VantrelModules::CloudSynchronization
