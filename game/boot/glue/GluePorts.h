// What the game's puzzle-game object reads of subsystems not built here yet, each looked up in the
// manager repository at the time of the call.
#pragma once

#include <string_view>

namespace Fablewick {

// Port: filled by the store's VIP manager (not built yet); stand-in: tests/game/boot/glue/GlueFakes.h.
class IVipManager {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.IVipManager";
    virtual ~IVipManager() = default;
    virtual bool UserIsVip() const = 0;
};

// Starts a cloud synchronisation run (not forced) and returns at once.
// Port: filled by services/sync/cloud (CloudSynchronizationHandler, not built yet); stand-in: tests/game/boot/glue/GlueFakes.h.
class ICloudSynchronizationHandler {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.ICloudSynchronizationHandler";
    virtual ~ICloudSynchronizationHandler() = default;
    virtual void SynchronizeCloud() = 0;
};

}  // namespace Fablewick
