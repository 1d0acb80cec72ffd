#include "services/sync/cloud/RegisterSyncCloudTypes.h"

#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"
#include "services/sync/cloud/device/DeviceSynchronizationSystem.h"
#include "services/sync/cloud/friends/FriendsSynchronization.h"
#include "services/sync/cloud/synchronizer/CloudSynchronizableSystem.h"

namespace VantrelModules::CloudSynchronization {

void RegisterSyncCloudTypes(core::reflection::Registry& registry) {
    registry.Interface<ICloudSynchronizer>(ICloudSynchronizer::QualifiedName);
    registry.Interface<ICloudSynchronizableDataDistributor>(ICloudSynchronizableDataDistributor::QualifiedName);
    CloudSynchronizableSystem::Describe(registry);
    CloudSynchronizableSystemBuilder::Describe(registry);
    Analytics::CloudSynchronizedEvent::Describe(registry);

    registry.Interface<DeviceSynchronization::IPushNotification>(DeviceSynchronization::IPushNotification::QualifiedName);
    // The boot hands one over until the push notifications are built.
    registry.Class<DeviceSynchronization::NoPushNotification>("VantrelModules.DeviceSynchronization.NoPushNotification")
        .Implements<DeviceSynchronization::IPushNotification>();
    registry.Interface<DeviceSynchronization::IDeviceCache>(DeviceSynchronization::IDeviceCache::QualifiedName);
    registry.Interface<DeviceSynchronization::IDeviceRegistrator>(DeviceSynchronization::IDeviceRegistrator::QualifiedName);
    registry.Interface<DeviceSynchronization::IDeviceState>(DeviceSynchronization::IDeviceState::QualifiedName);
    DeviceSynchronization::DeviceRegistrator::Describe(registry);
    DeviceSynchronization::CreateOrUpdateRequestEvent::Describe(registry);
    DeviceSynchronization::CreateOrUpdateResponseEvent::Describe(registry);
    DeviceSynchronization::DeviceSynchronizationSystem::Describe(registry);
    DeviceSynchronization::DeviceSynchronizationSystemBuilder::Describe(registry);

    registry.Interface<FriendsSynchronization::IFriendsDataDownloader>(
        FriendsSynchronization::IFriendsDataDownloader::QualifiedName);
    registry.Interface<FriendsSynchronization::IFriendsEvents>(FriendsSynchronization::IFriendsEvents::QualifiedName);
    FriendsSynchronization::FriendsDataDownloader::Describe(registry);
    FriendsSynchronization::FriendsSynchronizationSystem::Describe(registry);
    FriendsSynchronization::FriendsSynchronizationSystemBuilder::Describe(registry);
}

}  // namespace VantrelModules::CloudSynchronization
