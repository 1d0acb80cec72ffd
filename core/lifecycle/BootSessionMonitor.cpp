// Moves the boot-session record on at start-up and marks it when boot completes.
#include "core/lifecycle/BootSessionMonitor.h"

namespace VantrelModules::ApplicationLifeCycle {

BootSessionMonitor::BootSessionMonitor(std::shared_ptr<IApplicationLifeCycleEvents> applicationLifeCycleEvents,
                                       std::shared_ptr<IBootSessionStore> bootSessionStore)
    : applicationLifeCycleEvents(std::move(applicationLifeCycleEvents)), bootSessionStore(std::move(bootSessionStore)) {}

void BootSessionMonitor::Initialize() {
    bootSessionStore->TransferSession();
    // The store is held by value: the events object owns this handler and may outlive the monitor.
    applicationLifeCycleEvents->BootCompleted() += [store = bootSessionStore] { store->SetBootCompleted(); };
}

void BootSessionMonitor::BootCompleted() { bootSessionStore->SetBootCompleted(); }

}  // namespace VantrelModules::ApplicationLifeCycle
