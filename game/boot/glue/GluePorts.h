// What the game's glue objects read of other subsystems, each looked up in the manager
// repository at the time of the call or given at composition.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "services/web/records/CloudUser.h"

namespace VantrelModules::TimeTracking {
class ITimeTracker;
}

namespace Fablewick {

// Port: filled by game/boot/economy/VipAdapters.h (VipManagerPort, over the store's VIP manager); stand-in:
// tests/game/boot/glue/GlueFakes.h.
class IVipManager {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.IVipManager";
    virtual ~IVipManager() = default;
    virtual bool UserIsVip() const = 0;
};

// Starts a cloud synchronisation run (not forced) and returns at once.
// Port: filled by the boot's registration (over game/sync's CloudSynchronizationHandler); stand-in: tests/game/boot/glue/GlueFakes.h.
class ICloudSynchronizationHandler {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.ICloudSynchronizationHandler";
    virtual ~ICloudSynchronizationHandler() = default;
    virtual void SynchronizeCloud() = 0;
};

// The context text that the game's analytics hooks add to their events.
// Port: filled by the boot's registration (FrontMasterContext in game/boot/BootRegistration.cpp, over
// the analytics front, registered in the manager repository) and, in tests that compose the front by
// hand, game/analytics/AnalyticsPorts.h (AnalyticsMasterContextPort); stand-in:
// tests/game/boot/glue/ProviderFakes.h.
class IAnalyticsMasterContext {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.IAnalyticsMasterContext";
    virtual ~IAnalyticsMasterContext() = default;
    virtual std::string MasterContextValue() = 0;
};

// The signed-in account as the map avatars read it.
// Port: filled by the account facade through GlueAccount (game/accounts/AccountPorts.h), registered in
// the manager repository once the boot composes the facade;
// stand-in: tests/game/boot/glue/ProviderFakes.h.
class IAccount {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.IAccount";
    virtual ~IAccount() = default;
    // Nothing while nobody is signed in.
    virtual std::optional<VantrelModules::VantrelCloud::Api::CloudUser> GetCloudUser() = 0;
    virtual bool HasValidCloudDevice() = 0;
    // The registered device's cloud id; nothing without a device.
    virtual std::optional<std::string> GetCloudDeviceId() = 0;
};

// One item regenerating up to a maximum, one per regeneration time, on a named timer.
// Port: filled by game/inventory/timed/RegeneratingItemService.h through the factory of
// game/boot/economy/LivesAdapters.h (MakeRegeneratingItemServiceFactory); stand-in: tests/game/boot/glue/ProviderFakes.h.
class IRegeneratingItemService {
public:
    virtual ~IRegeneratingItemService() = default;
    virtual void StartOrStopTimestampsAsNeeded() = 0;
    virtual void ChangeMaxItems(int newMaxItems) = 0;
    virtual int GetSecondsLeftForRegeneration() = 0;
};

// Makes a regenerating-item service over the time tracker: (tracker, item, maximum, seconds per item).
using RegeneratingItemServiceFactory = std::function<std::unique_ptr<IRegeneratingItemService>(
    std::shared_ptr<VantrelModules::TimeTracking::ITimeTracker> timeTracker, const std::string& itemToRegenerate, int maxItems,
    int itemRegenerationTime)>;

}  // namespace Fablewick
