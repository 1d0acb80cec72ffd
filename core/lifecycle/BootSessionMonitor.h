// Moves the boot-session record on at start-up and marks it when boot completes.
#pragma once

#include <memory>

#include "core/lifecycle/IApplicationLifeCycleEvents.h"
#include "core/lifecycle/IBootSessionStore.h"

namespace VantrelModules::ApplicationLifeCycle {

class BootSessionMonitor {
public:
    BootSessionMonitor(std::shared_ptr<IApplicationLifeCycleEvents> applicationLifeCycleEvents,
                       std::shared_ptr<IBootSessionStore> bootSessionStore);

    // Transfers the session (saved at once), then waits for the events' boot completion.
    void Initialize();
    void BootCompleted();

private:
    std::shared_ptr<IApplicationLifeCycleEvents> applicationLifeCycleEvents;
    std::shared_ptr<IBootSessionStore> bootSessionStore;
};

}  // namespace VantrelModules::ApplicationLifeCycle
