/*
 * Puts six recording synchronizables, all with priority 0, into one synchronizer. They share the
 * one journal, so it holds their lines in the order the calls came; the pointers RegisterStandIn
 * returns are dropped here.
 */
#include "game/sync/StandInSynchronizables.h"

namespace VantrelModules::CloudSynchronization::StandIns {

void RegisterStandInSynchronizables(ICloudSynchronizer& synchronizer, std::shared_ptr<SynchronizationJournal> journal) {
    RegisterStandIn<UserRegistratorTraits>(synchronizer, journal);
    RegisterStandIn<UserSupportSynchronizerTraits>(synchronizer, journal);
    RegisterStandIn<ProfileSynchronizerTraits>(synchronizer, journal);
    RegisterStandIn<AbTestCloudSynchronizableTraits>(synchronizer, journal);
    RegisterStandIn<CloudUserCheckerSynchronizerTraits>(synchronizer, journal);
    RegisterStandIn<GoogleRefreshCloudSynchronizableTraits>(synchronizer, journal);
}

}  // namespace VantrelModules::CloudSynchronization::StandIns
