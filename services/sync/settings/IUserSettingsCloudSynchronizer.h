// The synchronizer that keeps the store in step with the cloud record.
#pragma once

#include "core/fibers/Coroutine.h"
#include "core/fibers/EnumeratorResult.h"
#include "engine/scene/Event.h"

namespace Vantrel {

// Port: filled by services/sync/usersettings (UserSettingsCloudSynchronizer); stand-in: tests/services/sync/settings/SettingsFakes.h (RecordingSynchronizer).
class IUserSettingsCloudSynchronizer {
public:
    virtual ~IUserSettingsCloudSynchronizer() = default;
    // Raised after every run that ended with success.
    virtual engine::EventView<> SettingsSynced() = 0;
    // One run; `enumeratorResult` becomes true when it succeeded. The synchronizer must outlive the
    // coroutine.
    virtual Fibers::Coroutine Synchronize(Fibers::EnumeratorResult<bool> enumeratorResult) = 0;
};

}  // namespace Vantrel
