/*
 * Passes one registry to the Describe functions of five backup types in turn, the event base ahead
 * of the three events built on it.
 */
#include "game/support/requests/RegisterSupportCloudTypes.h"

#include "game/support/backup/BackupStatusLogger.h"

namespace VantrelModules::UserSupport {

void RegisterSupportCloudTypes(core::reflection::Registry& registry) {
    BackupRestoreStatus::Describe(registry);
    BackupAnalyticsEventBase::Describe(registry);
    BackupAppliedEvent::Describe(registry);
    BackupDismissedEvent::Describe(registry);
    BackupStatusRequestSentEvent::Describe(registry);
}

}  // namespace VantrelModules::UserSupport
